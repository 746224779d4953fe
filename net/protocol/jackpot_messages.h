// Jackpot messages: the jackpot's rules, its five-trick and dealer wins, and its resets.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/table_records.h"

namespace kavrik::net::protocol {

// clang-format off
struct JackpotInformationOutputRequest final
    : RequestKind<JackpotInformationOutputRequest, RequestCode::JackpotInformationOutput> {};

struct JackpotInformationOutputResponse final
    : ResponseKind<JackpotInformationOutputResponse, ResponseCode::JackpotInformationOutput> {
  KAVRIK_FIELDS(JackpotInformationOutputResponse,
    (std::int32_t, jackpotResetTime),                    // reset period in minutes
    (std::int32_t, numberOfCheckedUsersToGiveJackpot))
};

struct JackpotResetResponse final : ResponseKind<JackpotResetResponse, ResponseCode::JackpotReset> {
  KAVRIK_FIELDS(JackpotResetResponse,
    (std::int64_t, UpdatedJackpotAmount),
    (std::int32_t, JackpotRemainingTime))                // seconds until the next reset
};

struct JackpotWinnerResponse final : ResponseKind<JackpotWinnerResponse, ResponseCode::JackpotWinner> {
  KAVRIK_FIELDS(JackpotWinnerResponse,
    (Record<protocol::GameUser>, GameUser),              // the winner, chips after the payout
    (std::int64_t,               UpdatedJackpotAmount),
    (std::int64_t,               EarnedGameChips),
    (std::int64_t,               EarnedJackpotChips))
};

struct JackpotWinnerAsADealerOutputResponse final
    : ResponseKind<JackpotWinnerAsADealerOutputResponse, ResponseCode::JackpotWinnerAsADealerOutput> {
  KAVRIK_FIELDS(JackpotWinnerAsADealerOutputResponse,
    (Record<protocol::GameUser>, GameUser),              // the dealer, chips after the payout
    (std::int64_t,               UpdatedJackpotAmount),
    (Record<ServerCard>,         Trump))                 // the turned-up ace
};
// clang-format on

}  // namespace kavrik::net::protocol

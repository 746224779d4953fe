// Reward, vault, ticket and welcome-event messages: the reward center with its three vaults, the
// experience earned during a bonus, the unasked chip and ticket updates and the welcome event;
// with the records only they carry, Vault and WelcomeEvent.
//
// Vault kinds are numbered 1 bronze, 2 silver, 3 gold in every vault message; the reward center
// lists the same three vaults at positions 0, 1 and 2. Times are milliseconds.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/profile_messages.h"

namespace kavrik::net::protocol {

// clang-format off
// One of the reward center's vaults; it opens when remainingTime is 0 or less and the player has
// at least TicketCost tickets.
struct Vault {
  KAVRIK_FIELDS(Vault,
    (std::int32_t, VaultId),                   // 1 bronze, 2 silver, 3 gold
    (std::int64_t, remainingTime),             // until it can be opened; negative counts as 0
    (std::int64_t, Chips),                     // what opening it pays
    (std::int64_t, TicketCost))
};

// The state of the player's welcome event.
struct WelcomeEvent {
  KAVRIK_FIELDS(WelcomeEvent,
    (std::int32_t, Progress),                  // games counted so far
    (std::int64_t, RemainingTime),             // until the event ends; below 0 once it has ended
    (std::int32_t, MaxProgress),               // games needed to complete it
    (std::int64_t, RewardChips))               // paid on completion
};

// ---- Requests ----

struct FetchRewardCenterInfoRequest final
    : RequestKind<FetchRewardCenterInfoRequest, RequestCode::FetchRewardCenterInfo> {};

struct VaultRewardIsTakenRequest final
    : RequestKind<VaultRewardIsTakenRequest, RequestCode::VaultRewardIsTaken> {
  KAVRIK_FIELDS(VaultRewardIsTakenRequest,
    (std::int64_t, VaultTypeId))               // 1 bronze, 2 silver, 3 gold
};

struct EarnedExperienceDuringBonusRequest final
    : RequestKind<EarnedExperienceDuringBonusRequest, RequestCode::EarnedExperienceDuringBonus> {};
struct WelcomeEventStartRequest final
    : RequestKind<WelcomeEventStartRequest, RequestCode::WelcomeEventStart> {};
struct WelcomeEventFetchUserRequest final
    : RequestKind<WelcomeEventFetchUserRequest, RequestCode::WelcomeEventFetchUser> {};

// ---- Responses ----

struct RewardCenterOutputResponse final
    : ResponseKind<RewardCenterOutputResponse, ResponseCode::RewardCenterOutput> {
  KAVRIK_FIELDS(RewardCenterOutputResponse,
    (List<Record<RewardPrint>>, LevelRewards),  // reached, not yet claimed; the first to claim at the head
    (std::int32_t,              CurrentExperience),
    (std::int32_t,              CurrentLevel),
    (std::int32_t,              CurrentLevelInitialExperience),
    (std::int32_t,              NextLevelExperience),
    (List<Record<Vault>>,       Vaults),        // bronze, silver, gold
    (std::int64_t,              Chips),
    (std::int64_t,              Tickets),
    (Record<RewardPrint>,       CurrentLevelsReward))  // shown while LevelRewards is empty
};

struct VaultRewardIsTakenResponse final
    : ResponseKind<VaultRewardIsTakenResponse, ResponseCode::VaultRewardIsTaken> {
  KAVRIK_FIELDS(VaultRewardIsTakenResponse,
    (Record<protocol::User>, User),            // the profile after the vault was opened
    (std::int64_t,           VaultRewardChips),
    (std::int64_t,           VaultTypeId),     // as in the request
    (std::int32_t,           VaultDurationInHours),  // until this vault can be opened again
    (std::int32_t,           TicketCost))      // int32 here, int64 in Vault
};

struct EarnedExperienceDuringBonusResponse final
    : ResponseKind<EarnedExperienceDuringBonusResponse, ResponseCode::EarnedExperienceDuringBonusResponse> {
  KAVRIK_FIELDS(EarnedExperienceDuringBonusResponse,
    (std::int32_t, earnedExperience))
};

// Arrives unasked: the player's new whole chip count.
struct ChipChangeForMyUserResponse final
    : ResponseKind<ChipChangeForMyUserResponse, ResponseCode::ChipChangeForMyUser> {
  KAVRIK_FIELDS(ChipChangeForMyUserResponse,
    (std::int64_t, Chips))
};

// Arrives unasked: the player's new ticket count.
struct UpdateTicketsResponse final : ResponseKind<UpdateTicketsResponse, ResponseCode::UpdateTickets> {
  KAVRIK_FIELDS(UpdateTicketsResponse,
    (std::int64_t, Tickets))
};

// The body shared by the welcome event's start, its fetch and its progress update.
template <typename Self, ResponseCode C>
struct WelcomeEventResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(WelcomeEventResponseBase,
    (Record<protocol::WelcomeEvent>, WelcomeEvent))
};

struct WelcomeEventStartResponse final
    : WelcomeEventResponseBase<WelcomeEventStartResponse, ResponseCode::WelcomeEventStart> {};
struct WelcomeEventFetchUserResponse final
    : WelcomeEventResponseBase<WelcomeEventFetchUserResponse, ResponseCode::WelcomeEventFetchUser> {};
struct WelcomeEventProgressUpdatedResponse final
    : WelcomeEventResponseBase<WelcomeEventProgressUpdatedResponse,
                               ResponseCode::WelcomeEventProgressUpdated> {};

// Arrives unasked when the event is completed and paid.
struct WelcomeEventRewardResponse final
    : ResponseKind<WelcomeEventRewardResponse, ResponseCode::WelcomeEventReward> {
  KAVRIK_FIELDS(WelcomeEventRewardResponse,
    (std::int64_t,                   UpdatedChips),  // the player's chips after the reward
    (Record<protocol::WelcomeEvent>, WelcomeEvent))
};

// Arrives unasked when the event has ended for the player.
struct WelcomeEventIsOverResponse final
    : ResponseKind<WelcomeEventIsOverResponse, ResponseCode::WelcomeEventIsOver> {};
// clang-format on

}  // namespace kavrik::net::protocol

// Hand messages: one hand from the countdown to the round end. The opening (countdown, the
// round's table after the antes, dealer, deal, start of play, trump), check or fold, the card
// exchange, the turns and tricks, and the settlement.
//
// Durations (CheckOrFoldTime, DiscardTime, TurnTime) are whole seconds counted from the message's
// own Time; CountDownDuration is whole seconds from arrival. Seats are server seats (-1: none),
// cards are card identifiers (table_records.h). A listener acts only on a successful message.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/response_bodies.h"
#include "net/protocol/table_records.h"

namespace kavrik::net::protocol {

// clang-format off
// ---- Requests ----

struct CheckOrFoldRequest final : RequestKind<CheckOrFoldRequest, RequestCode::CheckOrFold> {
  KAVRIK_FIELDS(CheckOrFoldRequest,
    (bool, Choice))                            // true: check; false: fold
};

struct DiscardCardRequest final : RequestKind<DiscardCardRequest, RequestCode::DiscardCard> {
  KAVRIK_FIELDS(DiscardCardRequest,
    (List<std::int32_t>, CardIds))             // cards to exchange, in selection order; empty: stand
};

struct ThrowCardRequest final : RequestKind<ThrowCardRequest, RequestCode::ThrowCard> {
  KAVRIK_FIELDS(ThrowCardRequest,
    (std::int32_t, CardId))
};

// ---- Responses: the opening of a hand ----

struct GameCountDownResponse final : ResponseKind<GameCountDownResponse, ResponseCode::GameCountDown> {
  KAVRIK_FIELDS(GameCountDownResponse,
    (std::int32_t, CountDownDuration))         // seconds until the next hand starts
};

// The table after the antes: pot, jackpot and every seated player.
struct UserInfoUpdateResponse final
    : TableInfoResponseBase<UserInfoUpdateResponse, ResponseCode::UserInfoUpdate> {};

struct DealerPositionResponse final : ResponseKind<DealerPositionResponse, ResponseCode::DealerPosition> {
  KAVRIK_FIELDS(DealerPositionResponse,
    (std::int32_t, DealerPosition))            // -1: none
};

// The deal to a player who gets no cards in this hand.
struct StartHandDistributionResponse final
    : ResponseKind<StartHandDistributionResponse, ResponseCode::StartHandDistribution> {};

// The deal with the receiving player's own cards; Uid -1 and no hand deal hidden cards.
struct PlayerHandResponse final : ResponseKind<PlayerHandResponse, ResponseCode::PlayerHand> {
  KAVRIK_FIELDS(PlayerHandResponse,
    (Record<protocol::ServerHand>, ServerHand),
    (std::int64_t,                 Uid))
};

// The body shared by the start of play and a reconnect while the decision is open.
template <typename Self, ResponseCode C>
struct CheckOrFoldTimeResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(CheckOrFoldTimeResponseBase,
    (std::int32_t, CheckOrFoldTime))           // seconds allowed for the decision, from Time
};

struct GameStartResponse final : CheckOrFoldTimeResponseBase<GameStartResponse, ResponseCode::GameStart> {};

// The dealer's turned-up card; its suit is trump for this hand.
struct TrumpInfoResponse final : ResponseKind<TrumpInfoResponse, ResponseCode::TrumpInfo> {
  KAVRIK_FIELDS(TrumpInfoResponse,
    (Record<ServerCard>, Trump))
};

// ---- Responses: check or fold ----

struct ReconnectedOnCheckOrFoldResponse final
    : CheckOrFoldTimeResponseBase<ReconnectedOnCheckOrFoldResponse,
                                  ResponseCode::ReconnectedOnCheckOrFold> {};

// The decision taken for the local player: its own answer, or the server's at the deadline.
struct CheckOrFoldResponse final : ResponseKind<CheckOrFoldResponse, ResponseCode::CheckOrFold> {
  KAVRIK_FIELDS(CheckOrFoldResponse,
    (std::int32_t, Position),                  // server seat
    (bool,         Choice),                    // true: checks; false: folded
    (std::int64_t, Uid))
};

// Another player has answered; one player's discard decision.
struct CheckOrFoldDecisionResponse final
    : GameUserResponseBase<CheckOrFoldDecisionResponse, ResponseCode::CheckOrFoldDecision> {};
struct CardDiscardDecisionResponse final
    : GameUserResponseBase<CardDiscardDecisionResponse, ResponseCode::CardDiscardDecision> {};

// The body shared by the two phase ends: every player of the hand, with Check and, after the
// exchange, NumberOfDiscardedCards.
template <typename Self, ResponseCode C>
struct PlayersDecisionsResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(PlayersDecisionsResponseBase,
    (List<Record<GameUser>>, Users))
};

struct CheckOrFoldDecisionsResponse final
    : PlayersDecisionsResponseBase<CheckOrFoldDecisionsResponse, ResponseCode::CheckOrFoldDecisions> {};

// ---- Responses: the exchange ----

struct StartDiscardResponse final : ResponseKind<StartDiscardResponse, ResponseCode::StartDiscard> {
  KAVRIK_FIELDS(StartDiscardResponse,
    (std::int32_t, DiscardTime))               // seconds allowed for standing or discarding, from Time
};

// The coach's choice of cards to exchange (practice games).
struct RecommendedCardsToDiscardResponse final
    : ResponseKind<RecommendedCardsToDiscardResponse, ResponseCode::RecommendedCardsToDiscard> {
  KAVRIK_FIELDS(RecommendedCardsToDiscardResponse,
    (Record<ServerHand>, RecommendedCards))
};

// The player's whole hand after the exchange.
struct UserHandUpdateResponse final : ResponseKind<UserHandUpdateResponse, ResponseCode::UserHandUpdate> {
  KAVRIK_FIELDS(UserHandUpdateResponse,
    (Record<ServerHand>, NewHand),
    (std::int64_t,       Uid))
};

struct CardDiscardDecisionsResponse final
    : PlayersDecisionsResponseBase<CardDiscardDecisionsResponse, ResponseCode::CardDiscardDecisions> {};

// ---- Responses: turns, tricks and the round end ----

// The cards of the player's hand that the rules allow in this turn.
struct ThrowableCardsResponse final : ResponseKind<ThrowableCardsResponse, ResponseCode::ThrowableCards> {
  KAVRIK_FIELDS(ThrowableCardsResponse,
    (List<Record<ServerCard>>, ThrowableCards))
};

struct TurnInfoResponse final : ResponseKind<TurnInfoResponse, ResponseCode::TurnInfo> {
  KAVRIK_FIELDS(TurnInfoResponse,
    (std::int32_t, CurrentPosition),           // server seat of the player to act
    (std::int64_t, Uid),                       // the player to act
    (std::int32_t, TurnTime))                  // seconds allowed for the throw, from Time
};

struct ThrownCardResponse final : ResponseKind<ThrownCardResponse, ResponseCode::ThrownCard> {
  KAVRIK_FIELDS(ThrownCardResponse,
    (std::int32_t,                       Position),     // server seat of the thrower
    (std::int64_t,                       Uid),          // the thrower
    (Record<protocol::ServerCard>,       ServerCard),   // the card thrown
    (List<Record<protocol::ServerCard>>, MiddleDeck),   // the trick after this throw
    (Record<protocol::ServerCard>,       WinningCard))  // the card that wins the trick so far
};

struct TurnResultResponse final : ResponseKind<TurnResultResponse, ResponseCode::TurnResult> {
  KAVRIK_FIELDS(TurnResultResponse,
    (std::int32_t,                WinnerPosition),      // server seat of the trick's winner
    (std::int64_t,                Uid),                 // the player who takes the trick
    (Record<protocol::TableInfo>, TableInfo))           // the table after the trick
};

// The chips above the table's pot limit, which go from the pot to the jackpot.
struct ExceededPotAmountResponse final
    : ResponseKind<ExceededPotAmountResponse, ResponseCode::ExceededPotAmount> {
  KAVRIK_FIELDS(ExceededPotAmountResponse,
    (std::int64_t, ExceededPotAmount))
};

struct RoundEndResponse final : ResponseKind<RoundEndResponse, ResponseCode::RoundEnd> {
  KAVRIK_FIELDS(RoundEndResponse,
    (List<Record<GameUser>>, Winners),                  // one: sole winner; more: a tie
    (List<Record<GameUser>>, Kavriks),                  // took no trick; chips after matching the pot
    (std::int64_t,           UpdatedJackpotAmount),     // including what moved from the pot
    (std::int64_t,           CurrentTablePotAmount))    // the pot after the settlement
};
// clang-format on

}  // namespace kavrik::net::protocol

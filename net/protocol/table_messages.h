// Table and seat messages: table types, quick play, joining a table or a similar one, buy-in
// information, sitting down, standing up, leaving, removal by the server and the table snapshot
// of a join or a reconnect; with the table-type record TablePropertiesPrint.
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
// One table type of the table-selection screen.
struct TablePropertiesPrint {
  KAVRIK_FIELDS(TablePropertiesPrint,
    (std::int64_t,       Id),
    (List<std::int64_t>, MinMaxBuyIns),        // [0] least, [1] most buy-in
    (std::int64_t,       Ante),
    (std::int64_t,       PotLimit),
    (std::int64_t,       JackpotLimit),
    (bool,               TableEnabled))
};

// ---- Requests ----

struct TableTypesOutputRequest final : RequestKind<TableTypesOutputRequest, RequestCode::TableTypesOutput> {};
struct QuickPlayRequest final : RequestKind<QuickPlayRequest, RequestCode::QuickPlay> {};
struct JoinSimilarTableRequest final : RequestKind<JoinSimilarTableRequest, RequestCode::JoinSimilarTable> {};
struct FetchBuyInInfoRequest final : RequestKind<FetchBuyInInfoRequest, RequestCode::FetchBuyInInfo> {};
struct StandFromPositionRequest final : RequestKind<StandFromPositionRequest, RequestCode::StandFromPosition> {};
struct LeaveTableRequest final : RequestKind<LeaveTableRequest, RequestCode::LeaveTable> {};
struct FillWithBotRequest final : RequestKind<FillWithBotRequest, RequestCode::FillWithBot> {};
struct DestroyTableRequest final : RequestKind<DestroyTableRequest, RequestCode::DestroyTable> {};

struct JoinTableRequest final : RequestKind<JoinTableRequest, RequestCode::JoinTable> {
  KAVRIK_FIELDS(JoinTableRequest,
    (std::int64_t, TableTypeId),               // place in the ante-sorted type list, plus 1
    (bool,         AutoBuyIn),
    (bool,         BuyInAtMax))
};

struct SitToPositionRequest final : RequestKind<SitToPositionRequest, RequestCode::SitToPosition> {
  KAVRIK_FIELDS(SitToPositionRequest,
    (std::int32_t, Position),                  // server seat
    (bool,         AutoBuyIn),
    (bool,         BuyInAtMax),
    (std::int64_t, BuyIn))
};

// ---- Responses ----

struct TableTypesOutputInfoResponse final
    : ResponseKind<TableTypesOutputInfoResponse, ResponseCode::TableTypesOutput> {
  KAVRIK_FIELDS(TableTypesOutputInfoResponse,
    (List<Record<TablePropertiesPrint>>, TablePropertiesPrints))
};

struct QuickPlayResponse final : ResponseKind<QuickPlayResponse, ResponseCode::QuickPlay> {};
struct JoinSimilarTableResponse final : ResponseKind<JoinSimilarTableResponse, ResponseCode::JoinSimilarTable> {};
struct KickUserFromTableResponse final : ResponseKind<KickUserFromTableResponse, ResponseCode::KickUserFromTable> {};
struct KickUserWhoDoesNotHaveEnoughChipsResponse final
    : ResponseKind<KickUserWhoDoesNotHaveEnoughChipsResponse,
                   ResponseCode::KickUserWhoDoesNotHaveEnoughChipsResponse> {};

// The body shared by the table snapshot of a join and of a reconnect.
template <typename Self, ResponseCode C>
struct TableSnapshotResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(TableSnapshotResponseBase,
    (Record<protocol::TableInfo>, TableInfo),
    (bool,                        IsFirstTimeUser),
    (std::int32_t,                FirstTimeUserTotalRoundCount),
    (std::int32_t,                FirstTimeUserTrialNo))
};

struct JoinTableResponse final : TableSnapshotResponseBase<JoinTableResponse, ResponseCode::JoinTable> {};
struct ReconnectTableResponse final
    : TableSnapshotResponseBase<ReconnectTableResponse, ResponseCode::ReconnectTable> {};

struct PlayerJoinResponse final : GameUserResponseBase<PlayerJoinResponse, ResponseCode::PlayerJoined> {};

struct FetchBuyInInfoResponse final : ResponseKind<FetchBuyInInfoResponse, ResponseCode::FetchBuyInInfo> {
  KAVRIK_FIELDS(FetchBuyInInfoResponse,
    (std::int64_t, BuyIn),
    (std::int64_t, Min),
    (std::int64_t, Max),
    (bool,         AutoBuyIn),
    (bool,         BuyInAtMax),
    (std::int64_t, Wallet))
};

struct SitToPositionResponse final : ResponseKind<SitToPositionResponse, ResponseCode::SitToPositionResponse> {
  KAVRIK_FIELDS(SitToPositionResponse,
    (Record<protocol::GameUser>, GameUser))   // the player who sat down
};

struct StandFromPositionResponse final : ResponseKind<StandFromPositionResponse, ResponseCode::StandFromPosition> {
  KAVRIK_FIELDS(StandFromPositionResponse,
    (Record<protocol::GameUser>, GameUser))   // the player who stood up
};

// The body shared by leaving a table and leaving it for a similar one.
template <typename Self, ResponseCode C>
struct LeftTableResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(LeftTableResponseBase,
    (std::int32_t, Position),                  // the server seat left
    (std::int64_t, UserId))
};

struct LeaveTableResponse final : LeftTableResponseBase<LeaveTableResponse, ResponseCode::LeaveTable> {};
struct LeaveTableToJoinSimilarOneResponse final
    : LeftTableResponseBase<LeaveTableToJoinSimilarOneResponse,
                            ResponseCode::LeaveTableToJoinSimilarOneResponse> {};
// clang-format on

}  // namespace kavrik::net::protocol

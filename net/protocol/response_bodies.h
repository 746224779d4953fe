// Response bodies that kinds of several areas share. Each kind derives from the base of its body
// and stays a class of its own, with its own code and union key; only the field list is shared.
//
// Plain data; not synchronised.
#pragma once

#include "net/protocol/game_response.h"
#include "net/protocol/table_records.h"

namespace kavrik::net::protocol {

// clang-format off
// A table snapshot: the table after a reconnect, or at the start of a round.
template <typename Self, ResponseCode C>
struct TableInfoResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(TableInfoResponseBase,
    (Record<protocol::TableInfo>, TableInfo))
};

// One player: one who joined the table, or one who answered a decision.
template <typename Self, ResponseCode C>
struct GameUserResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(GameUserResponseBase,
    (Record<GameUser>, User))
};
// clang-format on

}  // namespace kavrik::net::protocol

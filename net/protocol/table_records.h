// The table, player and card records that many game-server messages share.
//
// Cards travel as identifiers 0 to 51 (suit = id / 13: diamonds, clubs, hearts, spades;
// rank = id % 13: ace, two, ... king); -1, or any negative identifier, is no card. Seats travel as
// the server's seat numbers 0 to 6; -1 is no seat.
//
// Plain data; not synchronised. TableInfo::ShallowCopy shares its lists and records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/protocol/field_table.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol {

// clang-format off
struct ServerCard {
  KAVRIK_FIELDS(ServerCard,
    (std::int32_t, Id))                    // card identifier, -1 for none
};

struct ServerHand {
  KAVRIK_FIELDS(ServerHand,
    (List<Record<ServerCard>>, serverCards))  // in the server's order; five in a full hand
};

// A card of the current trick with the server seat that threw it.
struct MiddleCard {
  KAVRIK_FIELDS(MiddleCard,
    (std::int32_t, CardId),
    (std::int32_t, Position))
};

// One player at a table.
struct GameUser {
  KAVRIK_FIELDS(GameUser,
    (std::int64_t, Uid),                   // game user id
    (String,       Name),
    (std::int64_t, ChipsInTable),
    (std::int32_t, Position),              // server seat, 0 to 6
    (bool,         Check),                 // checked in the current hand
    (std::int32_t, Tricks),
    (std::int32_t, NumberOfDiscardedCards),
    (bool,         IsOnPosition),
    (bool,         IsWaitingForNextRoundToJoinGame),
    (bool,         DidRespondToCheckOrFold),
    (std::int64_t, FacebookId),            // 0 and -1 mean none
    (String,       AvatarName),
    (std::int64_t, ChipsForTotal),
    (std::int64_t, ChipsForWallet),
    (std::int64_t, NumberOfGamesPlayed),
    (std::int32_t, PlayerType),
    (bool,         BlockGifts),
    (std::int64_t, Vid))                   // account id with the maker's services
};

// A snapshot of one table.
struct TableInfo {
  KAVRIK_FIELDS(TableInfo,
    (List<Record<GameUser>>,   Users),
    (std::int64_t,             Ante),
    (std::int64_t,             Pot),
    (Record<ServerCard>,       Trump),     // nil or a negative id: no trump yet
    (std::int64_t,             JackpotAmount),
    (List<std::int32_t>,       EmptyPositions),
    (std::int32_t,             RemainingTimeToResetJackpot),  // seconds
    (std::int64_t,             JackpotLimit),
    (std::int64_t,             PotLimit),
    (std::int32_t,             DealerPosition),               // -1: none
    (std::int64_t,             BuyInMin),
    (std::int64_t,             BuyInMax),
    (std::int64_t,             InitialJackpot),
    (String,                   TableId),
    (String,                   RoundId),
    (std::int32_t,             TotalRound),
    (List<Record<MiddleCard>>, MiddleDeck),
    (List<Record<ServerCard>>, UserHand),
    (Record<ServerCard>,       WinningCard))

  // "JackpotAmount:Pot:TotalRound:<number of Users>:RemainingTimeToResetJackpot".
  std::string GetFormattedClass() const;
  // A new TableInfo with the same values; lists and records are shared, not copied.
  Record<TableInfo> ShallowCopy() const;
};
// clang-format on

}  // namespace kavrik::net::protocol

// PlayerTurn: a seat's place in the dealing order of the current round, as the seat HUD keeps it.
// Turn counts from the first seated seat after the dealer (0) round to the dealer (last).
// Note the creation order: dealer position, turn, playing user count, discard turn.
// A plain value; any thread.
#pragma once

namespace kavrik::game::model {

struct PlayerTurn {
  PlayerTurn() = default;
  PlayerTurn(int dealerPosition, int turn, int playingUserCount, int discardTurn)
      : DealerPosition(dealerPosition),
        Turn(turn),
        DiscardTurn(discardTurn),
        PlayingUserCount(playingUserCount) {}

  bool operator==(const PlayerTurn&) const = default;

  int DealerPosition = 0;  // table position of the dealer
  int Turn = 0;            // this seat's place after the dealer
  int DiscardTurn = 0;
  int PlayingUserCount = 0;  // seated users
};

}  // namespace kavrik::game::model

// AvailablePlayer: a seat whose chips fly in a round presentation: its table position and the
// user's chips on the table after the round. GetDefault is (-1, -1). Plain value.
#pragma once

#include <cstdint>

namespace kavrik::game::commands {

class AvailablePlayer {
 public:
  AvailablePlayer(std::int32_t deckIndex, std::int64_t chips) : deckIndex_(deckIndex), chips_(chips) {}

  static AvailablePlayer GetDefault() { return AvailablePlayer(-1, -1); }

  std::int32_t DeckIndex() const { return deckIndex_; }
  std::int64_t Chips() const { return chips_; }

  friend bool operator==(const AvailablePlayer&, const AvailablePlayer&) = default;

 private:
  std::int32_t deckIndex_;
  std::int64_t chips_;
};

}  // namespace kavrik::game::commands

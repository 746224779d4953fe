// CardExtensions: the short card names written into tracked events.
//
// A card is its identifier 0..51; the suit is identifier / 13 in the order Diamonds, Clubs,
// Hearts, Spades, and the rank identifier % 13 + 1 with the ace (0) written as 14: card 0 is
// "D14", card 14 is "C2". Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavrik::app {

class CardExtensions {
 public:
  // "null" for no card, "unknown" for an identifier outside 0..51.
  static std::string GetEventModel(std::optional<int> card);
  // "null" for no list, "0" for an empty one, else the count and the cards joined by ":".
  static std::string GetEventModel(const std::vector<int>* cards);
};

}  // namespace kavrik::app

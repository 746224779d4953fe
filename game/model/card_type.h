// CardType: the suit of a card, and None where no suit is known yet (no trump before the deal).
//
// The numbers are the ones the server and the card encoding use (suit = card id / 13); ToString
// gives the member's name ("Diamonds"), which the table shows for the trump suit. Plain values;
// any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::game::model {

enum class CardType : std::int32_t {
  None = -1,
  Diamonds = 0,
  Clubs = 1,
  Hearts = 2,
  Spades = 3,
};

inline constexpr auto kCardTypeNames = core::MakeEnumTable<CardType>({{CardType::None, "None"},
                                                                      {CardType::Diamonds, "Diamonds"},
                                                                      {CardType::Clubs, "Clubs"},
                                                                      {CardType::Hearts, "Hearts"},
                                                                      {CardType::Spades, "Spades"}});
constexpr const auto& EnumNamesOf(CardType) { return kCardTypeNames; }
inline std::string_view ToString(CardType value) { return kCardTypeNames.Name(value); }

}  // namespace kavrik::game::model

// Card: one card of the 52-card deck, a small immutable value made from its identifier.
//
// Identifiers 0 to 51 encode the suit as id / 13: 0-12 Diamonds, 13-25 Clubs, 26-38 Hearts,
// 39-51 Spades. Card 0 also stands for a face-down card whose face the client does not see.
// Two cards are equal when their Id and Type are equal, so a card made afresh from an id matches
// the card of that id in any list (std::find, std::erase, sets and maps through std::hash).
//
// An identifier outside 0..51 (a bad server value) keeps its Id, gets Type None and logs an
// error, so it never passes for a real suit. Handlers of server responses turn ids into cards
// through FromServer instead, which refuses such an id before any model or view sees it.
// Plain value; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "game/model/card_type.h"

namespace kavrik::game::model {

class Card {
 public:
  static constexpr int kCardsInSuit = 13;
  static constexpr int kDeckSize = 52;

  explicit Card(int id);

  int Id() const { return id_; }
  CardType Type() const { return type_; }

  // True for the identifiers of the deck, 0 to 51.
  static constexpr bool IsValidId(int id) { return id >= 0 && id < kDeckSize; }

  // The card of an id a server response carries, or none when the id is not a card of the deck:
  // that id is logged once at Error with the response's name and the seat's uid (-1 when the
  // response names no seat), and the caller skips it, so no model records it and no view is asked
  // to draw a face that does not exist.
  static std::optional<Card> FromServer(int id, std::string_view response, std::int64_t uid);

  bool operator==(const Card& other) const = default;

 private:
  int id_;
  CardType type_;
};

}  // namespace kavrik::game::model

template <>
struct std::hash<kavrik::game::model::Card> {
  std::size_t operator()(const kavrik::game::model::Card& card) const noexcept {
    return std::hash<int>()(card.Id()) * 31u + static_cast<std::size_t>(static_cast<int>(card.Type()) + 1);
  }
};

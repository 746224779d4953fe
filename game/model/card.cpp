/*
 * Derives a card's suit from its identifier and gives response handlers a checked way to build
 * cards.
 */
#include "game/model/card.h"

#include "app/reporting/logger.h"

namespace kavrik::game::model {
namespace {

CardType SuitOf(int id) {
  // The check comes first because -5 / 13 truncates to 0 and would pass for Diamonds; 38 / 13
  // gives 2, Hearts.
  if (Card::IsValidId(id)) return static_cast<CardType>(id / Card::kCardsInSuit);
  app::reporting::Logger::Error("[Card]::Card: CardId={0} is not a card of the deck.", id);
  return CardType::None;
}

}  // namespace

Card::Card(int id) : id_(id), type_(SuitOf(id)) {}

std::optional<Card> Card::FromServer(int id, std::string_view response, std::int64_t uid) {
  // Tested before constructing, since SuitOf would log a bad id a second time.
  if (IsValidId(id)) return Card(id);
  app::reporting::Logger::Error(
      "[Card]::FromServer: {0} for seat {1} carries CardId={2}, not a card of the deck; skipped.", response,
      uid, id);
  return std::nullopt;
}

}  // namespace kavrik::game::model

#include "game/model/card.h"

#include "app/reporting/logger.h"

namespace kavrik::game::model {
namespace {

CardType SuitOf(int id) {
  if (Card::IsValidId(id)) return static_cast<CardType>(id / Card::kCardsInSuit);
  app::reporting::Logger::Error("[Card]::Card: CardId={0} is not a card of the deck.", id);
  return CardType::None;
}

}  // namespace

Card::Card(int id) : id_(id), type_(SuitOf(id)) {}

}  // namespace kavrik::game::model

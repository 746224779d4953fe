// DecksModel: the table's one list of seat decks, the local player's hand deck first and the
// seven remote decks after it. The list order never changes; the decks' table positions do
// (Swap). Built once per game after all eight decks exist and handed to every deck, the table
// model, the jackpot, the chat controller and the seat positioner; Clear at the end of the game.
//
// Deck is only declared here; code that searches or clears the list includes the deck's header.
// Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/model/model_base.h"

namespace kavrik::game::model {

class Deck;

class DecksModel : public ModelBase<Deck> {
 public:
  explicit DecksModel(std::shared_ptr<std::vector<std::shared_ptr<Deck>>> decks)
      : ModelBase<Deck>(std::move(decks)) {}
};

}  // namespace kavrik::game::model

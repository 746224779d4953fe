// ICardView: what the game's commands and models need of a card on the table (the card view of
// views/): its scaling and transform (IScalable), showing and hiding it, the draw order of its
// sprites, and the card it shows (for log lines). Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/model/card.h"
#include "game/model/scalable.h"

namespace kavrik::game::model {

class ICardView : public IScalable {
 public:
  // Hides (true) or shows (false) the card's object.
  virtual void SetHide(bool hide) = 0;
  // The sorting order of all four of the card's sprites.
  virtual void SetSortingLayer(int sortingOrder) = 0;
  virtual const std::optional<Card>& GetCard() const = 0;
};

// The card's id as the log lines print it: empty when the view shows no card.
inline std::string CardIdText(const ICardView& view) {
  const std::optional<Card>& card = view.GetCard();
  return card ? std::to_string(card->Id()) : std::string();
}

}  // namespace kavrik::game::model

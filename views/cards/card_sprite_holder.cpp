#include "views/cards/card_sprite_holder.h"

#include <stdexcept>

namespace kavrik::views {

const std::shared_ptr<const platform::Sprite>& CardSpriteHolder::GetCardSprite(int id) const {
  // A negative id is refused like one past the end: it would read before the list.
  if (id < 0 || static_cast<std::size_t>(id) >= cardSprites.size())
    throw std::out_of_range("id > sprites.Count");
  return cardSprites[static_cast<std::size_t>(id)];
}

const std::shared_ptr<const platform::Sprite>& CardSpriteHolder::GetBackCardSprite() const {
  if (cardBackSprite == nullptr) throw std::logic_error("Card Back Sprite is null!");
  return cardBackSprite;
}

}  // namespace kavrik::views

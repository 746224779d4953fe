// CardSpriteHolder: the data asset with the card faces (indexed by card id, 0 to 51) and the card
// back. Shared by every card view; read only once loaded. Main thread only, like the sprites.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/sprite.h"

namespace kavrik::views {

class CardSpriteHolder {
 public:
  std::vector<std::shared_ptr<const platform::Sprite>> cardSprites;
  std::shared_ptr<const platform::Sprite> cardBackSprite;

  // Throws std::out_of_range "id > sprites.Count" for an id with no face image (negative ids too).
  const std::shared_ptr<const platform::Sprite>& GetCardSprite(int id) const;
  // Throws std::logic_error "Card Back Sprite is null!" when no back image is set.
  const std::shared_ptr<const platform::Sprite>& GetBackCardSprite() const;
};

}  // namespace kavrik::views

// SpriteAtlas: named sprites packed on one texture. Each entry is a sprite of its rectangle's size
// that holds the atlas texture, and the rectangle itself in the texture's pixels (origin at the
// lower-left corner, row 0 at the bottom, as in Texture2D), so that code which needs the pixels can
// cut them out.
//
// Add refuses, with a console error, an empty or taken name and a rectangle that is not above 0 on
// both sides or does not lie wholly inside the texture: an entry always names real pixels. A
// lookup of a name the atlas lacks gives nullptr.
//
// Built once, then read; not thread-safe while it is being built. Shared as an asset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class SpriteAtlas {
 public:
  struct Entry {
    std::shared_ptr<const Sprite> sprite;
    Rect textureRect;
  };

  // An atlas without texture holds no sprites (every Add is refused).
  explicit SpriteAtlas(std::shared_ptr<const Texture2D> texture) : texture_(std::move(texture)) {}

  bool Add(std::string name, Rect textureRect);
  const Entry* GetSprite(std::string_view name) const;

  const std::shared_ptr<const Texture2D>& Texture() const { return texture_; }
  std::size_t SpriteCount() const { return entries_.size(); }

 private:
  std::shared_ptr<const Texture2D> texture_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace kavrik::platform

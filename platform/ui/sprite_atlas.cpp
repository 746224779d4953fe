/*
 * Add records the first problem it finds as text, builds the sprite if there is none, and then
 * either logs the problem or stores the entry. Nothing is stored before all checks pass, so a
 * refused Add leaves the atlas unchanged.
 */
#include "platform/ui/sprite_atlas.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

// A rectangle may end exactly on the texture's edge: in a texture 128 wide, x 96 with width 32
// fits and x 97 does not.
bool Inside(Rect rect, const Texture2D& texture) {
  const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                      std::isfinite(rect.height);
  return finite && rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
         rect.XMax() <= static_cast<float>(texture.Width()) &&
         rect.YMax() <= static_cast<float>(texture.Height());
}

}  // namespace

bool SpriteAtlas::Add(std::string name, Rect textureRect) {
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "an empty name";
  } else if (entries_.contains(name)) {
    problem = "a name already in the atlas";
  } else if (texture_ == nullptr || !Inside(textureRect, *texture_)) {
    // The null test comes before Inside, which takes the texture by reference.
    problem = "a rectangle outside the texture";
  }
  std::shared_ptr<const Sprite> sprite;
  if (problem == nullptr) {
    // The name is copied, not moved, because the error message and the map key still need it.
    sprite = Sprite::Create({.name = name,
                             .size = textureRect.Size(),
                             .pixelsPerUnit = 100.0f,
                             .pivot = {0.5f, 0.5f},
                             .border = {},
                             .tint = Color::White(),
                             .texture = texture_});
    if (sprite == nullptr) problem = "a sprite that cannot be made";
  }
  if (problem != nullptr) {
    Console::Instance().LogError(fmt::format("SpriteAtlas::Add refused \"{0}\": {1} ({2}, {3}, {4} x {5})",
                                             name, problem, textureRect.x, textureRect.y, textureRect.width,
                                             textureRect.height));
    return false;
  }
  entries_.emplace(std::move(name), Entry{std::move(sprite), textureRect});
  return true;
}

// The pointer leads into the map, whose nodes stay in place when further sprites are added.
const SpriteAtlas::Entry* SpriteAtlas::GetSprite(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace kavrik::platform

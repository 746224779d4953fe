/*
 * Keeps a world sprite's settings and derives from them the rectangle and colour to paint.
 * Enabling puts the component in one shared registry and disabling takes it out, which is what
 * Live lists. SetSprite and SetDrawMode reset the size to the sprite's bounds in Simple mode.
 */
#include "platform/ui/sprite_renderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::platform {

ComponentRegistry<SpriteRenderer>& SpriteRenderer::Registry() {
  static ComponentRegistry<SpriteRenderer> registry;
  return registry;
}

const std::vector<ComponentRegistry<SpriteRenderer>::Entry>& SpriteRenderer::Live() {
  return Registry().Entries();
}

void SpriteRenderer::OnEnable() { Registry().Add(this); }
void SpriteRenderer::OnDisable() { Registry().Remove(this); }

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  // In Sliced and Tiled mode the size outlives a change of sprite.
  if (drawMode_ == SpriteDrawMode::Simple) size_ = sprite_ != nullptr ? sprite_->BoundsSize() : Vector2{};
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
  // A size other than zero is carried over from Simple mode as it stands; the bounds only fill in
  // for a zero one.
  if (drawMode_ == SpriteDrawMode::Simple && mode != SpriteDrawMode::Simple && size_ == Vector2{} &&
      sprite_ != nullptr) {
    size_ = sprite_->BoundsSize();
  }
  drawMode_ = mode;
  if (mode == SpriteDrawMode::Simple) size_ = sprite_ != nullptr ? sprite_->BoundsSize() : Vector2{};
}

void SpriteRenderer::SetSortingLayerId(int id) {
  if (!SortingLayers::Instance().IsValid(id)) {
    Console::Instance().LogError(
        fmt::format("SpriteRenderer::SetSortingLayerId refused: no sorting layer has id {0}", id));
    return;
  }
  sortingLayerId_ = id;
}

std::string SpriteRenderer::SortingLayerName() const {
  return SortingLayers::Instance().IdToName(sortingLayerId_);
}

void SpriteRenderer::SetSortingLayerName(const std::string& name) {
  sortingLayerId_ = SortingLayers::Instance().NameToId(name);
}

void SpriteRenderer::SetSortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }

std::optional<Rect> SpriteRenderer::LocalBounds() const {
  if (sprite_ == nullptr) return std::nullopt;
  // Simple mode reads the sprite directly, so a SetSize made in that mode does not alter the
  // painted area.
  const Vector2 size = drawMode_ == SpriteDrawMode::Simple ? sprite_->BoundsSize() : size_;
  const Vector2 pivot = sprite_->Pivot();
  // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 1.
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Color SpriteRenderer::DrawColor() const {
  const Color tint = sprite_ != nullptr ? sprite_->Tint() : Color::White();
  return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a};
}

}  // namespace kavrik::platform

// SpriteRenderer: shows a sprite in the game world, at its object's transform, seen through the
// main camera. It paints colour x the sprite's tint over its bounds:
// - DrawMode Simple: the sprite's own bounds (size / pixels per unit), placed by its pivot;
// - Sliced and Tiled: Size (world units), placed by the sprite's pivot. Switching to them from
//   Simple with no size set starts from the sprite's bounds; in Simple mode Size follows the
//   sprite.
// Without a sprite it paints nothing. Drawing order: see canvas.h (sorting layer value, sorting
// order, farther from the camera first, then the order in which renderers were enabled).
// A clone shares the sprite (an asset) and copies the other settings; it joins the drawing order
// when it is enabled.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/ui/component_registry.h"
#include "platform/ui/material_floats.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

enum class SpriteDrawMode : std::uint8_t { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer final : public Cloneable<SpriteRenderer> {
 public:
  // Live renderers with the sequence in which each became live.
  static const std::vector<ComponentRegistry<SpriteRenderer>::Entry>& Live();

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode);
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  int SortingLayerId() const { return sortingLayerId_; }
  // An id that names no sorting layer is refused with a console error.
  void SetSortingLayerId(int id);
  std::string SortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int SortingOrder() const { return sortingOrder_; }
  // Clamped to -32768..32767.
  void SetSortingOrder(int order);

  // The painted area in the object's local space; nullopt without a sprite.
  std::optional<Rect> LocalBounds() const;
  Color DrawColor() const;
  // This renderer's own shader floats (material_floats.h).
  MaterialFloats& Material() { return material_; }
  const MaterialFloats& Material() const { return material_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static ComponentRegistry<SpriteRenderer>& Registry();

  std::shared_ptr<const Sprite> sprite_;
  Color color_ = Color::White();
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_;
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  MaterialFloats material_;
};

}  // namespace kavrik::platform

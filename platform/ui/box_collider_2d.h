// BoxCollider2D: a rectangle in its object's local x-y plane that pointer rays through the main
// camera can hit, so that world objects (cards, sprite buttons) receive pointer events. The box is
// centred on Offset with the given Size (local units); added to an object with a sprite renderer
// that shows a sprite, it starts with the sprite's bounds. A clone copies size and offset, and
// fits the sprite when it awakes only if its original had not awoken yet.
//
// Hits are ordered by the sprite renderer on the collider's own object (its sorting layer and
// order; Default and 0 without one), then nearer to the camera on top. See event_system.h.
//
// Owned by its scene object; main thread only.
#pragma once

#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/ui/component_registry.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class BoxCollider2D final : public Cloneable<BoxCollider2D> {
 public:
  static const std::vector<ComponentRegistry<BoxCollider2D>::Entry>& Live();

  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }

  Rect LocalBox() const { return {offset_.x - size_.x * 0.5f, offset_.y - size_.y * 0.5f, size_.x, size_.y}; }
  // Whether the world point, projected along z onto the collider's plane, lies in the box.
  bool OverlapPoint(Vector2 worldPoint) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static ComponentRegistry<BoxCollider2D>& Registry();

  Vector2 size_{1.0f, 1.0f};
  Vector2 offset_;
  bool fitsSpriteOnAwake_ = true;  // until the first Awake, of this collider or of its original
};

}  // namespace kavrik::platform

/*
 * Lists the enabled colliders for hit testing, fits the box to the sprite on waking, and tests
 * points in the collider's local space.
 */
#include "platform/ui/box_collider_2d.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::platform {

ComponentRegistry<BoxCollider2D>& BoxCollider2D::Registry() {
  static ComponentRegistry<BoxCollider2D> registry;
  return registry;
}

const std::vector<ComponentRegistry<BoxCollider2D>::Entry>& BoxCollider2D::Live() {
  return Registry().Entries();
}

void BoxCollider2D::Awake() {
  if (!fitsSpriteOnAwake_) return;
  // Cleared before the renderer is looked up, so the one attempt is spent even when there is no
  // sprite to fit.
  fitsSpriteOnAwake_ = false;
  const auto* renderer = GetSceneObject().GetComponent<SpriteRenderer>();
  if (renderer == nullptr) return;
  if (const std::optional<Rect> bounds = renderer->LocalBounds()) {
    size_ = bounds->Size();
    offset_ = bounds->Center();
  }
}

void BoxCollider2D::OnEnable() { Registry().Add(this); }
void BoxCollider2D::OnDisable() { Registry().Remove(this); }

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Transform& t = GetTransform();
  // The point has no depth, so the collider's own z is used before rotation and scale are undone.
  const Vector3 local = t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.Position().z});
  return LocalBox().Contains({local.x, local.y});
}

}  // namespace kavrik::platform

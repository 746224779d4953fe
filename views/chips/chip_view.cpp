/*
 * Holds the look and placement of a pooled chip, acting through references to a renderer and an
 * animator, either of which may be missing. SetParts wires them, a clone takes them over and
 * remaps them, Reset restores the starting state and Clear stops the spin.
 */
#include "views/chips/chip_view.h"

#include "platform/engine/transform.h"

namespace kavrik::views {

// The running sequence is left out, so a clone starts without one. The copied references still
// name the source's parts until RemapReferences runs.
ChipView::ChipView(const ChipView& other)
    : Cloneable(other),
      spriteRenderer_(other.spriteRenderer_),
      animator_(other.animator_),
      defaultSprite_(other.defaultSprite_),
      defaultColor_(other.defaultColor_) {}

void ChipView::RemapReferences(const platform::CloneMap& map) {
  map.Remap(spriteRenderer_);
  map.Remap(animator_);
}

void ChipView::SetParts(platform::SpriteRenderer* spriteRenderer, platform::Animator* animator,
                        std::shared_ptr<const platform::Sprite> defaultSprite) {
  spriteRenderer_ = spriteRenderer;
  animator_ = animator;
  defaultSprite_ = std::move(defaultSprite);
}

void ChipView::SetAnimatorStatus(bool status) {
  if (platform::Animator* animator = GetAnimator()) animator->SetEnabled(status);
}

void ChipView::SetSortingLayer(const std::string& layerName, int order) {
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) {
    renderer->SetSortingLayerName(layerName);
    renderer->SetSortingOrder(order);
  }
}

void ChipView::SetSortingLayer(const std::string& layerName) {
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSortingLayerName(layerName);
}

// Position and rotation are set directly, but the scale is local, so a scaled parent still affects
// the size.
void ChipView::ResetTransform() {
  platform::Transform& transform = Transform();
  transform.SetPosition(platform::Vector3::Zero());
  transform.SetRotation(platform::Quaternion::Identity());
  transform.SetLocalScale(platform::Vector3::One() * kDefaultScale);
}

void ChipView::ResetVisual() {
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) {
    renderer->SetColor(defaultColor_);
    renderer->SetSprite(defaultSprite_);
  }
}

void ChipView::ResetOrderLayer() { SetSortingLayer(DefaultSortingLayer, DefaultOrderLayer); }

void ChipView::Reset() {
  ResetTransform();
  ResetVisual();
  ResetOrderLayer();
}

// Colour, sprite, layer and transform stay as the flight left them until Reset.
void ChipView::Clear() { SetAnimatorStatus(false); }

}  // namespace kavrik::views

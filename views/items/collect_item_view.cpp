/*
 * Drives one reward item through its pooled life: SetParts hands over the scene parts, SetSprite
 * records the kind, and the effect and animation methods then act on that kind. Sprites and
 * effects are both indexed by the item type's number, so their order must match the enum. The
 * scene parts are held as references that may come back null, so each use fetches the pointer
 * first and skips a missing part.
 */
#include "views/items/collect_item_view.h"

#include "app/reporting/logger.h"
#include "platform/engine/transform.h"
#include "views/view_tweens.h"

namespace kavrik::views {

// The fields are listed by hand, so a new field must be added here too or a clone starts with its
// default. The copied references still name the source item's parts until RemapReferences runs.
CollectItemView::CollectItemView(const CollectItemView& other)
    : Cloneable(other),
      ScaleV3(other.ScaleV3),
      spriteRenderer_(other.spriteRenderer_),
      spriteSequenceAnimator_(other.spriteSequenceAnimator_),
      sprites_(other.sprites_),
      effects_(other.effects_),
      rewardItemType_(other.rewardItemType_),
      defaultColor_(other.defaultColor_) {}

// The sprites need no remapping: they are shared assets, and a clone uses the same ones.
void CollectItemView::RemapReferences(const platform::CloneMap& map) {
  map.Remap(spriteRenderer_);
  map.Remap(spriteSequenceAnimator_);
  for (Effect& effect : effects_) {
    map.Remap(effect.particle);
    map.Remap(effect.trail);
  }
}

void CollectItemView::SetParts(platform::SpriteRenderer* spriteRenderer,
                               platform::Animator* spriteSequenceAnimator,
                               std::vector<std::shared_ptr<const platform::Sprite>> sprites,
                               std::vector<Effect> effects) {
  spriteRenderer_ = spriteRenderer;
  spriteSequenceAnimator_ = spriteSequenceAnimator;
  sprites_ = std::move(sprites);
  effects_ = std::move(effects);
}

bool CollectItemView::SetSprite(ItemType itemType) {
  const auto index = static_cast<std::size_t>(itemType);
  // The size test covers a short sprite list: with one sprite set, Chips (0) passes and Tickets
  // (1) is refused.
  if ((itemType != ItemType::Chips && itemType != ItemType::Tickets) || index >= sprites_.size()) {
    app::reporting::Logger::Error("[CollectItemView]::SetSprite: no sprite for item type {0}.",
                                  static_cast<int>(itemType));
    return false;
  }
  // Recorded even when the renderer is gone, because PlayParticle and StopAnimation choose by it.
  rewardItemType_ = itemType;
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSprite(sprites_[index]);
  if (itemType == ItemType::Chips) {
    if (platform::Animator* animator = SpriteSequenceAnimator()) animator->SetEnabled(true);
  }
  return true;
}

void CollectItemView::PlayParticle() {
  const std::size_t lit = rewardItemType_ == ItemType::Tickets ? 1 : 0;
  // Entries past the second are ignored here, whereas ResetEffects goes over the whole list.
  for (std::size_t i = 0; i < effects_.size() && i < 2; ++i) {
    platform::ParticleSystem* particle = effects_[i].particle.Get();
    platform::TrailRenderer* trail = effects_[i].trail.Get();
    if (i == lit) {
      if (particle != nullptr) particle->Play();
      if (trail != nullptr) trail->SetEnabled(true);
    } else {
      if (particle != nullptr) particle->Stop();
      if (trail != nullptr) trail->SetEnabled(false);
    }
  }
}

void CollectItemView::ResetEffects() {
  for (Effect& effect : effects_) {
    if (platform::TrailRenderer* trail = effect.trail.Get()) {
      trail->SetEnabled(false);
      // Drops the points laid down so far, so that the next flight does not begin with this one's
      // streak.
      trail->Clear();
    }
    if (platform::ParticleSystem* particle = effect.particle.Get()) particle->Stop();
  }
}

void CollectItemView::SetSortingLayer(const std::string& layerName, int order) {
  SetSortingLayer(layerName);
  for (Effect& effect : effects_) {
    // With order 10 the trails get 9 and the particles 8; with the default -1 they get -2 and -3.
    if (platform::TrailRenderer* trail = effect.trail.Get()) trail->SetSortingOrder(order - 1);
    if (platform::ParticleSystem* particle = effect.particle.Get()) particle->SetSortingOrder(order - 2);
  }
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSortingOrder(order);
}

void CollectItemView::SetSortingLayer(const std::string& layerName) {
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSortingLayerName(layerName);
  for (Effect& effect : effects_) {
    if (platform::TrailRenderer* trail = effect.trail.Get()) trail->SetSortingLayerName(layerName);
    if (platform::ParticleSystem* particle = effect.particle.Get()) particle->SetSortingLayerName(layerName);
  }
}

void CollectItemView::StopAnimation() {
  if (rewardItemType_ == ItemType::Chips) StopSpriteSequence();
}

void CollectItemView::StopSpriteSequence() {
  if (platform::Animator* animator = SpriteSequenceAnimator()) animator->SetEnabled(false);
}

void CollectItemView::Reset() {
  ResetTransform();
  ResetVisual();
  ResetOrderLayer();
}

void CollectItemView::ResetTransform() {
  platform::Transform& transform = Transform();
  transform.SetPosition(platform::Vector3::Zero());
  transform.SetRotation(platform::Quaternion::Identity());
  transform.SetLocalScale(platform::Vector3::One());
}

void CollectItemView::ResetVisual() {
  // The default colour has alpha 0, which is where the fade-in of the next flight starts from.
  if (platform::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetColor(defaultColor_);
}

void CollectItemView::ResetOrderLayer() { SetSortingLayer(DefaultSortingLayer, DefaultOrderLayer); }

// An item in the pool keeps nothing to clear: its effects were reset when it came back.
void CollectItemView::Clear() {}

}  // namespace kavrik::views

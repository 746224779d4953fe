// CollectItemView: a reward item (chips or tickets) flying across a lobby or store screen; a
// pooled view (40 in the pool) handed out for one flight. SetSprite shows the item's sprite (0 for
// Chips, 1 for Tickets) and starts the chip's frame animation; PlayParticle lights the item's own
// effect and trail (effect 0 for Chips, 1 for Tickets) and puts the other out; StopAnimation stops
// a chip's frames; ResetEffects switches every trail off and stops every particle effect.
// SetSortingLayer(layer, order) draws the sprite at `order`, the trails one below and the particles
// two below. Reset (back in the pool): origin, unrotated, scale one, transparent, layer "UI" at -1.
// ScaleV3 is a stored scale the batch applies, not the transform's. Owned by its scene object;
// main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/views/mono_view.h"
#include "app/views/pools/pool_definitions.h"
#include "app/views/pools/view_pool.h"
#include "app/views/pools/view_pool_handler.h"
#include "game/model/card_view_pool_handlers.h"
#include "platform/anim/animator.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::views {

enum class ItemType : std::int32_t { Chips = 0, Tickets = 1 };

class CollectItemView final : public platform::Cloneable<CollectItemView, app::views::PoolingView> {
 public:
  struct Effect {
    platform::ObjectRef<platform::ParticleSystem> particle;
    platform::ObjectRef<platform::TrailRenderer> trail;
  };

  CollectItemView() = default;
  CollectItemView(const CollectItemView& other);
  void RemapReferences(const platform::CloneMap& map) override;

  // Scene set-up (the prefab's builder): the sprites by item type and the effects by item type.
  void SetParts(platform::SpriteRenderer* spriteRenderer, platform::Animator* spriteSequenceAnimator,
                std::vector<std::shared_ptr<const platform::Sprite>> sprites, std::vector<Effect> effects);

  platform::SpriteRenderer* SpriteRenderer() const { return spriteRenderer_.Get(); }
  platform::Animator* SpriteSequenceAnimator() const { return spriteSequenceAnimator_.Get(); }
  ItemType RewardItemType() const { return rewardItemType_; }

  static constexpr int DefaultOrderLayer = -1;
  static constexpr const char* DefaultSortingLayer = "UI";

  platform::Vector3 ScaleV3;

  // False (with an Error) for a type without a sprite; the view then keeps what it showed.
  bool SetSprite(ItemType itemType);
  void PlayParticle();
  void ResetEffects();
  void SetSortingLayer(const std::string& layerName, int order);
  void SetSortingLayer(const std::string& layerName);
  // Chips only: the frame animation stops.
  void StopAnimation();
  void StopSpriteSequence();
  void ResetTransform();
  void ResetVisual();
  void ResetOrderLayer();

  void Reset() override;
  void Clear() override;

 private:
  platform::ObjectRef<platform::SpriteRenderer> spriteRenderer_;
  platform::ObjectRef<platform::Animator> spriteSequenceAnimator_;
  std::vector<std::shared_ptr<const platform::Sprite>> sprites_;
  std::vector<Effect> effects_;
  ItemType rewardItemType_ = ItemType::Chips;
  platform::Color defaultColor_{1.0f, 1.0f, 1.0f, 0.0f};
};

class CollectItemViewPool final : public app::views::DefinedViewPool<CollectItemViewPool, CollectItemView,
                                                                     app::views::kCollectItemViewPool> {};

using CollectItemViewPoolHandlerImp =
    app::views::ViewPoolHandlerImp<CollectItemViewPool, game::model::CollectItemViewPoolHandler>;

}  // namespace kavrik::views

// ChipView: a chip in flight, a pooled view handed out for one flight and reset when handed out
// again: at the origin, unrotated, at scale 1.5, in its default colour and sprite, on the "Game"
// sorting layer at order -1. Its animator (the chip's spin) is switched on and off by the flights
// and switched off when the view is cleared. Owned by its scene object; main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/views/mono_view.h"
#include "platform/anim/animator.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::platform {
class Sequence;
}

namespace kavrik::views {

class ChipView final : public platform::Cloneable<ChipView, app::views::PoolingView> {
 public:
  static constexpr int DefaultOrderLayer = -1;
  static constexpr const char* DefaultSortingLayer = "Game";
  static constexpr float kDefaultScale = 1.5f;

  ChipView() = default;
  ChipView(const ChipView& other);
  void RemapReferences(const platform::CloneMap& map) override;

  // Scene set-up (the prefab's builder).
  void SetParts(platform::SpriteRenderer* spriteRenderer, platform::Animator* animator,
                std::shared_ptr<const platform::Sprite> defaultSprite);

  platform::SpriteRenderer* SpriteRenderer() const { return spriteRenderer_.Get(); }
  platform::Animator* GetAnimator() const { return animator_.Get(); }
  // The flight's running sequence, kept so that it can be stopped with the view.
  std::shared_ptr<platform::Sequence>& SequenceSlot() { return sequence_; }

  void SetAnimatorStatus(bool status);
  void SetSortingLayer(const std::string& layerName, int order);
  void SetSortingLayer(const std::string& layerName);
  void ResetTransform();
  void ResetVisual();
  void ResetOrderLayer();

  void Reset() override;
  void Clear() override;

 private:
  platform::ObjectRef<platform::SpriteRenderer> spriteRenderer_;
  platform::ObjectRef<platform::Animator> animator_;
  std::shared_ptr<const platform::Sprite> defaultSprite_;
  platform::Color defaultColor_ = platform::Color::White();
  std::shared_ptr<platform::Sequence> sequence_;
};

}  // namespace kavrik::views

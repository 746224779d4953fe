// DailyBonusFreeChipsClaimed: the burst of chips shown when free chips are claimed. ChipsFly02
// (called by an animation event; also a named method) spreads the chips to their circular
// positions, then flies them into `chipTarget`, whose scale shakes as they land; the trails show
// after `trailDelay`. Chip i waits i x `chipDurationTargetDelay` more than the one before.
//
// A circular position is an object of the asset laid around where the chips start; its world
// position is read when the burst starts, so the chips spread around the place the player collected
// wherever the popup lies on the screen and whatever the screen's size. A chip without one stays
// where it is for the spread.
//
// It is the base of every such burst: a popup whose target needs another fade before the trails
// show derives from it and overrides FadeBeforeTrails (the daily bonus fades the target's own
// image in; the welcome bonus's WelcomeBonusPopup fades its target's "PlayerHolder" out). Fields are set by
// the scene's builder; a missing part is skipped. Owned by its scene object; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace kavrik::platform {
class SceneObject;
class Transform;
class Image;
class Tweener;
}  // namespace kavrik::platform

namespace kavrik::meta {

class DailyBonusFreeChipsClaimed : public platform::Cloneable<DailyBonusFreeChipsClaimed> {
 public:
  static constexpr float kLandedScale = 0.35f;

  std::vector<platform::Transform*> ChipsItems;
  std::vector<platform::SceneObject*> ChipsItemTrails;
  std::vector<platform::Transform*> CircularPositions;
  platform::Vector3 targetPosVec3{};
  float chipDurationSpread = 0.5f;
  float chipDurationTarget = 1.25f;
  float chipDurationTargetDelay = 0.05f;
  float trailDelay = 1.0f;
  platform::EaseFunction chipEaseScale;  // empty: linear
  platform::Transform* chipTarget = nullptr;
  float chipTargetShakeDuration = 1.0f;
  float chipTargetShakeStrength = 0.5f;
  int chipTargetShakeVibrato = 20;
  float chipTargetShakeRandomness = 20.0f;

  void ChipsFly02();
  void RemapReferences(const platform::CloneMap& map) override;

  // The image of `parent`'s first child named `name`, or nullptr.
  static platform::Image* ChildImage(const platform::Transform& parent, const char* name);

 protected:
  void Awake() override;
  // Runs once per chip, over `seconds`; the trails are shown when it ends.
  virtual std::shared_ptr<platform::Tweener> FadeBeforeTrails(double seconds);
};

}  // namespace kavrik::meta

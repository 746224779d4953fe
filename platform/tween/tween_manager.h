// TweenManager: the process-wide keeper and stepper of tweens.
//
// Frame hook: the manager steps its tweens in the LateUpdate of TweenDriver, a component on a
// hidden scene object "TweenDriver" (HideAndDontSave, kept across scene changes) that it creates
// when the first tween is made, and again whenever it has been destroyed. So in a frame (see
// engine.h) tweens move after every component's Update and after the routines and delayed calls
// of that frame, and among the LateUpdates at the driver's place in component order: code that
// must see this frame's tween values reads them in a routine waiting for the end of the frame, or
// in the next frame. Destroying the driver (Engine::ResetForTests, application quit) kills every
// tween without callbacks.
//
// Global time scale: multiplies the time of every tween that runs on scaled time (on top of the
// engine's own time scale); 0 freezes them where they stand while unscaled tweens
// (SetUpdate(true)) run on. Kill by target: every live tween that is not nested and whose target
// is `target` (see tween_target.h); nested tweens go with their sequence.
//
// Main thread only. Reached through Instance(); tests call ResetForTests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_target.h"

namespace kavrik::platform {

class Component;
class Tween;
class TweenDriver;

class TweenManager {
 public:
  static constexpr std::uint32_t kDefaultRandomSeed = 5489u;

  static TweenManager& Instance();

  // Kills every tween without callbacks; time scale 1, default ease OutQuad, random seed default.
  void ResetForTests();

  double TimeScale() const { return timeScale_; }
  // A negative or non-finite scale is refused with a console error.
  void SetTimeScale(double scale);

  // The ease of tweeners made from now on.
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  // Kills the target's tweens (completing each first when `complete`); returns how many died.
  // Tweens whose target is already destroyed die silently and are not counted.
  int Kill(const TweenTarget& target, bool complete = false);
  bool IsTweening(const TweenTarget& target) const;
  // Live tweens that are not nested in a sequence.
  std::size_t ActiveCount() const;

  // The random source of shakes: deterministic for a given seed.
  std::uint32_t NextRandom() { return random_(); }
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

 private:
  friend class Tween;
  friend class Tweener;
  friend class Sequence;
  friend class TweenDriver;

  TweenManager() = default;

  void Register(std::shared_ptr<Tween> tween);
  void EnsureDriver();
  // One frame's step; called by the driver's LateUpdate.
  void Step();
  void KillAllSilently();
  void Compact();

  std::vector<std::shared_ptr<Tween>> tweens_;  // creation order
  ObjectRef<Component> driver_;
  double timeScale_ = 1.0;
  Ease defaultEase_ = Ease::OutQuad;
  std::mt19937 random_{kDefaultRandomSeed};
  bool stepping_ = false;
};

}  // namespace kavrik::platform

/*
 * Keeps the registered tweens in one list in creation order and advances them once a frame.
 * Register adds a tween and makes sure a hidden driver component exists, whose LateUpdate calls
 * Step. Step and Kill pass over dead and nested entries, which Compact later drops from the list.
 * While stepping_ is set Compact removes nothing, so the indices Step walks by stay valid even
 * when callbacks kill tweens.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween.h"

namespace kavrik::platform {

// Steps the tweens once per frame; its death takes every tween with it.
class TweenDriver final : public Component {
 protected:
  void LateUpdate() override { TweenManager::Instance().Step(); }
  void OnDestroy() override { TweenManager::Instance().KillAllSilently(); }
};

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::ResetForTests() {
  KillAllSilently();
  Compact();
  timeScale_ = 1.0;
  defaultEase_ = Ease::OutQuad;
  random_.seed(kDefaultRandomSeed);
}

void TweenManager::SetTimeScale(double scale) {
  // NaN compares false with 0, so it is isfinite that catches it.
  if (!std::isfinite(scale) || scale < 0.0) {
    Console::Instance().LogError(
        fmt::format("Tween time scale must be a finite value of 0 or more, not {0}", scale));
    return;
  }
  timeScale_ = scale;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
  // Targets compare by address, so an unset one would match every tween that has no target.
  if (!target.IsSet()) return 0;
  int killed = 0;
  // By index and on a copy: completing runs callbacks, which may make or kill tweens.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This copy owns the tween while its callbacks run, whatever happens to the list meanwhile.
    const std::shared_ptr<Tween> tween = tweens_[i];
    if (tween->killed_ || tween->parent_ != nullptr || !(tween->target_ == target)) continue;
    // Equality looks at the address alone, so a tween of a destroyed object can match a newer
    // object at the same address.
    if (!tween->target_.IsAlive()) {
      tween->Die(false);
      continue;
    }
    tween->Kill(complete);
    ++killed;
  }
  Compact();
  return killed;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
  return target.IsSet() && std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
           return !t->killed_ && t->parent_ == nullptr && t->target_ == target && t->target_.IsAlive();
         });
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::shared_ptr<Tween>& t) { return !t->killed_ && t->parent_ == nullptr; }));
}

void TweenManager::Register(std::shared_ptr<Tween> tween) {
  tweens_.push_back(std::move(tween));
  EnsureDriver();
}

void TweenManager::EnsureDriver() {
  // The handle reads as dead before the first tween and after the driver is destroyed; either way
  // a new host is made.
  if (driver_.IsAlive()) return;
  SceneObject& host = Engine::Instance().CreateSceneObject("TweenDriver");
  host.SetHideFlags(HideFlags::HideAndDontSave);
  host.SetSurvivesSceneChange(true);
  driver_ = host.AddComponent<TweenDriver>();
}

void TweenManager::Step() {
  // A call from inside a step would advance tweens twice in one frame.
  if (stepping_) return;
  stepping_ = true;
  const Time& time = Time::Instance();
  const std::uint64_t frame = time.FrameCount();
  const double scaled = time.DeltaTime() * timeScale_;
  const double unscaled = time.UnscaledDeltaTime();
  // By index: tweens made during the step are appended and wait for the next frame anyway.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Tween> tween = tweens_[i];
    // The frame test is needed besides the fixed count: a tween made in this frame's Update is
    // already in the list.
    if (tween->killed_ || tween->parent_ != nullptr || tween->createdFrame_ == frame) continue;
    // Tested before the time is worked out, so a tween frozen by a time scale of 0 still dies with
    // its target.
    if (!tween->target_.IsAlive()) {
      tween->Die(false);
      continue;
    }
    // With a delta of 0.02, a global scale of 0.5 and an own scale of 2, a scaled tween gets 0.02
    // s and an unscaled one 0.04 s.
    const double seconds = (tween->unscaled_ ? unscaled : scaled) * tween->timeScale_;
    if (seconds > 0.0) tween->Advance(seconds);
  }
  // Must be cleared first, or Compact would return at once.
  stepping_ = false;
  Compact();
}

void TweenManager::KillAllSilently() {
  const std::vector<std::shared_ptr<Tween>> doomed = tweens_;
  for (const auto& tween : doomed) tween->Die(false);
  Compact();
}

void TweenManager::Compact() {
  if (stepping_) return;  // the step compacts when it ends
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->parent_ != nullptr; });
}

}  // namespace kavrik::platform

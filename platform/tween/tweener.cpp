/*
 * Turns a loop's time into raw progress, eases it and hands it to the track. Begin captures the
 * start values once, and Render and RewindValues then set values through ApplyRaw. Track calls go
 * through OnTrack, which turns an exception into the tween's death.
 */
#include "platform/tween/tweener.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/guarded_call.h"
#include "platform/tween/tween_manager.h"

namespace kavrik::platform {

namespace {

double CheckedDuration(double duration) {
  if (std::isfinite(duration) && duration >= 0.0) return duration;
  Console::Instance().LogError(
      fmt::format("Tween duration must be a finite value of 0 or more, not {0}", duration));
  return 0.0;
}

}  // namespace

std::shared_ptr<Tweener> Tweener::Create(std::unique_ptr<ValueTrack> track, double duration) {
  // make_shared needs a public constructor; the private PassKey keeps other code from calling it.
  auto tweener = std::make_shared<Tweener>(PassKey(), std::move(track), duration);
  TweenManager::Instance().Register(tweener);
  return tweener;
}

Tweener::Tweener(PassKey, std::unique_ptr<ValueTrack> track, double duration)
    : track_(std::move(track)), duration_(CheckedDuration(duration)) {
  ease_.ease = TweenManager::Instance().DefaultEase();
}

Tweener& Tweener::SetEase(Ease ease) {
  EaseSettings settings;
  settings.ease = ease;
  return SetEase(settings);
}

Tweener& Tweener::SetEase(const EaseSettings& settings) {
  ease_ = settings;
  curve_ = nullptr;
  return *this;
}

Tweener& Tweener::SetEase(EaseFunction curve) {
  // A dead tween has dropped its curve; taking a new one would keep its captures alive.
  if (!IsActive()) return *this;
  curve_ = std::move(curve);
  return *this;
}

bool Tweener::Begin() {
  // Never cleared, so a restarted tween keeps its first start values.
  if (captured_) return true;
  if (!Target().IsAlive()) {
    Die(false);
    return false;
  }
  captured_ = true;
  return OnTrack([this] { track_->Capture(); });
}

bool Tweener::Render(std::int64_t loop, double loopTime, bool /*silent*/) {
  if (!captured_) return true;  // never started: nothing of it is on screen yet
  float raw = duration_ > 0.0 ? static_cast<float>(loopTime / duration_) : 1.0f;
  // Mirrored before easing, so the ease runs backwards too: 0.5 s into a 2 s loop is 0.25, or 0.75
  // in loop 1.
  if (GetLoopType() == LoopType::Yoyo && loop % 2 == 1) raw = 1.0f - raw;
  return ApplyRaw(raw, GetLoopType() == LoopType::Incremental ? loop : 0);
}

// Not through Render: a tween of no length is at its end at every time of its only loop.
void Tweener::RewindValues() {
  if (captured_) ApplyRaw(0.0f, 0);
}

void Tweener::ReleaseResources() {
  track_.reset();
  curve_ = nullptr;
}

bool Tweener::ApplyRaw(float raw, std::int64_t shift) {
  if (!Target().IsAlive()) {
    Die(false);
    return false;
  }
  // The curve runs inside the guarded body, so an exception from it also kills the tween.
  return OnTrack([&] { track_->Apply(curve_ ? curve_(raw) : Evaluate(ease_, raw), shift); });
}

template <typename Body>
bool Tweener::OnTrack(Body&& body) {
  // The track is gone once ReleaseResources has run.
  if (track_ == nullptr) return false;
  // The setter may itself have killed this tween, so success still asks IsActive.
  if (GuardedCall(body, [] { return std::string("the getter or setter of a tween"); })) return IsActive();
  Die(false);
  return false;
}

}  // namespace kavrik::platform

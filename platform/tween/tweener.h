// Tweener: a tween of one value (a property, a colour's alpha, a transform's position, a shake...)
// from the value it finds when it starts to an end value, over a duration, through an ease. What
// it reads and writes is its ValueTrack; the factories of Tweens (tweens.h) make both.
//
// The ease is TweenManager's default ease at creation (OutQuad unless changed), replaced by
// SetEase at any time; a custom curve (SetEase(EaseFunction)) wins over a named ease until a named
// one is set again. See tween.h for timing, callbacks and lifetime.
//
// Main thread only. Shared by std::shared_ptr; the manager or the holding sequence keeps it alive
// while it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace kavrik::platform {

// What a Tweener animates. Capture reads the start (once, when the tween first starts); Apply
// sets the value for an eased progress (0 = start, 1 = end, beyond for overshooting eases), with
// `loop` the number of whole changes an Incremental tween has moved on by (0 otherwise). Both may
// throw: the tween then dies (see tween.h).
class ValueTrack {
 public:
  virtual ~ValueTrack() = default;
  virtual void Capture() = 0;
  virtual void Apply(float progress, std::int64_t loop) = 0;
};

class Tweener final : public TweenSettings<Tweener> {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  // Makes a playing tween of `track` over `duration` seconds (negative or not finite: 0, with a
  // console error) and hands it to the TweenManager.
  static std::shared_ptr<Tweener> Create(std::unique_ptr<ValueTrack> track, double duration);

  Tweener(PassKey, std::unique_ptr<ValueTrack> track, double duration);

  Tweener& SetEase(Ease ease);
  Tweener& SetEase(const EaseSettings& settings);
  Tweener& SetEase(EaseFunction curve);
  const EaseSettings& GetEase() const { return ease_; }
  bool HasCustomEase() const { return static_cast<bool>(curve_); }

 protected:
  double LoopDuration() const override { return duration_; }
  bool Begin() override;
  bool Render(std::int64_t loop, double loopTime, bool silent) override;
  void RewindValues() override;
  void ReleaseResources() override;

 private:
  // Sets the value at the raw (not yet eased) progress of a loop shifted `shift` times.
  bool ApplyRaw(float raw, std::int64_t shift);
  // Runs `body` on the track; on an exception the tween dies. False when it is dead.
  template <typename Body>
  bool OnTrack(Body&& body);

  std::unique_ptr<ValueTrack> track_;
  double duration_;
  EaseSettings ease_;
  EaseFunction curve_;
  bool captured_ = false;
};

}  // namespace kavrik::platform

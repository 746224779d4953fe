// IShineEffect: the user-interface effects that the lobby and the tutorial play over an image: a
// shine sweep (a band of light crossing the image once) and a show transition (the image revealed
// from nothing). ShineEffect is the engine's implementation on an Image (or any Graphic) of the
// same object: the sweep runs the graphic's shader float "_ShineLocation" from 0 to 1 over
// SweepDuration; the transition runs "_Transition" from 0 to 1 over TransitionDuration and the
// graphic's alpha with it. Both are tweens on the component (they die with it and are stopped by
// Stop, where they stand). Playing again restarts from 0.
//
// Owned by its scene object; main thread only.
#pragma once

#include <memory>

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

class Graphic;
class Tween;

class IShineEffect {
 public:
  virtual ~IShineEffect() = default;
  virtual void Play() = 0;
  virtual void PlayShowTransition() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

class ShineEffect final : public Cloneable<ShineEffect>, public IShineEffect {
 public:
  static constexpr const char* kShineLocation = "_ShineLocation";
  static constexpr const char* kTransition = "_Transition";

  ShineEffect() = default;
  ShineEffect(const ShineEffect& other);

  float SweepDuration() const { return sweepDuration_; }
  void SetSweepDuration(float seconds) { sweepDuration_ = seconds; }
  float TransitionDuration() const { return transitionDuration_; }
  void SetTransitionDuration(float seconds) { transitionDuration_ = seconds; }

  void Play() override;
  void PlayShowTransition() override;
  void Stop() override;
  bool IsPlaying() const override;

 private:
  Graphic* Target() const;

  float sweepDuration_ = 1.0f;
  float transitionDuration_ = 0.5f;
  std::shared_ptr<Tween> sweep_;
  std::shared_ptr<Tween> transition_;
};

}  // namespace kavrik::platform

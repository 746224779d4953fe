/*
 * Animates two material floats on the graphic of its own object, each with a linear tween from 0
 * to 1: one for the sweep, one for the show transition, which also fades in the graphic's alpha.
 * Each has its own handle, so both can run at once, and starting one again kills only its own
 * earlier run.
 */
#include "platform/ui/shine_effect.h"

#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace kavrik::platform {

// The tween handles are left empty, so a clone starts idle with the same durations.
ShineEffect::ShineEffect(const ShineEffect& other)
    : Cloneable(other),
      sweepDuration_(other.sweepDuration_),
      transitionDuration_(other.transitionDuration_) {}

Graphic* ShineEffect::Target() const {
  auto* graphic = GetSceneObject().GetComponent<Graphic>();
  if (graphic == nullptr) Console::Instance().LogWarning("ShineEffect: no graphic on " + Describe());
  return graphic;
}

void ShineEffect::Play() {
  Graphic* graphic = Target();
  if (graphic == nullptr) return;
  if (sweep_ != nullptr) sweep_->Kill();
  // The tween is given a getter and the end value but no start value, so the property has to be
  // back at 0 first.
  graphic->Material().SetFloat(kShineLocation, 0.0f);
  auto tween = Tweens::To([graphic] { return graphic->Material().GetFloat(kShineLocation); },
                          [graphic](float value) { graphic->Material().SetFloat(kShineLocation, value); },
                          1.0f, sweepDuration_);
  tween->SetTarget(TweenTarget(*this)).SetEase(Ease::Linear);
  sweep_ = tween;
}

void ShineEffect::PlayShowTransition() {
  Graphic* graphic = Target();
  if (graphic == nullptr) return;
  if (transition_ != nullptr) transition_->Kill();
  graphic->Material().SetFloat(kTransition, 0.0f);
  Color color = graphic->GetColor();
  color.a = 0.0f;
  graphic->SetColor(color);
  auto tween = Tweens::To([graphic] { return graphic->Material().GetFloat(kTransition); },
                          [graphic](float value) {
                            graphic->Material().SetFloat(kTransition, value);
                            // The colour is read again at each step so that only alpha is
                            // overwritten and a tint changed during the transition survives.
                            Color shown = graphic->GetColor();
                            shown.a = value;
                            graphic->SetColor(shown);
                          },
                          1.0f, transitionDuration_);
  tween->SetTarget(TweenTarget(*this)).SetEase(Ease::Linear);
  transition_ = tween;
}

void ShineEffect::Stop() {
  if (sweep_ != nullptr) sweep_->Kill();
  if (transition_ != nullptr) transition_->Kill();
  sweep_.reset();
  transition_.reset();
}

// A handle stays set after its tween has ended, so a null check alone would not tell whether it is
// still running.
bool ShineEffect::IsPlaying() const {
  return (sweep_ != nullptr && sweep_->IsActive()) || (transition_ != nullptr && transition_->IsActive());
}

}  // namespace kavrik::platform

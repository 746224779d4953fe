// SliderHelper: sets a UI slider from a value in its owner's own units: the slider's value becomes
// firstOffset + multiplier x v (and then lies in the slider's range, as every slider value does).
// It records the slider's minimum and maximum when it wakes.
//
// The multiplier is 1 unless its owner sets another. A helper whose slider was never wired logs
// one error per SetValue and changes nothing.
//
// Scene component; the slider is a component of the same view. Main thread only.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/slider.h"

namespace kavrik::app {

class SliderHelper : public platform::Component {
 public:
  void SetValue(float v);
  void SetMultiplier(float multiplier) { multiplier_ = multiplier; }

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }

  platform::Slider* slider = nullptr;
  float firstOffset = 0.0f;
  float lastOffset = 0.0f;

 protected:
  void Awake() override;

 private:
  float minValue_ = 0.0f;
  float maxValue_ = 0.0f;
  float multiplier_ = 1.0f;
};

}  // namespace kavrik::app

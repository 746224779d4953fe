// Slider: the value of a UI slider, between its minimum and maximum (0 and 1 at first). The value
// always lies between the two ends: setting it clamps it, and changing either end clamps it again,
// so the ends may be set in either order (while the minimum lies above the maximum, the value lies
// between them all the same). A value that is not a number, or an end that is not finite, is
// refused with a console error. Headless: no track, knob or drag handling.
//
// A clone copies the range and the value. Owned by its scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

class Slider final : public Cloneable<Slider> {
 public:
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  float Value() const { return value_; }

  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetValue(float value);

 private:
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace kavrik::platform

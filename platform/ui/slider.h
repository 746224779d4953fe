// Slider: the value of a UI slider, between its minimum and maximum (0 and 1 at first). The value
// always lies between the two ends: setting it clamps it, and changing either end clamps it again,
// so the ends may be set in either order (while the minimum lies above the maximum, the value lies
// between them all the same). A value that is not a number, or an end that is not finite, is
// refused with a console error. Headless: no track, knob or drag handling.
//
// OnValueChanged is raised with the new value whenever SetValue (the player's handle, or code)
// changes it; a value clamped by a new end changes it silently, and SetValueWithoutNotify never
// raises it. With whole numbers on, every value (and the value already held when it is switched
// on) is rounded to the nearest integer before it is clamped. Interactable is whether the player's
// handle takes drags; code may set the value either way. A clone copies the range, the value and
// both flags, not the listeners. Owned by its scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"

namespace kavrik::platform {

class Slider final : public Cloneable<Slider> {
 public:
  Slider() = default;
  Slider(const Slider& other)
      : Cloneable(other),
        minValue_(other.minValue_),
        maxValue_(other.maxValue_),
        value_(other.value_),
        wholeNumbers_(other.wholeNumbers_),
        interactable_(other.interactable_) {}

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  float Value() const { return value_; }

  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  Event<float>& OnValueChanged() { return onValueChanged_; }

  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

 private:
  float Constrained(float value) const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  Event<float> onValueChanged_;
};

}  // namespace kavrik::platform

/*
 * Maps an owner's value linearly onto a slider: with firstOffset 10 and multiplier 2, SetValue(5)
 * asks the slider for 20.
 */
#include "app/views/widgets/sliders/slider_helper.h"

#include "core/logging/log.h"

namespace kavrik::app {

void SliderHelper::Awake() {
  if (slider == nullptr) return;
  minValue_ = slider->MinValue();
  maxValue_ = slider->MaxValue();
}

void SliderHelper::SetValue(float v) {
  if (slider == nullptr) {
    core::Log<SliderHelper>::Error("[SliderHelper]::SetValue: No slider is set.");
    return;
  }
  slider->SetValue(firstOffset + multiplier_ * v);
}

}  // namespace kavrik::app

/*
 * Each setter tests its input first, so a refused call leaves the slider as it was, then passes
 * the value through Constrained before storing it. SetValue alone raises the event.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

bool Refused(bool bad, const char* operation, float value) {
  if (bad) Console::Instance().LogError(fmt::format("Slider::{0} refused {1}", operation, value));
  return bad;
}

// std::clamp needs its low bound not above its high one, so the ends are sorted here: with minimum
// 5 and maximum 2, a value of 7 becomes 5.
float Between(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

}  // namespace

float Slider::Constrained(float value) const {
  return Between(wholeNumbers_ ? std::round(value) : value, minValue_, maxValue_);
}

void Slider::SetMinValue(float minValue) {
  if (Refused(!std::isfinite(minValue), "SetMinValue", minValue)) return;
  minValue_ = minValue;
  value_ = Constrained(value_);
}

void Slider::SetMaxValue(float maxValue) {
  if (Refused(!std::isfinite(maxValue), "SetMaxValue", maxValue)) return;
  maxValue_ = maxValue;
  value_ = Constrained(value_);
}

void Slider::SetValue(float value) {
  // Infinity passes this test and ends up clamped to an end.
  if (Refused(std::isnan(value), "SetValue", value)) return;
  const float before = value_;
  value_ = Constrained(value);
  // Compares constrained values, so setting 3 on a slider already at its maximum of 1 raises
  // nothing.
  if (value_ != before) onValueChanged_.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  if (Refused(std::isnan(value), "SetValueWithoutNotify", value)) return;
  value_ = Constrained(value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  value_ = Constrained(value_);
}

}  // namespace kavrik::platform

/*
 * Counts a label up or down with a coroutine that writes a number, waits and writes the next. A
 * new target stops the running coroutine and starts one from the stored value, not from the number
 * on screen. The updater adds its input to that stored value and hands the sum back to the
 * counter.
 */
#include "meta/effects/number_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/text/format.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

// The routine handle is left out and starts empty, so a copy never stops a count that belongs to
// its source.
NumberCounter::NumberCounter(const NumberCounter& other)
    : Cloneable(other),
      Text(other.Text),
      CountFPS(other.CountFPS),
      Duration(other.Duration),
      NumberFormat(other.NumberFormat),
      value_(other.value_) {}

void NumberCounter::Awake() {
  if (Text == nullptr) Text = GetSceneObject().GetComponent<platform::TextLabel>();
}

void NumberCounter::SetValue(int value) {
  // The count must start before value_ changes: CountText takes its starting number from value_,
  // and with the new number already there it would find nothing to count.
  UpdateText(value);
  value_ = value;
}

void NumberCounter::UpdateText(int newValue) {
  if (countingCoroutine_.IsRunning()) StopCoroutine(countingCoroutine_);
  countingCoroutine_ = StartCoroutine(CountText(newValue));
}

void NumberCounter::Show(std::int64_t value) {
  if (Text != nullptr) Text->SetText(core::Format("{0:" + NumberFormat + "}", value));
}

platform::Enumerator NumberCounter::CountText(int newValue) {
  // A rate or length of zero would never end the count: it then jumps in one step.
  const double steps = static_cast<double>(CountFPS) * static_cast<double>(Duration);
  const double wait = CountFPS > 0 ? 1.0 / static_cast<double>(CountFPS) : 0.0;
  std::int64_t previous = value_;
  const std::int64_t target = newValue;
  // From 0 to 100 at 30 steps a second for 1 second, the share is 3.33 and the step 4, so 25
  // writes reach the target.
  const double share =
      steps > 0.0 ? static_cast<double>(target - previous) / steps : static_cast<double>(target - previous);
  std::int64_t step = static_cast<std::int64_t>(share >= 0.0 ? std::ceil(share) : std::floor(share));
  if (step == 0) step = previous < target ? 1 : -1;
  if (previous < target) {
    while (previous < target) {
      // The clamp shortens the last step: from 0 to 70 with step 3, the count goes from 69 to 70.
      previous = std::min(previous + step, target);
      Show(previous);
      co_yield platform::WaitForSeconds{wait};
    }
  } else if (previous > target) {
    while (previous > target) {
      previous = std::max(previous + step, target);
      Show(previous);
      co_yield platform::WaitForSeconds{wait};
    }
  }
}

void NumberCounter::RemapReferences(const platform::CloneMap& map) { map.Remap(Text); }

void NumberCounterUpdater::Awake() {
  RegisterMethod("SetValue", std::function<void()>([this] { SetValue(); }));
}

void NumberCounterUpdater::SetValue() {
  if (NumberCounter == nullptr) return;
  // SetValue is the count to the new number followed by making it the value.
  const std::int64_t sum = static_cast<std::int64_t>(NumberCounter->Value()) + InputCounterVal;
  NumberCounter->SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void NumberCounterUpdater::RemapReferences(const platform::CloneMap& map) { map.Remap(NumberCounter); }

}  // namespace kavrik::meta

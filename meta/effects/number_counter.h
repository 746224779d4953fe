// NumberCounter: a text that counts to a new number in whole steps, CountFPS steps a second, so
// that a count takes about Duration seconds. NumberCounterUpdater: adds InputCounterVal to its
// counter (its SetValue is bound to a button or an animation event).
//
// The count. UpdateText(n) stops a count still running and counts from Value() (the last number
// set, not the one on screen) to n: step = (n - from) / (CountFPS x Duration), rounded away from
// zero to a whole number; each step adds it, clamps at n, writes the number with NumberFormat
// ("N0": digits grouped by commas) and waits 1 / CountFPS seconds. The first step is written at
// once; the last is n exactly; an equal number writes nothing. Counting is done in 64 bits, so a
// step past the end of int never wraps. SetValue(n) counts to n and makes n the value at once.
//
// Text is the text label on the counter's own object (taken when it awakes) unless the builder set
// one. The count is a routine of the counter: it stops when the counter's object is deactivated
// or destroyed. Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/cloneable.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/routine.h"

namespace kavrik::platform {
class TextLabel;
}

namespace kavrik::meta {

class NumberCounter final : public platform::Cloneable<NumberCounter> {
 public:
  platform::TextLabel* Text = nullptr;
  int CountFPS = 30;
  float Duration = 1.0f;
  std::string NumberFormat = "N0";

  NumberCounter() = default;
  // A copy counts nothing yet.
  NumberCounter(const NumberCounter& other);

  int Value() const { return value_; }
  void SetValue(int value);
  void UpdateText(int newValue);
  bool IsCounting() const { return countingCoroutine_.IsRunning(); }
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  platform::Enumerator CountText(int newValue);
  void Show(std::int64_t value);

  int value_ = 0;
  platform::RoutineHandle countingCoroutine_;
};

class NumberCounterUpdater final : public platform::Cloneable<NumberCounterUpdater> {
 public:
  meta::NumberCounter* NumberCounter = nullptr;
  int InputCounterVal = 0;

  void SetValue();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace kavrik::meta

// TimerBase: the common part of the one-shot timers that ITimerFactory makes.
//
// A timer runs its action once after its delay. RestartWithTime cancels the pending run and starts
// a new one from now; the seconds overload converts to a time span. After Dispose every operation
// reports the "disposed" precondition and does nothing. Dispose(disposing) acts once, cancelling
// when `disposing` is true.
//
// Derived timers supply StartTimer (start a run of the given delay) and extend Cancel (after the
// base's check). Thread-safety is the derived timer's: see ThreadedTimer and MockTimer.
#pragma once

#include <atomic>

#include "core/threading/timer.h"

namespace kavrik::core::threading {

class TimerBase : public ITimer {
 public:
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;
  ~TimerBase() override = default;

  // The base only runs the disposed check.
  void Cancel() override;
  void RestartWithTime(TimeSpan newTime) override;
  void RestartWithTime(float newTimeSeconds);
  virtual void Dispose() { Dispose(true); }

  const Action& TimerAction() const { return action_; }

 protected:
  TimerBase() = default;

  virtual void StartTimer(TimeSpan newDelay) = 0;
  virtual void Dispose(bool disposing);

  bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }
  bool CheckNotDisposed() const;

  Action action_;

 private:
  std::atomic<bool> disposed_{false};
  std::atomic<bool> disposeBegun_{false};
};

}  // namespace kavrik::core::threading

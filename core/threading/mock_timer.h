// MockTimer: a timer that only moves when a test says so. FakeUpdateDelay(elapsed) adds to the
// elapsed time and runs the action, on the calling thread, once the elapsed time exceeds the delay
// — and again on every later advance while it stays above, until Cancel or a restart (which sets
// the elapsed time back to zero). Advancing a cancelled timer reports "timerStopped" and does
// nothing; a disposed one reports "disposed". An action that throws is logged like any timer
// action ("Exception thrown during execution", log source MockTimer).
//
// One thread at a time.
#pragma once

#include <chrono>

#include "core/threading/timer_base.h"

namespace kavrik::core::threading {

class MockTimer final : public TimerBase {
 public:
  // The delay of a cancelled timer.
  static constexpr TimeSpan TimerDisposed =
      std::chrono::duration_cast<TimeSpan>(std::chrono::milliseconds(-1));

  // A null action fails the "action" precondition and leaves the timer stopped.
  MockTimer(TimeSpan delay, Action action);

  using TimerBase::Dispose;
  void Cancel() override;
  void FakeUpdateDelay(TimeSpan elapsedTime);

  TimeSpan Delay() const { return delay_; }
  TimeSpan ElapsedTime() const { return elapsedTime_; }

 protected:
  void StartTimer(TimeSpan newDelay) override;
  void Dispose(bool disposing) override;

 private:
  TimeSpan delay_ = TimerDisposed;
  TimeSpan elapsedTime_{0};
  bool mockDisposed_ = false;
};

}  // namespace kavrik::core::threading

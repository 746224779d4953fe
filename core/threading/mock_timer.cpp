/*
 * Keeps a delay and an accumulated elapsed time that change only through calls; a delay of
 * TimerDisposed is the stopped state, which FakeUpdateDelay tests before it adds anything.
 */
#include "core/threading/mock_timer.h"

#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::core::threading {

MockTimer::MockTimer(TimeSpan delay, Action action) {
  if (!Preconditions::NotNull(action, "action")) return;
  action_ = std::move(action);
  StartTimer(delay);
}

void MockTimer::StartTimer(TimeSpan newDelay) {
  delay_ = newDelay;
  elapsedTime_ = TimeSpan::zero();
}

void MockTimer::Cancel() {
  if (!CheckNotDisposed()) return;
  delay_ = TimerDisposed;
}

void MockTimer::FakeUpdateDelay(TimeSpan elapsedTime) {
  if (!CheckNotDisposed()) return;
  if (!Preconditions::False(delay_ == TimerDisposed, "timerStopped")) return;
  elapsedTime_ += elapsedTime;
  // The comparison is strict: with a delay of 100 ms, advances of 60 and 40 do not fire.
  if (elapsedTime_ <= delay_) return;
  // A copy: the action may release the last reference to this timer.
  const Action action = action_;
  RunAction(action, Log<MockTimer>::Instance());
}

void MockTimer::Dispose(bool disposing) {
  if (mockDisposed_) return;
  mockDisposed_ = true;
  // Cancel has no effect once CheckNotDisposed fails, so it comes before the base class's Dispose.
  if (disposing) Cancel();
  TimerBase::Dispose(disposing);
}

}  // namespace kavrik::core::threading

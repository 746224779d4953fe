/*
 * Restarting cancels the pending run and then has the derived timer start another, once the
 * disposed check has passed.
 */
#include "core/threading/timer_base.h"

#include <chrono>

namespace kavrik::core::threading {

bool TimerBase::CheckNotDisposed() const { return threading::CheckNotDisposed(IsDisposed()); }

void TimerBase::Cancel() { CheckNotDisposed(); }

void TimerBase::RestartWithTime(TimeSpan newTime) {
  if (!CheckNotDisposed()) return;
  Cancel();
  StartTimer(newTime);
}

void TimerBase::RestartWithTime(float newTimeSeconds) {
  if (!CheckNotDisposed()) return;
  RestartWithTime(std::chrono::duration_cast<TimeSpan>(std::chrono::duration<float>(newTimeSeconds)));
}

void TimerBase::Dispose(bool disposing) {
  if (disposeBegun_.exchange(true)) return;
  // Cancel precedes the flag, because its own disposed check would otherwise refuse and leave the
  // run pending.
  if (disposing) Cancel();
  disposed_.store(true, std::memory_order_release);
}

}  // namespace kavrik::core::threading

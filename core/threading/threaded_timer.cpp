#include "core/threading/threaded_timer.h"

#include <utility>

#include "core/logging/log.h"
#include "core/threading/single_thread_dispatcher.h"

namespace kavrik::core::threading {

ThreadedTimer::ThreadedTimer(TimeSpan delay, Action action) {
  action_ = std::move(action);
  StartTimer(delay);
}

void ThreadedTimer::StartTimer(TimeSpan newDelay) {
  // The expiry holds its own copy of the action, never this timer: it may outlive it.
  platform::Timer next = platform::DefaultTimerService()->CreateTimer(
      [action = action_] { RunAction(action, Log<SingleThreadDispatcher>::Instance()); }, newDelay);
  std::lock_guard lock(mutex_);
  timer_ = std::move(next);
}

void ThreadedTimer::Cancel() {
  if (!CheckNotDisposed()) return;
  std::lock_guard lock(mutex_);
  timer_.Dispose();
}

std::shared_ptr<TimerBase> ThreadedTimerFactory::CreateTimerBase(TimeSpan delay, Action action) {
  return std::make_shared<ThreadedTimer>(delay, std::move(action));
}

}  // namespace kavrik::core::threading

#include "core/threading/manual_thread_dispatcher.h"

#include <utility>

#include "core/logging/log.h"
#include "core/threading/heart_beat.h"
#include "core/threading/threaded_timer.h"

namespace kavrik::core::threading {

ManualThreadDispatcher::ManualThreadDispatcher(bool invokeOnThisThread)
    : ManualThreadDispatcher(invokeOnThisThread, std::make_shared<ThreadedTimerFactory>(),
                             std::make_shared<TimerHeartBeatFactory>()) {}

ManualThreadDispatcher::ManualThreadDispatcher(bool invokeOnThisThread,
                                               std::shared_ptr<ITimerFactory> timerFactory,
                                               std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : timerFactory_(std::move(timerFactory)), heartBeatFactory_(std::move(heartBeatFactory)) {
  if (invokeOnThisThread) thread_ = std::this_thread::get_id();
}

ManualThreadDispatcher::~ManualThreadDispatcher() { Dispose(false); }

void ManualThreadDispatcher::Post(Action action) {
  if (thread_ == std::this_thread::get_id()) {
    RunAction(action, Log<ManualThreadDispatcher>::Instance());
    return;
  }
  std::lock_guard lock(lockObj_);
  queuedActions_.push_back(std::move(action));
  queuedCount_.store(queuedActions_.size(), std::memory_order_release);
}

bool ManualThreadDispatcher::TakeOldest(Action& action) {
  std::lock_guard lock(lockObj_);
  if (queuedActions_.empty()) return false;
  action = std::move(queuedActions_.front());
  queuedActions_.pop_front();
  queuedCount_.store(queuedActions_.size(), std::memory_order_release);
  return true;
}

void ManualThreadDispatcher::ProcessQueue() {
  if (!CheckNotDisposed()) return;
  Action action;
  // An action may dispose the dispatcher; what is still queued then never runs.
  while (!IsDisposed() && TakeOldest(action)) RunAction(action, Log<ManualThreadDispatcher>::Instance());
}

std::shared_ptr<ITimer> ManualThreadDispatcher::StartTimer(TimeSpan delay, Action action) {
  return StartRepostingTimer(*timerFactory_, delay, std::move(action));
}

std::shared_ptr<IHeartBeat> ManualThreadDispatcher::GenerateHeartBeat() {
  return GenerateTimerHeartBeat(*heartBeatFactory_);
}

void ManualThreadDispatcher::Dispose(bool) {
  if (!BeginDispose()) return;
  SetDisposed();
  std::deque<Action> dropped;
  {
    std::lock_guard lock(lockObj_);
    dropped.swap(queuedActions_);
    queuedCount_.store(0, std::memory_order_release);
  }
}

}  // namespace kavrik::core::threading

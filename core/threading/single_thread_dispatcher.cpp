#include "core/threading/single_thread_dispatcher.h"

#include <mutex>
#include <thread>
#include <utility>

#include "core/logging/log.h"
#include "core/threading/heart_beat.h"
#include "core/threading/threaded_timer.h"
#include "core/util/exception.h"
#include "platform/tasks/task.h"

namespace kavrik::core::threading {

// The state that accepted actions share with the dispatcher; they keep it alive, not the dispatcher.
class SingleThreadDispatcher::Chain {
 public:
  explicit Chain(std::int32_t maxQueueSize) : maxQueueSize_(maxQueueSize) {}

  bool IsRunningOnCallingThread() const {
    std::lock_guard lock(threadRunningLock_);
    return threadRunning_ == std::this_thread::get_id();
  }

  // Counts the action in, or drops it and reports the first drop of a burst.
  bool TryAccept() {
    bool firstDrop = false;
    {
      std::lock_guard lock(queueSizeLock_);
      if (queueSize_ < maxQueueSize_) {
        ++queueSize_;
        dropping_ = false;
        return true;
      }
      firstDrop = !std::exchange(dropping_, true);
    }
    if (firstDrop) {
      Log<SingleThreadDispatcher>::Warn(
          "Action dropped: the queue is full ({0} actions). Later drops are not logged until an action is "
          "accepted.",
          maxQueueSize_);
    }
    return false;
  }

  static void Append(const std::shared_ptr<Chain>& chain, Action action) {
    std::lock_guard lock(chain->lastTaskLock_);
    chain->lastTask_ = chain->lastTask_.ContinueWith(
        [chain, action = std::move(action)](const platform::Task<void>&) { chain->Run(action); },
        platform::TaskContinuationOptions::RunOnWorkerPool);
  }

  platform::Task<void> Tail() const {
    std::lock_guard lock(lastTaskLock_);
    return lastTask_;
  }

 private:
  void Run(const Action& action) {
    SetRunning(std::this_thread::get_id());
    RunAction(action, Log<SingleThreadDispatcher>::Instance());
    SetRunning(std::thread::id());
    std::lock_guard lock(queueSizeLock_);
    --queueSize_;
  }

  void SetRunning(std::thread::id thread) {
    std::lock_guard lock(threadRunningLock_);
    threadRunning_ = thread;
  }

  const std::int32_t maxQueueSize_;
  mutable std::mutex threadRunningLock_;
  std::thread::id threadRunning_;
  mutable std::mutex queueSizeLock_;
  std::int32_t queueSize_ = 0;
  bool dropping_ = false;
  mutable std::mutex lastTaskLock_;
  platform::Task<void> lastTask_ = platform::Task<void>::CompletedTask();
};

SingleThreadDispatcher::SingleThreadDispatcher() : SingleThreadDispatcher(DefaultMaxQueueSize) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::int32_t maxQueueSize)
    : SingleThreadDispatcher(maxQueueSize, std::make_shared<ThreadedTimerFactory>(),
                             std::make_shared<TimerHeartBeatFactory>()) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::int32_t maxQueueSize, std::optional<TimeSpan>)
    : SingleThreadDispatcher(maxQueueSize) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::shared_ptr<ITimerFactory> timerFactory,
                                               std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : SingleThreadDispatcher(DefaultMaxQueueSize, std::move(timerFactory), std::move(heartBeatFactory)) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::int32_t maxQueueSize,
                                               std::shared_ptr<ITimerFactory> timerFactory,
                                               std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : chain_(std::make_shared<Chain>(maxQueueSize)),
      timerFactory_(std::move(timerFactory)),
      heartBeatFactory_(std::move(heartBeatFactory)) {}

SingleThreadDispatcher::~SingleThreadDispatcher() { Dispose(false); }

void SingleThreadDispatcher::Invoke(Action action) {
  if (!CheckNotDisposed()) return;
  if (chain_->IsRunningOnCallingThread()) {
    RunAction(action, Log<SingleThreadDispatcher>::Instance());
    return;
  }
  if (!chain_->TryAccept()) return;
  Chain::Append(chain_, std::move(action));
}

std::shared_ptr<ITimer> SingleThreadDispatcher::StartTimer(TimeSpan delay, Action action) {
  return StartRepostingTimer(*timerFactory_, delay, std::move(action));
}

std::shared_ptr<IHeartBeat> SingleThreadDispatcher::GenerateHeartBeat() {
  return GenerateTimerHeartBeat(*heartBeatFactory_);
}

std::int32_t SingleThreadDispatcher::Count() const { return chain_->Tail().IsCompleted() ? 0 : 1; }

void SingleThreadDispatcher::WaitToFinish() {
  if (chain_->IsRunningOnCallingThread()) return;
  const platform::Task<void> tail = chain_->Tail();
  if (tail.IsCompleted()) return;
  try {
    tail.Wait();
  } catch (const platform::AggregateException& error) {
    const std::exception_ptr inner = error.InnerException();
    const ExceptionDetails details = DescribeException(inner);
    Log<SingleThreadDispatcher>::Error("Exception thrown during lastTask.Wait().  {0} {1}", details.message,
                                       inner ? details.stackTrace : std::string("Unknown"));
  } catch (...) {
    // A cancelled tail: nothing ran that could be waited for.
  }
}

void SingleThreadDispatcher::Dispose(bool disposing) {
  if (!BeginDispose()) return;
  if (disposing) WaitToFinish();
  SetDisposed();
}

}  // namespace kavrik::core::threading

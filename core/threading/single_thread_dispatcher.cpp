#include "core/threading/single_thread_dispatcher.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/threading/heart_beat.h"
#include "core/threading/threaded_timer.h"

namespace kavrik::core::threading {

// The queue and its thread. Accepted actions and the thread keep it alive, not the dispatcher.
class SingleThreadDispatcher::Queue {
 public:
  explicit Queue(std::int32_t maxQueueSize) : maxQueueSize_(maxQueueSize) {}

  // Only the queue's own thread runs actions, so a post from it comes from inside an action.
  bool IsOwnThread() const {
    return ownThread_.load(std::memory_order_acquire) == std::this_thread::get_id();
  }

  // Accepts the action and wakes the thread, or drops it at the bound (reporting the first drop of
  // a burst) or once the queue is stopping.
  static void Post(const std::shared_ptr<Queue>& self, Action action) {
    bool firstDrop = false;
    std::string startFailure;
    {
      std::lock_guard lock(self->mutex_);
      if (self->stopping_) return;
      if (self->queueSize_.load(std::memory_order_relaxed) >= self->maxQueueSize_) {
        firstDrop = !std::exchange(self->dropping_, true);
      } else if (self->EnsureThread(self, startFailure)) {
        self->queueSize_.fetch_add(1, std::memory_order_relaxed);
        self->dropping_ = false;
        self->pending_.push_back(std::move(action));
        ++self->accepted_;
        if (self->threadWaiting_) self->wake_.notify_one();
        return;
      }
    }
    if (!startFailure.empty()) {
      Log<SingleThreadDispatcher>::Error("The dispatcher's thread could not be started: {0}", startFailure);
    }
    if (firstDrop) {
      Log<SingleThreadDispatcher>::Warn(
          "Action dropped: the queue is full ({0} actions). Later drops are not logged until an action is "
          "accepted.",
          self->maxQueueSize_);
    }
  }

  std::int32_t Unfinished() const { return queueSize_.load(std::memory_order_acquire); }

  // Blocks until every action accepted before the call has run.
  void WaitForAccepted() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = accepted_;
    if (completed_ >= target) return;
    ++waiters_;
    finished_.wait(lock, [&] { return completed_ >= target; });
    --waiters_;
  }

  // Accepts nothing more; the thread finishes what was accepted and ends. With `join` (and unless
  // called from the thread itself) the call returns only after it has ended.
  void Stop(bool join) {
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      thread = std::move(thread_);
      if (threadWaiting_) wake_.notify_one();
    }
    if (!thread.joinable()) return;
    if (join && thread.get_id() != std::this_thread::get_id()) {
      thread.join();
    } else {
      thread.detach();
    }
  }

 private:
  // Under mutex_. False, with the reason in `failure`, when the thread cannot be started.
  bool EnsureThread(const std::shared_ptr<Queue>& self, std::string& failure) {
    if (started_) return true;
    try {
      thread_ = std::thread([self] { self->Drain(); });
    } catch (const std::system_error& error) {
      failure = error.what();
      return false;
    }
    started_ = true;
    ownThread_.store(thread_.get_id(), std::memory_order_release);
    return true;
  }

  // Takes everything queued at once and runs it outside the lock, so posters rarely meet the
  // thread on the lock and never wait for an action.
  void Drain() {
    logging::LoggerBase& log = Log<SingleThreadDispatcher>::Instance();
    std::vector<Action> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
      while (pending_.empty() && !stopping_) {
        threadWaiting_ = true;
        wake_.wait(lock);
        threadWaiting_ = false;
      }
      if (pending_.empty()) return;
      batch.swap(pending_);
      lock.unlock();
      for (Action& action : batch) {
        RunAction(action, log);
        action = nullptr;
        queueSize_.fetch_sub(1, std::memory_order_release);
      }
      const std::uint64_t ran = batch.size();
      batch.clear();
      lock.lock();
      completed_ += ran;
      if (waiters_ > 0) finished_.notify_all();
    }
  }

  const std::int32_t maxQueueSize_;
  std::atomic<std::int32_t> queueSize_{0};
  std::atomic<std::thread::id> ownThread_{};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<Action> pending_;
  std::uint64_t accepted_ = 0;
  std::uint64_t completed_ = 0;
  int waiters_ = 0;
  bool dropping_ = false;
  bool threadWaiting_ = false;
  bool started_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

SingleThreadDispatcher::SingleThreadDispatcher() : SingleThreadDispatcher(DefaultMaxQueueSize) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::int32_t maxQueueSize)
    : SingleThreadDispatcher(maxQueueSize, std::make_shared<ThreadedTimerFactory>(),
                             std::make_shared<TimerHeartBeatFactory>()) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::shared_ptr<ITimerFactory> timerFactory,
                                               std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : SingleThreadDispatcher(DefaultMaxQueueSize, std::move(timerFactory), std::move(heartBeatFactory)) {}

SingleThreadDispatcher::SingleThreadDispatcher(std::int32_t maxQueueSize,
                                               std::shared_ptr<ITimerFactory> timerFactory,
                                               std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : queue_(std::make_shared<Queue>(maxQueueSize)),
      timerFactory_(std::move(timerFactory)),
      heartBeatFactory_(std::move(heartBeatFactory)) {}

SingleThreadDispatcher::~SingleThreadDispatcher() { Dispose(false); }

void SingleThreadDispatcher::Post(Action action) {
  if (queue_->IsOwnThread()) {
    RunAction(action, Log<SingleThreadDispatcher>::Instance());
    return;
  }
  Queue::Post(queue_, std::move(action));
}

std::shared_ptr<ITimer> SingleThreadDispatcher::StartTimer(TimeSpan delay, Action action) {
  return StartRepostingTimer(*timerFactory_, delay, std::move(action));
}

std::shared_ptr<IHeartBeat> SingleThreadDispatcher::GenerateHeartBeat() {
  return GenerateTimerHeartBeat(*heartBeatFactory_);
}

std::int32_t SingleThreadDispatcher::Count() const { return queue_->Unfinished() > 0 ? 1 : 0; }

void SingleThreadDispatcher::WaitToFinish() {
  if (queue_->IsOwnThread()) return;
  queue_->WaitForAccepted();
}

void SingleThreadDispatcher::Dispose(bool disposing) {
  if (!BeginDispose()) return;
  if (disposing) WaitToFinish();
  SetDisposed();
  queue_->Stop(disposing);
}

}  // namespace kavrik::core::threading

// ManualThreadDispatcher: queues posted actions until someone calls ProcessQueue, which runs them,
// oldest first, on the calling thread — including actions posted while it runs. Built with
// invokeOnThisThread = true, actions posted from the constructing thread run at once instead.
//
// StartTimer re-posts the expiry through Invoke; GenerateHeartBeat gives a new TimerHeartBeat of
// 0.1 s on every call. After Dispose, queued actions never run.
//
// Thread-safe: the queue is guarded by one lock, held only to take or add an action, never while
// one runs, so an action may post again. HasQueuedActions is a snapshot.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::core::threading {

class ManualThreadDispatcher : public ThreadDispatcherBase {
 public:
  explicit ManualThreadDispatcher(bool invokeOnThisThread);
  ManualThreadDispatcher(bool invokeOnThisThread, std::shared_ptr<ITimerFactory> timerFactory,
                         std::shared_ptr<IHeartBeatFactory> heartBeatFactory);
  ~ManualThreadDispatcher() override;

  using ThreadDispatcherBase::Dispose;
  std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action) override;
  std::shared_ptr<IHeartBeat> GenerateHeartBeat() override;

  void ProcessQueue();
  bool HasQueuedActions() const { return queuedCount_.load(std::memory_order_acquire) > 0; }

 protected:
  void Dispose(bool disposing) override;
  void Post(Action action) override;

 private:
  bool TakeOldest(Action& action);

  std::mutex lockObj_;
  std::deque<Action> queuedActions_;
  std::atomic<std::size_t> queuedCount_{0};
  std::optional<std::thread::id> thread_;
  std::shared_ptr<ITimerFactory> timerFactory_;
  std::shared_ptr<IHeartBeatFactory> heartBeatFactory_;
};

}  // namespace kavrik::core::threading

// SingleThreadDispatcher: runs posted actions one at a time, in acceptance order, on a thread of
// its own that drains its queue (started on the first post; no worker-pool hop per action). The
// default dispatcher of the core registrations, with a bound of 1000.
//
// - Invoke from inside one of its own running actions runs the action at once, inline.
// - At most maxQueueSize accepted actions may be unfinished; further ones are dropped. The first
//   drop of a burst (drops with no accepted action between them) is logged at Warn, so a lost
//   heartbeat tick or storage write leaves a trace; Invoke still returns normally.
// - StartTimer re-posts the expiry through Invoke (so it is subject to the bound); GenerateHeartBeat
//   gives a new TimerHeartBeat of 0.1 s on every call.
// - Count is 1 while an accepted action has not finished and 0 once all have (not the queue length).
// - WaitToFinish blocks until the last action accepted before the call has run; later actions are
//   not waited for. Called from inside one of its own actions it returns at once (it would wait for
//   itself).
// - Dispose waits (WaitToFinish), then refuses everything, lets its thread finish what was already
//   accepted and joins it: once Dispose returns, nothing of this dispatcher runs any more.
//   Destruction marks it disposed without waiting; actions already accepted still run on the
//   thread, which ends after them, since they share the queue, not the dispatcher.
//
// Thread-safe. The queue's lock is never held while an action runs.
#pragma once

#include <cstdint>
#include <memory>

#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::core::threading {

class SingleThreadDispatcher : public ThreadDispatcherBase {
 public:
  static constexpr std::int32_t DefaultMaxQueueSize = 1000;

  SingleThreadDispatcher();
  explicit SingleThreadDispatcher(std::int32_t maxQueueSize);
  SingleThreadDispatcher(std::shared_ptr<ITimerFactory> timerFactory,
                         std::shared_ptr<IHeartBeatFactory> heartBeatFactory);
  SingleThreadDispatcher(std::int32_t maxQueueSize, std::shared_ptr<ITimerFactory> timerFactory,
                         std::shared_ptr<IHeartBeatFactory> heartBeatFactory);
  ~SingleThreadDispatcher() override;

  using ThreadDispatcherBase::Dispose;
  std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action) override;
  std::shared_ptr<IHeartBeat> GenerateHeartBeat() override;

  std::int32_t Count() const;
  virtual void WaitToFinish();

 protected:
  void Dispose(bool disposing) override;
  void Post(Action action) override;

 private:
  class Queue;

  std::shared_ptr<Queue> queue_;
  std::shared_ptr<ITimerFactory> timerFactory_;
  std::shared_ptr<IHeartBeatFactory> heartBeatFactory_;
};

}  // namespace kavrik::core::threading

// ImmediateThreadDispatcher: runs every posted action at once, on the calling thread. Timer
// expiries are not re-posted: they run on the timer's own thread (the timer service's worker).
// GenerateHeartBeat gives a new TimerHeartBeat of 0.1 s on every call, whose ticks therefore run
// on the timer service's thread too. The fallback dispatcher of TaskUtil off the main thread.
//
// Thread-safe (it keeps no queue).
#pragma once

#include <memory>

#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::core::threading {

class ImmediateThreadDispatcher : public ThreadDispatcherBase {
 public:
  ImmediateThreadDispatcher();
  ImmediateThreadDispatcher(std::shared_ptr<ITimerFactory> timerFactory,
                            std::shared_ptr<IHeartBeatFactory> heartBeatFactory);
  ~ImmediateThreadDispatcher() override;

  using ThreadDispatcherBase::Dispose;
  std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action) override;
  std::shared_ptr<IHeartBeat> GenerateHeartBeat() override;

 protected:
  void Dispose(bool disposing) override;
  void Post(Action action) override;

 private:
  std::shared_ptr<ITimerFactory> timerFactory_;
  std::shared_ptr<IHeartBeatFactory> heartBeatFactory_;
};

}  // namespace kavrik::core::threading

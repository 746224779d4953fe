// The timer and heartbeat interfaces through which dispatchers and services wait and tick.
//
// - ITimer runs one action once after a delay; Cancel stops a pending run and RestartWithTime
//   starts a new run from now (replacing the pending one). Keep the timer you are given: releasing
//   the last reference to a ThreadedTimer or a MockTimer cancels it (an EngineTimer runs on).
// - ITimerFactory::CreateTimerBase gives a timer that is already running.
// - IHeartBeat raises its HeartBeat event again and again (handlers without arguments), on the
//   thread its table in the implementations says; Dispose stops it.
// - IHeartBeatFactory::CreateTimerHeartBeat gives a heartbeat that is already ticking, posting
//   each tick through the given dispatcher.
//
// Implementations are thread-safe: timers may be cancelled and restarted from any thread, and
// heartbeat handlers added and removed from any thread (lock-free).
#pragma once

#include <memory>

#include "core/text/date_time.h"
#include "core/threading/action.h"
#include "core/util/event.h"

namespace kavrik::core::threading {

class ThreadDispatcherBase;
class TimerBase;

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void Cancel() = 0;
  virtual void RestartWithTime(TimeSpan newTime) = 0;
};

class ITimerFactory {
 public:
  virtual ~ITimerFactory() = default;
  virtual std::shared_ptr<TimerBase> CreateTimerBase(TimeSpan delay, Action action) = 0;
};

class IHeartBeat {
 public:
  virtual ~IHeartBeat() = default;
  virtual Event<>& HeartBeat() = 0;
  virtual void Dispose() = 0;
};

class IHeartBeatFactory {
 public:
  virtual ~IHeartBeatFactory() = default;
  virtual std::shared_ptr<IHeartBeat> CreateTimerHeartBeat(
      const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher, TimeSpan delay) = 0;
};

}  // namespace kavrik::core::threading

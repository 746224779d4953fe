// Heartbeats: TimerHeartBeat ticks on a platform periodic timer and posts each tick through a
// dispatcher; ManualHeartBeat ticks when its owner calls Pump (the engine dispatcher, once per
// frame).
//
// TimerHeartBeat: the first tick is due at once, then one every `delay`, on the default timer
// service's thread; each tick is Invoke-d on the dispatcher, so the handlers run on the
// dispatcher's thread and a tick that the dispatcher drops (disposed, or a full
// SingleThreadDispatcher) is lost. A handler's error is the dispatcher's to log. Dispose stops the
// ticks; ticks already posted find the event gone and do nothing once the heartbeat is destroyed.
//
// ManualHeartBeat::Pump raises the handlers in order of subscription on the calling thread; the
// first error is logged at Error as "Encountered exception in event handler: HeartBeat." and the
// handlers after it wait for the next pump.
//
// Handlers may be added and removed from any thread.
#pragma once

#include <atomic>
#include <memory>

#include "core/logging/logger_base.h"
#include "core/threading/timer.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::core::threading {

// Raises `heartBeat` when it has handlers; logs the first error as ManualHeartBeat::Pump says.
void RaiseHeartBeat(const Event<>& heartBeat, logging::LoggerBase& log) noexcept;

class TimerHeartBeat final : public IHeartBeat {
 public:
  TimerHeartBeat(const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher, TimeSpan delay);
  TimerHeartBeat(const TimerHeartBeat&) = delete;
  TimerHeartBeat& operator=(const TimerHeartBeat&) = delete;
  ~TimerHeartBeat() override;

  Event<>& HeartBeat() override { return *heartBeat_; }
  void Dispose() override { Dispose(true); }

 private:
  void Dispose(bool disposing);

  std::shared_ptr<Event<>> heartBeat_;
  platform::Timer timer_;
  std::atomic<bool> disposed_{false};
};

class TimerHeartBeatFactory final : public IHeartBeatFactory {
 public:
  std::shared_ptr<IHeartBeat> CreateTimerHeartBeat(
      const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher, TimeSpan delay) override;
};

class ManualHeartBeat final : public IHeartBeat {
 public:
  Event<>& HeartBeat() override { return heartBeat_; }
  void Pump();
  void Dispose() override {}

 private:
  Event<> heartBeat_;
};

}  // namespace kavrik::core::threading

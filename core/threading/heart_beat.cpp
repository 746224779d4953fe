#include "core/threading/heart_beat.h"

#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::core::threading {

void RaiseHeartBeat(const Event<>& heartBeat, logging::LoggerBase& log) noexcept {
  if (!heartBeat.HasHandlers()) return;
  try {
    heartBeat.Raise();
  } catch (...) {
    try {
      log.Error(std::current_exception(), "Encountered exception in event handler: HeartBeat.");
    } catch (...) {
      // Nowhere left to report to.
    }
  }
}

TimerHeartBeat::TimerHeartBeat(const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher, TimeSpan delay)
    : heartBeat_(std::make_shared<Event<>>()) {
  const std::weak_ptr<Event<>> event = heartBeat_;
  // One action object for every tick.
  Action beat = [event] {
    const auto heartBeat = event.lock();
    if (heartBeat && heartBeat->HasHandlers()) heartBeat->Raise();
  };
  const std::weak_ptr<ThreadDispatcherBase> dispatcher = threadDispatcher;
  timer_ = platform::DefaultTimerService()->CreateTimer(
      [dispatcher, beat = std::move(beat)] {
        if (const auto target = dispatcher.lock()) target->InvokeUnlessDisposed(beat);
      },
      TimeSpan::zero(), delay);
}

TimerHeartBeat::~TimerHeartBeat() { Dispose(true); }

void TimerHeartBeat::Dispose(bool disposing) {
  if (disposed_.exchange(true)) return;
  if (disposing) timer_.Dispose();
}

std::shared_ptr<IHeartBeat> TimerHeartBeatFactory::CreateTimerHeartBeat(
    const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher, TimeSpan delay) {
  return std::make_shared<TimerHeartBeat>(threadDispatcher, delay);
}

void ManualHeartBeat::Pump() { RaiseHeartBeat(heartBeat_, Log<ManualHeartBeat>::Instance()); }

}  // namespace kavrik::core::threading

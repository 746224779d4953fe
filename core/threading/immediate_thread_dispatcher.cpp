#include "core/threading/immediate_thread_dispatcher.h"

#include <utility>

#include "core/logging/log.h"
#include "core/threading/heart_beat.h"
#include "core/threading/threaded_timer.h"
#include "core/threading/timer_base.h"

namespace kavrik::core::threading {

ImmediateThreadDispatcher::ImmediateThreadDispatcher()
    : ImmediateThreadDispatcher(std::make_shared<ThreadedTimerFactory>(),
                                std::make_shared<TimerHeartBeatFactory>()) {}

ImmediateThreadDispatcher::ImmediateThreadDispatcher(std::shared_ptr<ITimerFactory> timerFactory,
                                                     std::shared_ptr<IHeartBeatFactory> heartBeatFactory)
    : timerFactory_(std::move(timerFactory)), heartBeatFactory_(std::move(heartBeatFactory)) {}

ImmediateThreadDispatcher::~ImmediateThreadDispatcher() { Dispose(false); }

void ImmediateThreadDispatcher::Post(Action action) {
  RunAction(action, Log<ImmediateThreadDispatcher>::Instance());
}

std::shared_ptr<ITimer> ImmediateThreadDispatcher::StartTimer(TimeSpan delay, Action action) {
  if (!CheckNotDisposed()) return nullptr;
  return timerFactory_->CreateTimerBase(delay, std::move(action));
}

std::shared_ptr<IHeartBeat> ImmediateThreadDispatcher::GenerateHeartBeat() {
  return GenerateTimerHeartBeat(*heartBeatFactory_);
}

void ImmediateThreadDispatcher::Dispose(bool) {
  if (BeginDispose()) SetDisposed();
}

}  // namespace kavrik::core::threading

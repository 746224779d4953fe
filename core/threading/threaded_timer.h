// ThreadedTimer: a one-shot timer on the platform's default timer service (a SteadyTimerService in
// the running game, a ManualTimerService in tests). The action runs on the service's worker thread
// (inside AdvanceBy for a manual service); what it throws is logged under the log source of
// SingleThreadDispatcher as "Exception thrown during execution". Dispatchers that re-post wrap the
// action so that it then runs on their own thread.
//
// Thread-safe: Cancel and RestartWithTime may be called from any thread, also from the action.
// Releasing the last reference cancels a pending run. ThreadedTimerFactory makes started ones.
#pragma once

#include <memory>
#include <mutex>

#include "core/threading/timer_base.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::core::threading {

class ThreadedTimer final : public TimerBase {
 public:
  ThreadedTimer(TimeSpan delay, Action action);
  void Cancel() override;

 protected:
  void StartTimer(TimeSpan newDelay) override;

 private:
  std::mutex mutex_;
  platform::Timer timer_;
};

class ThreadedTimerFactory final : public ITimerFactory {
 public:
  std::shared_ptr<TimerBase> CreateTimerBase(TimeSpan delay, Action action) override;
};

}  // namespace kavrik::core::threading

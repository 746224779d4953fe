/*
 * Keeps a timer queue on a manual clock and fires its expiries from AdvanceBy, which pops them one
 * at a time up to a target fixed on entry.
 */
#include "platform/tasks/manual_timer_service.h"

#include <algorithm>
#include <utility>

namespace kavrik::platform {

ManualTimerService::ManualTimerService()
    : queue_(std::make_shared<detail::TimerQueue>(detail::TimerQueue::ClockKind::Manual)) {}

ManualTimerService::~ManualTimerService() { queue_->Shutdown(); }

Timer ManualTimerService::CreateTimer(std::function<void()> callback, std::chrono::nanoseconds dueTime,
                                      std::chrono::nanoseconds period) {
  return queue_->Create(std::move(callback), dueTime, period);
}

ITimerService::TimePoint ManualTimerService::Now() const { return queue_->Now(); }

void ManualTimerService::AdvanceBy(std::chrono::nanoseconds elapsed) {
  std::lock_guard lock(advanceMutex_);
  const TimePoint target = queue_->Now() + std::max(elapsed, std::chrono::nanoseconds::zero());
  while (auto expiry = queue_->PopDue(target)) {
    // The clock moves before the callback runs: for a timer due at 10 ms and repeating every 10
    // ms, AdvanceBy(25 ms) from 0 runs callbacks at 10 and 20, then leaves the clock at 25.
    queue_->SetManualNow(expiry->due);
    queue_->Run(*expiry);
  }
  queue_->SetManualNow(target);
}

std::size_t ManualTimerService::ScheduledTimerCount() const { return queue_->ScheduledCount(); }

}  // namespace kavrik::platform

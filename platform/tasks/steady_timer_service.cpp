#include "platform/tasks/steady_timer_service.h"

#include <utility>

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform {

SteadyTimerService::SteadyTimerService(WorkerPool& callbackPool)
    : pool_(callbackPool),
      queue_(std::make_shared<detail::TimerQueue>(detail::TimerQueue::ClockKind::Steady)) {
  detail::EnsureErrorReportOutlives();
  thread_ = std::thread([this] {
    while (auto expiry = queue_->WaitForDue()) Dispatch(std::move(*expiry));
  });
}

SteadyTimerService::~SteadyTimerService() {
  queue_->Shutdown();
  thread_.join();
}

Timer SteadyTimerService::CreateTimer(std::function<void()> callback, std::chrono::nanoseconds dueTime,
                                      std::chrono::nanoseconds period) {
  return queue_->Create(std::move(callback), dueTime, period);
}

ITimerService::TimePoint SteadyTimerService::Now() const { return std::chrono::steady_clock::now(); }

void SteadyTimerService::Dispatch(detail::TimerQueue::Expiry expiry) {
  pool_.PostOrRun([queue = std::weak_ptr<detail::TimerQueue>(queue_), expiry = std::move(expiry)] {
    if (auto live = queue.lock()) live->Run(expiry);
  });
}

}  // namespace kavrik::platform

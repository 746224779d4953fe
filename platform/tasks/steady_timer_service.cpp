/*
 * One thread takes due expiries from a shared queue and posts each to the worker pool, where it
 * runs through the queue again. Stop shuts the queue down first, so that the thread's loop ends.
 * Only then does it join or detach the thread.
 */
#include "platform/tasks/steady_timer_service.h"

#include <utility>

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform {

SteadyTimerService::SteadyTimerService(WorkerPool& callbackPool)
    : pool_(callbackPool),
      queue_(std::make_shared<detail::TimerQueue>(detail::TimerQueue::ClockKind::Steady)) {
  detail::EnsureErrorReportOutlives();
  // The thread holds the queue and the pool, never the service: it may still be returning from a
  // callback that stopped the service from the timer thread itself.
  thread_ = std::thread([queue = queue_, &pool = pool_] {
    while (auto expiry = queue->WaitForDue()) Dispatch(pool, queue, std::move(*expiry));
  });
}

SteadyTimerService::~SteadyTimerService() { Stop(); }

void SteadyTimerService::Stop() {
  queue_->Shutdown();
  std::thread thread;
  {
    std::lock_guard lock(threadMutex_);
    // Moving the thread out gives it to one Stop call; a later one, such as the destructor's,
    // finds nothing joinable and returns. The join comes after the unlock because a callback on
    // the timer thread may call Stop and need this mutex.
    thread = std::move(thread_);
  }
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

Timer SteadyTimerService::CreateTimer(std::function<void()> callback, std::chrono::nanoseconds dueTime,
                                      std::chrono::nanoseconds period) {
  return queue_->Create(std::move(callback), dueTime, period);
}

ITimerService::TimePoint SteadyTimerService::Now() const { return std::chrono::steady_clock::now(); }

void SteadyTimerService::Dispatch(WorkerPool& pool, const std::shared_ptr<detail::TimerQueue>& queue,
                                  detail::TimerQueue::Expiry expiry) {
  // Work waiting in the pool holds the queue weakly, so it does nothing once the queue is gone.
  pool.PostOrRun([queue = std::weak_ptr<detail::TimerQueue>(queue), expiry = std::move(expiry)] {
    if (auto live = queue.lock()) live->Run(expiry);
  });
}

}  // namespace kavrik::platform

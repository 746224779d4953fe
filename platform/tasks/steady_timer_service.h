// SteadyTimerService: the real timer service. One timer thread waits on steady_clock for the next
// due expiry and hands each callback to a worker pool, so a slow callback delays neither the timer
// thread nor other timers. Callbacks of different timers (and ticks of one slow periodic timer) may
// therefore run at once and in any order on the pool's threads. When the pool no longer accepts
// work, the callback runs on the timer thread itself.
//
// Thread-safe. `callbackPool` must outlive the service. Stop() ends the service: every timer stops
// for good (its pending expiry, already handed to the pool or not, never runs), Change returns
// false from then on, and the timer thread is joined; a callback already running is not waited
// for. From a callback on the timer thread itself it cannot join, and the thread ends once that
// callback returns. Destruction stops.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "platform/tasks/timer_queue.h"
#include "platform/tasks/timer_service.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::platform {

class SteadyTimerService final : public ITimerService {
 public:
  explicit SteadyTimerService(WorkerPool& callbackPool = WorkerPool::Default());
  ~SteadyTimerService() override;
  SteadyTimerService(const SteadyTimerService&) = delete;
  SteadyTimerService& operator=(const SteadyTimerService&) = delete;

  [[nodiscard]] Timer CreateTimer(
      std::function<void()> callback, std::chrono::nanoseconds dueTime,
      std::chrono::nanoseconds period = std::chrono::nanoseconds::zero()) override;
  TimePoint Now() const override;

  void Stop();

 private:
  static void Dispatch(WorkerPool& pool, const std::shared_ptr<detail::TimerQueue>& queue,
                       detail::TimerQueue::Expiry expiry);

  WorkerPool& pool_;
  std::shared_ptr<detail::TimerQueue> queue_;
  std::mutex threadMutex_;
  std::thread thread_;
};

}  // namespace kavrik::platform

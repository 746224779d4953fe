// ManualTimerService: a timer service whose clock only moves when a test says so. Now() starts at
// the clock's epoch. AdvanceBy(elapsed) moves the clock forward and runs, on the calling thread and
// in due order, every expiry due up to the new time, periodic repeats included; while a callback
// runs, Now() is that expiry's due time, so timers it starts or changes count from there. Callbacks
// never run anywhere else.
//
// Thread-safe: timers may be created and changed from any thread; AdvanceBy calls are serialised
// (a callback may itself call AdvanceBy).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/tasks/timer_queue.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::platform {

class ManualTimerService final : public ITimerService {
 public:
  ManualTimerService();
  ~ManualTimerService() override;
  ManualTimerService(const ManualTimerService&) = delete;
  ManualTimerService& operator=(const ManualTimerService&) = delete;

  [[nodiscard]] Timer CreateTimer(
      std::function<void()> callback, std::chrono::nanoseconds dueTime,
      std::chrono::nanoseconds period = std::chrono::nanoseconds::zero()) override;
  TimePoint Now() const override;

  // A negative span counts as zero (which still runs what is due now).
  void AdvanceBy(std::chrono::nanoseconds elapsed);

  // Timers that have a pending expiry.
  std::size_t ScheduledTimerCount() const;

 private:
  std::recursive_mutex advanceMutex_;
  std::shared_ptr<detail::TimerQueue> queue_;
};

}  // namespace kavrik::platform

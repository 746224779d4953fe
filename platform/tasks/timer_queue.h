// TimerQueue: the schedule shared by the timer services. It keeps every live timer with its
// callback, period and pending due time, hands out due expiries in due order (first-created first
// among equal due times), and re-arms periodic timers as they are taken.
//
// Each timer has a generation that Change, Stop and Remove advance; an expiry carries the
// generation it was taken with, and Run skips it unless the timer is still on that generation. So
// an expiry taken but not yet started is dropped by a later Change, Cancel or Dispose.
//
// The clock is either steady_clock (real services: a periodic timer that fell more than a period
// behind skips the missed ticks) or a manual one that only SetManualNow moves (every tick up to the
// new time is handed out, none skipped).
//
// Thread-safe; no callback runs under the queue's lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/tasks/timer_service.h"

namespace kavrik::platform::detail {

class TimerQueue final : public ITimerControl, public std::enable_shared_from_this<TimerQueue> {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Callback = std::function<void()>;

  struct Expiry {
    std::uint64_t id;
    std::uint64_t generation;
    TimePoint due;
    std::shared_ptr<const Callback> callback;
  };

  enum class ClockKind { Steady, Manual };

  // Must be owned by a std::shared_ptr (timers hold it weakly).
  explicit TimerQueue(ClockKind clock);

  TimePoint Now() const;
  // Manual clock only; time never moves backwards.
  void SetManualNow(TimePoint now);

  Timer Create(Callback callback, std::chrono::nanoseconds dueTime, std::chrono::nanoseconds period);
  bool Change(std::uint64_t id, std::chrono::nanoseconds dueTime, std::chrono::nanoseconds period) override;
  void Stop(std::uint64_t id) override;
  void Remove(std::uint64_t id) override;

  // The earliest expiry due at or before `now`, re-arming a periodic timer; none when nothing is due.
  std::optional<Expiry> PopDue(TimePoint now);
  // Blocks until an expiry is due on the steady clock and takes it; none once shut down.
  std::optional<Expiry> WaitForDue();
  // Runs the expiry's callback unless its timer moved on since; reports an escaping exception.
  void Run(const Expiry& expiry) const;

  std::size_t ScheduledCount() const;
  // Wakes WaitForDue for good; every timer stops and no expiry runs any more.
  void Shutdown();

 private:
  using Key = std::tuple<TimePoint, std::uint64_t, std::uint64_t>;  // due, sequence, id

  struct Entry {
    std::shared_ptr<const Callback> callback;
    std::chrono::nanoseconds period{};
    std::uint64_t generation = 0;
    std::optional<Key> key;
  };

  void ScheduleLocked(std::uint64_t id, Entry& entry, std::optional<TimePoint> due);
  std::optional<TimePoint> DueAfterLocked(TimePoint from, std::chrono::nanoseconds span) const;
  TimePoint NowLocked() const;

  const ClockKind clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::set<Key> schedule_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSequence_ = 0;
  TimePoint manualNow_{};
  bool shutDown_ = false;
};

}  // namespace kavrik::platform::detail

/*
 * Keeps timers in two structures under one mutex: a map from id to entry, and an ordered set
 * holding a key for each armed timer. Create, Change, Stop and PopDue arm or disarm through
 * ScheduleLocked, which keeps an entry's own key and the set in step. A consumer takes an expiry
 * with PopDue or WaitForDue and passes it to Run, which compares generations before calling back.
 */
#include "platform/tasks/timer_queue.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform::detail {

namespace {

bool IsRepeating(std::chrono::nanoseconds period) {
  return period > std::chrono::nanoseconds::zero() && period != Timer::Infinite;
}

}  // namespace

TimerQueue::TimerQueue(ClockKind clock) : clock_(clock) {}

TimerQueue::TimePoint TimerQueue::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

TimerQueue::TimePoint TimerQueue::NowLocked() const {
  return clock_ == ClockKind::Steady ? std::chrono::steady_clock::now() : manualNow_;
}

void TimerQueue::SetManualNow(TimePoint now) {
  std::lock_guard lock(mutex_);
  manualNow_ = std::max(manualNow_, now);
}

std::optional<TimerQueue::TimePoint> TimerQueue::DueAfterLocked(TimePoint from,
                                                                std::chrono::nanoseconds span) const {
  if (span == Timer::Infinite) return std::nullopt;
  span = std::max(span, std::chrono::nanoseconds::zero());
  // Compares with the room left on the clock, since computing from + span first could overflow.
  if (span > TimePoint::max() - from) return std::nullopt;  // beyond the clock's range: never
  return from + span;
}

// Removes the old key before storing a new one, so an entry has at most one key in the set. The
// sequence grows with each arming, so equal due times come out in the order they were armed.
void TimerQueue::ScheduleLocked(std::uint64_t id, Entry& entry, std::optional<TimePoint> due) {
  if (entry.key) schedule_.erase(*entry.key);
  entry.key.reset();
  if (!due || shutDown_) return;
  entry.key = Key{*due, nextSequence_++, id};
  schedule_.insert(*entry.key);
  // The new due time may be earlier than the one a waiter sleeps towards, so it has to look at the
  // front again.
  changed_.notify_one();
}

Timer TimerQueue::Create(Callback callback, std::chrono::nanoseconds dueTime,
                         std::chrono::nanoseconds period) {
  if (!callback) throw std::invalid_argument("A timer needs a callback.");
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  Entry& entry = entries_[id];
  entry.callback = std::make_shared<const Callback>(std::move(callback));
  entry.period = period;
  ScheduleLocked(id, entry, DueAfterLocked(NowLocked(), dueTime));
  return Timer(weak_from_this(), id);
}

bool TimerQueue::Change(std::uint64_t id, std::chrono::nanoseconds dueTime, std::chrono::nanoseconds period) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end() || shutDown_) return false;
  // Clearing the key cannot reach an expiry that was already taken; the new generation makes Run
  // skip it.
  ++it->second.generation;
  it->second.period = period;
  ScheduleLocked(id, it->second, DueAfterLocked(NowLocked(), dueTime));
  return true;
}

void TimerQueue::Stop(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  ++it->second.generation;
  ScheduleLocked(id, it->second, std::nullopt);
}

void TimerQueue::Remove(std::uint64_t id) {
  // Locals die in reverse order, so this one must stay declared before the lock. A callback whose
  // captures own a Timer would otherwise re-enter Remove with the mutex held.
  std::shared_ptr<const Callback> released;  // destroyed outside the lock
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second.key) schedule_.erase(*it->second.key);
  released = std::move(it->second.callback);
  entries_.erase(it);
}

std::optional<TimerQueue::Expiry> TimerQueue::PopDue(TimePoint now) {
  std::lock_guard lock(mutex_);
  if (schedule_.empty() || std::get<0>(*schedule_.begin()) > now) return std::nullopt;
  // A copy, because ScheduleLocked below erases this element from the set.
  const auto [due, sequence, id] = *schedule_.begin();
  Entry& entry = entries_.at(id);
  Expiry expiry{id, entry.generation, due, entry.callback};
  std::optional<TimePoint> next;
  if (IsRepeating(entry.period)) {
    // Counts from the due time, not from now, so lateness does not add up. With due 100, period 10
    // and now 104, the next is 110. With now 125, the steady clock moves on to 135, while the
    // manual clock keeps 110 for the next call.
    next = DueAfterLocked(due, entry.period);
    if (next && clock_ == ClockKind::Steady && *next <= now) next = DueAfterLocked(now, entry.period);
  }
  ScheduleLocked(id, entry, next);
  return expiry;
}

std::optional<TimerQueue::Expiry> TimerQueue::WaitForDue() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (shutDown_) return std::nullopt;
    if (schedule_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // Copied because the wait releases the lock, and the front may be erased meanwhile.
    const TimePoint due = std::get<0>(*schedule_.begin());
    if (due > std::chrono::steady_clock::now()) {
      changed_.wait_until(lock, due);
      continue;
    }
    // PopDue takes the same mutex. Another thread may change or take the front in this gap, so an
    // empty result goes round the loop again.
    lock.unlock();
    if (auto expiry = PopDue(std::chrono::steady_clock::now())) return expiry;
    lock.lock();
  }
}

void TimerQueue::Run(const Expiry& expiry) const {
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(expiry.id);
    // The callback runs after the lock is released, so a Change or Remove that comes after this
    // check no longer stops it.
    if (shutDown_ || it == entries_.end() || it->second.generation != expiry.generation) return;
  }
  try {
    (*expiry.callback)();
  } catch (...) {
    ReportUnhandledException("Timer", "Run", std::current_exception());
  }
}

std::size_t TimerQueue::ScheduledCount() const {
  std::lock_guard lock(mutex_);
  return schedule_.size();
}

void TimerQueue::Shutdown() {
  std::unordered_map<std::uint64_t, Entry> released;  // callbacks destroyed outside the lock
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so WaitForDue cannot miss it between its check and its wait.
    shutDown_ = true;
    schedule_.clear();
    released.swap(entries_);
  }
  changed_.notify_all();
}

}  // namespace kavrik::platform::detail

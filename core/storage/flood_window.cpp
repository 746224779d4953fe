/*
 * Keeps a queue of accepted counts and their running sum, so a check need not add up the queue.
 */
#include "core/storage/flood_window.h"

#include "core/util/time_util.h"

namespace kavrik::core {

std::int32_t FloodWindow::Check(std::int32_t count, std::int32_t limit, TimeSpan floodTime) {
  if (floodTime <= TimeSpan::zero() || limit < 1) return 0;
  const DateTime now = TimeUtil::CurrentDateTime();
  const DateTime oldest = now - floodTime;
  std::lock_guard lock(lock_);
  while (!items_.empty() && items_.front().Timestamp < oldest) {
    count_ -= items_.front().Count;
    items_.pop_front();
  }
  // Summed in 64 bits, since two large 32-bit counts could overflow.
  const std::int64_t total = std::int64_t{count_} + count;
  if (total <= limit) {
    items_.push_back(Item{count, now});
    count_ += count;
    return 0;
  }
  // With a limit of 10, 7 held and a count of 5, the window takes 3 and answers 2.
  if (count_ < limit) {
    items_.push_back(Item{limit - count_, now});
    const std::int64_t over = total - limit;
    count_ = limit;
    return static_cast<std::int32_t>(over);
  }
  return static_cast<std::int32_t>(total - limit);
}

std::int32_t FloodWindow::Count() const {
  std::lock_guard lock(lock_);
  return count_;
}

}  // namespace kavrik::core

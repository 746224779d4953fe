// FloodWindow: a sliding window that counts how many items passed within the last `floodTime`,
// so that an owner of a Batcher can refuse or cut what goes over a limit (calls queued, calls
// sent, batches sent).
//
// Check(count, limit, floodTime) first forgets the items older than now minus floodTime, then:
// when the items still held plus `count` stay within `limit`, it takes them all and answers 0;
// otherwise it takes what still fits (nothing when the window is full) and answers how many of
// `count` are over the limit. A floodTime of zero or less, or a limit below 1, switches the window
// off (always 0, nothing held). "Now" is TimeUtil's current time, so a test clock drives it.
//
// Every check is one atomic step under the window's lock; any thread. The window holds one item
// per accepted check and trims from its front only when checked, so a check costs the number of
// expired items.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "core/text/date_time.h"

namespace kavrik::core {

class FloodWindow {
 public:
  struct Item {
    std::int32_t Count;
    DateTime Timestamp;
  };

  FloodWindow() = default;
  FloodWindow(const FloodWindow&) = delete;
  FloodWindow& operator=(const FloodWindow&) = delete;

  // How many of `count` are over `limit` within the last `floodTime`.
  std::int32_t Check(std::int32_t count, std::int32_t limit, TimeSpan floodTime);
  // The sum of the counts the window holds (items already expired included until the next check).
  std::int32_t Count() const;

 private:
  mutable std::mutex lock_;
  std::deque<Item> items_;
  std::int32_t count_ = 0;
};

}  // namespace kavrik::core

/*
 * Reads the clock and converts between instants and time stamps, counting in ticks of 100 ns. An
 * override, when set, replaces the system clock for every reader that goes through
 * CurrentDateTime, CurrentTime included. Conversions to an instant scale their input to ticks and
 * meet in FromTicksSinceEpoch, which does all the clamping.
 */
#include "core/util/time_util.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include "core/result/preconditions.h"

namespace kavrik::core {

namespace {

constexpr double kTicksPerSecond = 1e7;
// A span holds a signed 64-bit tick count.
constexpr long double kMaxSpanTicks = 9223372036854775807.0L;

// The two locks are never held together: CurrentTime takes its clock reading before it locks
// firstReadLock.
struct Clock {
  std::mutex overrideLock;
  std::optional<DateTime> overrideInstant;
  std::mutex firstReadLock;
  std::optional<DateTime> firstRead;
};

Clock& State() {
  static Clock clock;
  return clock;
}

}  // namespace

DateTime TimeUtil::CurrentDateTime() {
  {
    std::lock_guard lock(State().overrideLock);
    if (State().overrideInstant) return *State().overrideInstant;
  }
  // floor rounds toward the past on both sides of the epoch, where a plain duration cast would
  // round toward zero.
  return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

void TimeUtil::SetOverrideDateTimeUtc(std::optional<DateTime> instant) {
  std::lock_guard lock(State().overrideLock);
  State().overrideInstant = instant;
}

std::optional<DateTime> TimeUtil::OverrideDateTimeUtc() {
  std::lock_guard lock(State().overrideLock);
  return State().overrideInstant;
}

double TimeUtil::DateTimeToTimestampDouble(DateTime instant) {
  return static_cast<double>((instant - Epoch).count()) / kTicksPerSecond;
}

std::int64_t TimeUtil::DateTimeToTimestamp(DateTime instant) {
  const double seconds = DateTimeToTimestampDouble(instant);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // Casting an out-of-range double to an integer is undefined, so the range is checked first. The
  // upper bound is exclusive because 2^63 is one more than INT64_MAX.
  if (!Preconditions::True(seconds >= -kLimit && seconds < kLimit, "double timestamp range")) {
    return seconds < 0 ? INT64_MIN : INT64_MAX;
  }
  return static_cast<std::int64_t>(std::trunc(seconds));
}

double TimeUtil::DateTimeToMillisecondsTimestamp(DateTime instant) {
  return static_cast<double>((instant - Epoch).count()) / (kTicksPerSecond / 1000);
}

// NaN fails the first check, like a span too small to hold.
DateTime TimeUtil::FromTicksSinceEpoch(long double ticks) {
  if (!Preconditions::True(ticks >= -kMaxSpanTicks, "timestamp min ms")) return kMinDateTime;
  if (!Preconditions::True(ticks <= kMaxSpanTicks, "timestamp max ms")) return kMaxDateTime;
  // The bounds are compared in floating point, before the cast to an integer, so the cast only
  // sees values that fit. It drops any fraction of a tick.
  const auto maxTicks = static_cast<long double>((kMaxDateTime - Epoch).count());
  const auto minTicks = static_cast<long double>((kMinDateTime - Epoch).count());
  if (!Preconditions::True(ticks <= maxTicks, "timestamp max ticks")) return kMaxDateTime;
  if (!Preconditions::True(ticks >= minTicks, "timestamp min ticks")) return kMinDateTime;
  return Epoch + Ticks{static_cast<std::int64_t>(ticks)};
}

DateTime TimeUtil::TimestampToDateTime(std::int64_t seconds) {
  // The product is floating point, so a huge count of seconds gets clamped instead of overflowing;
  // 3 seconds become 30,000,000 ticks.
  return FromTicksSinceEpoch(static_cast<long double>(seconds) * kTicksPerSecond);
}

DateTime TimeUtil::TimestampToDateTime(double seconds) {
  return FromTicksSinceEpoch(static_cast<long double>(seconds) * kTicksPerSecond);
}

DateTime TimeUtil::MillisecondsTimestampToDateTime(double milliseconds) {
  return FromTicksSinceEpoch(static_cast<long double>(milliseconds) * (kTicksPerSecond / 1000));
}

float TimeUtil::CurrentTime() {
  const DateTime now = CurrentDateTime();
  std::lock_guard lock(State().firstReadLock);
  if (!State().firstRead) State().firstRead = now;
  // Subtracts whole ticks first and narrows to float last, so only the small difference loses
  // precision: 25,000,000 ticks give 2.5.
  return static_cast<float>(static_cast<double>((now - *State().firstRead).count()) / kTicksPerSecond);
}

void TimeUtil::ResetCurrentTime() {
  std::lock_guard lock(State().firstReadLock);
  State().firstRead.reset();
}

}  // namespace kavrik::core

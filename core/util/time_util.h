// TimeUtil: the one clock of the system (UTC), replaceable in tests, and time-stamp conversions.
//
// Every time-stamped component reads the clock through CurrentDateTime(); a test freezes or moves
// it with SetOverrideDateTimeUtc and gives it back with ClearOverrideDateTimeUtc. Time stamps are
// seconds (or milliseconds) since 1970-01-01 00:00:00 UTC. Out-of-range conversions never fail:
// they are reported through Preconditions and clamped to the nearest representable value.
//
// Thread-safe: the override and the first-read instant of CurrentTime have their own locks.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text/date_time.h"

namespace kavrik::core {

class TimeUtil {
 public:
  static constexpr DateTime Epoch = kUnixEpoch;

  static DateTime CurrentDateTime();
  static void SetOverrideDateTimeUtc(std::optional<DateTime> instant);
  static void ClearOverrideDateTimeUtc() { SetOverrideDateTimeUtc(std::nullopt); }
  static std::optional<DateTime> OverrideDateTimeUtc();

  static double DateTimeToTimestampDouble(DateTime instant);
  // Whole seconds, truncated toward zero.
  static std::int64_t DateTimeToTimestamp(DateTime instant);
  static double DateTimeToMillisecondsTimestamp(DateTime instant);

  static DateTime TimestampToDateTime(std::int64_t seconds);
  static DateTime TimestampToDateTime(double seconds);
  static DateTime MillisecondsTimestampToDateTime(double milliseconds);

  static std::int64_t CurrentTimestamp() { return DateTimeToTimestamp(CurrentDateTime()); }
  static double CurrentTimestampDouble() { return DateTimeToTimestampDouble(CurrentDateTime()); }

  // Seconds since the first read (which returns 0), on the clock above.
  static float CurrentTime();
  // Forgets the first-read instant, for tests.
  static void ResetCurrentTime();

 private:
  static DateTime FromTicksSinceEpoch(long double ticks);
};

}  // namespace kavrik::core

/*
 * Computes the seconds left of a timer from its start stamp and length, after replacing unusable
 * arguments with defaults.
 */
#include "app/util/time_utils.h"

#include <cmath>
#include <string_view>

#include "core/logging/log.h"
#include "core/util/time_util.h"

namespace kavrik::app {
namespace {

double OrDefaultWhenNegative(double value, double fallback, std::string_view name) {
  // NaN fails this comparison too and is replaced like a negative value.
  if (value >= 0) return value;
  core::Log<TimeUtils>::Warn(
      "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: {0} ({1}) is negative so set default value ({2}).",
      name, value, fallback);
  return fallback;
}

}  // namespace

double TimeUtils::GetCalculateRemainingTimeWithoutDelay(double expectedTime, std::int64_t receivedTimeStampMs,
                                                        double buffer, double remainingTimeForNegativeTime) {
  const auto now = static_cast<std::int64_t>(
      core::TimeUtil::DateTimeToMillisecondsTimestamp(core::TimeUtil::CurrentDateTime()));
  // A future stamp would make the time left longer than the timer itself; with now in its place,
  // the full expectedTime remains.
  if (receivedTimeStampMs > now) {
    core::Log<TimeUtils>::Warn(
        "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: ReceivedTimeStampMs is bigger than now time so "
        "set "
        "now time value.");
    receivedTimeStampMs = now;
  }
  expectedTime = OrDefaultWhenNegative(expectedTime, 0, "ExpectedTime");
  buffer = OrDefaultWhenNegative(buffer, 0.1, "Buffer");
  remainingTimeForNegativeTime =
      OrDefaultWhenNegative(remainingTimeForNegativeTime, 0.3, "RemainingTimeForNegativeTime");
  // Started 4000 ms ago with 15 s to run and a buffer of 0.1: (-4000 + 15000) / 1000 - 0.1 = 10.9.
  // After 20 s the result is -5.1, and the replacement is returned as it is, without rounding.
  const double remaining =
      (static_cast<double>(receivedTimeStampMs - now) + expectedTime * 1000.0) / 1000.0 - buffer;
  if (remaining < 0) return remainingTimeForNegativeTime;
  return std::nearbyint(remaining * 100.0) / 100.0;
}

}  // namespace kavrik::app

// TimeUtils: the seconds left of a server timer, as the turn timers show them.
//
// The server sends when a timer started (Unix milliseconds) and how long it runs; the time left
// is measured against the one clock (core::TimeUtil). A start stamp in the future and negative
// arguments are logged and replaced, never passed on. Main thread.
#pragma once

#include <cstdint>

namespace kavrik::app {

class TimeUtils {
 public:
  // Seconds left minus `buffer`, rounded to 2 decimals (halves to even); an expired timer gives
  // `remainingTimeForNegativeTime`.
  static double GetCalculateRemainingTimeWithoutDelay(double expectedTime, std::int64_t receivedTimeStampMs,
                                                      double buffer, double remainingTimeForNegativeTime);
};

}  // namespace kavrik::app

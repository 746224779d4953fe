/*
 * Fills a batcher's settings: the default constructor delegates to the full one, which stores the
 * limits unchecked and converts the interval from seconds to TimeSpan units.
 */
#include "core/storage/batcher_settings.h"

#include <chrono>
#include <cmath>

namespace kavrik::core {

namespace {
TimeSpan SecondsToSpan(float seconds) {
  // Widening to double and rounding absorbs float error: 0.7f gives about 6999999.88, which
  // becomes 7000000, where truncation would yield 6999999.
  return TimeSpan(static_cast<TimeSpan::rep>(std::llround(static_cast<double>(seconds) * 10'000'000.0)));
}
}  // namespace

BatcherSettings::BatcherSettings()
    : BatcherSettings(kDefaultMaxQueuedJobs, kDefaultMaxConcurrentBatches, kDefaultMaxBatchSize,
                      kDefaultIntervalSeconds, kDefaultMaxRetries, false) {}

// Only `interval` is transformed; 5.0f is stored as 50000000 units.
BatcherSettings::BatcherSettings(std::int32_t maxQueuedJobs, std::int32_t maxConcurrentBatches,
                                 std::int32_t maxBatchSize, float interval, std::int32_t maxRetries,
                                 bool resetTimerOnNewBatch)
    : maxQueuedJobs_(maxQueuedJobs),
      maxConcurrentBatches_(maxConcurrentBatches),
      maxBatchSize_(maxBatchSize),
      maxRetries_(maxRetries),
      intervalTimeSpan_(SecondsToSpan(interval)),
      resetTimerOnNewBatch_(resetTimerOnNewBatch) {}

}  // namespace kavrik::core

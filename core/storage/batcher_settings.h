// BatcherSettings: the limits and timing of one Batcher, shared by reference between the owner and
// its batcher (a setter called through the batcher changes this object). The setters here do not
// validate; the batcher's own setters do. A BatcherSettings() holds the defaults a batcher uses
// when it is given none. Not synchronised: set it up before the batcher runs.
#pragma once

#include <cstdint>

#include "core/text/date_time.h"

namespace kavrik::core {

class BatcherSettings {
 public:
  static constexpr std::int32_t kDefaultMaxQueuedJobs = 64000;
  static constexpr std::int32_t kDefaultMaxConcurrentBatches = 16;
  static constexpr std::int32_t kDefaultMaxBatchSize = 2000;
  static constexpr std::int32_t kDefaultMaxRetries = 3;
  static constexpr float kDefaultIntervalSeconds = 5.0f;

  BatcherSettings();
  // `interval` is in seconds.
  BatcherSettings(std::int32_t maxQueuedJobs, std::int32_t maxConcurrentBatches, std::int32_t maxBatchSize,
                  float interval, std::int32_t maxRetries, bool resetTimerOnNewBatch);

  std::int32_t MaxQueuedJobs() const { return maxQueuedJobs_; }
  void SetMaxQueuedJobs(std::int32_t value) { maxQueuedJobs_ = value; }
  std::int32_t MaxConcurrentBatches() const { return maxConcurrentBatches_; }
  void SetMaxConcurrentBatches(std::int32_t value) { maxConcurrentBatches_ = value; }
  std::int32_t MaxBatchSize() const { return maxBatchSize_; }
  void SetMaxBatchSize(std::int32_t value) { maxBatchSize_ = value; }
  std::int32_t MaxRetries() const { return maxRetries_; }
  void SetMaxRetries(std::int32_t value) { maxRetries_ = value; }
  TimeSpan IntervalTimeSpan() const { return intervalTimeSpan_; }
  void SetIntervalTimeSpan(TimeSpan value) { intervalTimeSpan_ = value; }
  bool ResetTimerOnNewBatch() const { return resetTimerOnNewBatch_; }
  void SetResetTimerOnNewBatch(bool value) { resetTimerOnNewBatch_ = value; }

 private:
  std::int32_t maxQueuedJobs_;
  std::int32_t maxConcurrentBatches_;
  std::int32_t maxBatchSize_;
  std::int32_t maxRetries_;
  TimeSpan intervalTimeSpan_;
  bool resetTimerOnNewBatch_;
};

}  // namespace kavrik::core

// BatchedTrackSettings: the batching limits of the two track queues and the flood windows of the
// batched track service.
//
// The batcher settings objects are shared with the batchers they are handed to at construction.
// The flood values and LogInvalidTrackCalls are read by the batched service at every use, so they
// are atomics: a setter may run on any thread while track calls are logged on others. A setter that
// changes a value of built (initialized) settings raises SettingsChanged on the setting thread; one
// that keeps the value, or runs on settings that are not initialized, raises nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/storage/batcher_settings.h"
#include "core/text/date_time.h"
#include "platform/common/event.h"

namespace kavrik::kit::track {

class BatchedTrackSettings {
 public:
  class Builder;
  using BatcherSettingsPtr = std::shared_ptr<core::BatcherSettings>;
  using SettingsChangedEvent = platform::Event<const BatchedTrackSettings&>;

  static constexpr std::int32_t kDefaultMaxQueuedJobs = 10000;
  static constexpr std::int32_t kDefaultMaxConcurrentBatches = 1;
  static constexpr std::int32_t kDefaultMaxBatchSize = 1000;
  static constexpr float kDefaultIntervalSeconds = 5.0f;
  static constexpr std::int32_t kDefaultMaxRetries = 5;
  static constexpr std::int32_t kDefaultMaxBatchesSentBeforeFlood = 100;
  static constexpr std::int32_t kDefaultMaxCallsSentBeforeFlood = 50000;
  static constexpr std::int32_t kDefaultMaxCallsQueuedBeforeFlood = 50000;
  static constexpr std::int64_t kDefaultFloodTimeSeconds = 60;

  // Not initialized, every field empty or zero.
  BatchedTrackSettings();
  // Runs a builder over the values and copies what it builds; the object stays not initialized, so
  // it never raises SettingsChanged. Values the builder refuses leave the empty defaults.
  BatchedTrackSettings(BatcherSettingsPtr normalPrioritySettings, BatcherSettingsPtr highPrioritySettings,
                       std::int32_t maxBatchesSentBeforeFlood, std::int32_t maxCallsSentBeforeFlood,
                       std::int32_t maxCallsQueuedBeforeFlood, std::int64_t floodTimeInMilliseconds,
                       bool logInvalidTrackCalls);
  BatchedTrackSettings(const BatchedTrackSettings&) = delete;
  BatchedTrackSettings& operator=(const BatchedTrackSettings&) = delete;

  // A new builder holding the defaults, with two new batcher settings objects, at every call.
  static Builder DefaultBuilder();

  bool IsInitialized() const { return isInitialized_; }

  BatcherSettingsPtr NormalPrioritySettings() const;
  void SetNormalPrioritySettings(BatcherSettingsPtr value);
  BatcherSettingsPtr HighPrioritySettings() const;
  void SetHighPrioritySettings(BatcherSettingsPtr value);
  std::int32_t MaxBatchesSentBeforeFlood() const { return maxBatchesSentBeforeFlood_.load(); }
  void SetMaxBatchesSentBeforeFlood(std::int32_t value) { SetValue(maxBatchesSentBeforeFlood_, value); }
  std::int32_t MaxCallsSentBeforeFlood() const { return maxCallsSentBeforeFlood_.load(); }
  void SetMaxCallsSentBeforeFlood(std::int32_t value) { SetValue(maxCallsSentBeforeFlood_, value); }
  std::int32_t MaxCallsQueuedBeforeFlood() const { return maxCallsQueuedBeforeFlood_.load(); }
  void SetMaxCallsQueuedBeforeFlood(std::int32_t value) { SetValue(maxCallsQueuedBeforeFlood_, value); }
  core::TimeSpan FloodTime() const { return core::TimeSpan(floodTimeTicks_.load()); }
  void SetFloodTime(core::TimeSpan value) { SetValue(floodTimeTicks_, value.count()); }
  // Whole milliseconds of FloodTime, the fraction dropped toward zero.
  std::int64_t FloodTimeInMilliseconds() const;
  void SetFloodTimeInMilliseconds(std::int64_t value);
  bool LogInvalidTrackCalls() const { return logInvalidTrackCalls_.load(); }
  void SetLogInvalidTrackCalls(bool value) { SetValue(logInvalidTrackCalls_, value); }

  SettingsChangedEvent& SettingsChanged() { return settingsChanged_; }

 private:
  friend class Builder;

  void CopyFrom(const Builder& builder);
  void RaiseSettingsChangedEvent();
  template <typename T, typename V>
  void SetValue(std::atomic<T>& field, V value) {
    const T old = field.exchange(static_cast<T>(value));
    if (old != static_cast<T>(value)) RaiseSettingsChangedEvent();
  }
  void SetPointer(BatcherSettingsPtr& field, BatcherSettingsPtr value);

  bool isInitialized_ = false;
  mutable std::mutex pointersLock_;
  BatcherSettingsPtr normalPrioritySettings_;
  BatcherSettingsPtr highPrioritySettings_;
  std::atomic<std::int32_t> maxBatchesSentBeforeFlood_{0};
  std::atomic<std::int32_t> maxCallsSentBeforeFlood_{0};
  std::atomic<std::int32_t> maxCallsQueuedBeforeFlood_{0};
  std::atomic<core::TimeSpan::rep> floodTimeTicks_{0};
  std::atomic<bool> logInvalidTrackCalls_{false};
  SettingsChangedEvent settingsChanged_;
};

// Collects the values of a BatchedTrackSettings; Build checks them. Not synchronised.
class BatchedTrackSettings::Builder {
 public:
  Builder() = default;
  Builder(BatcherSettingsPtr normalPrioritySettings, BatcherSettingsPtr highPrioritySettings,
          std::int32_t maxBatchesSentBeforeFlood, std::int32_t maxCallsSentBeforeFlood,
          std::int32_t maxCallsQueuedBeforeFlood, core::TimeSpan floodTime, bool logInvalidTrackCalls);
  explicit Builder(const BatchedTrackSettings& settings);

  const BatcherSettingsPtr& NormalPrioritySettings() const { return normalPrioritySettings_; }
  Builder& SetNormalPrioritySettings(BatcherSettingsPtr value);
  const BatcherSettingsPtr& HighPrioritySettings() const { return highPrioritySettings_; }
  Builder& SetHighPrioritySettings(BatcherSettingsPtr value);
  std::int32_t MaxBatchesSentBeforeFlood() const { return maxBatchesSentBeforeFlood_; }
  Builder& SetMaxBatchesSentBeforeFlood(std::int32_t value);
  std::int32_t MaxCallsSentBeforeFlood() const { return maxCallsSentBeforeFlood_; }
  Builder& SetMaxCallsSentBeforeFlood(std::int32_t value);
  std::int32_t MaxCallsQueuedBeforeFlood() const { return maxCallsQueuedBeforeFlood_; }
  Builder& SetMaxCallsQueuedBeforeFlood(std::int32_t value);
  core::TimeSpan FloodTime() const { return floodTime_; }
  Builder& SetFloodTime(core::TimeSpan value);
  bool LogInvalidTrackCalls() const { return logInvalidTrackCalls_; }
  Builder& SetLogInvalidTrackCalls(bool value);

  // New initialized settings, or null after logging the first failed check.
  std::shared_ptr<BatchedTrackSettings> Build() const;

 private:
  bool IsValid() const;

  BatcherSettingsPtr normalPrioritySettings_;
  BatcherSettingsPtr highPrioritySettings_;
  std::int32_t maxBatchesSentBeforeFlood_ = 0;
  std::int32_t maxCallsSentBeforeFlood_ = 0;
  std::int32_t maxCallsQueuedBeforeFlood_ = 0;
  core::TimeSpan floodTime_{0};
  bool logInvalidTrackCalls_ = false;
};

}  // namespace kavrik::kit::track

#include "kit/track/batched_track_settings.h"

#include <chrono>
#include <utility>

#include "core/result/preconditions.h"

namespace kavrik::kit::track {

using core::Preconditions;

BatchedTrackSettings::BatchedTrackSettings() = default;

BatchedTrackSettings::BatchedTrackSettings(BatcherSettingsPtr normalPrioritySettings,
                                           BatcherSettingsPtr highPrioritySettings,
                                           std::int32_t maxBatchesSentBeforeFlood,
                                           std::int32_t maxCallsSentBeforeFlood,
                                           std::int32_t maxCallsQueuedBeforeFlood,
                                           std::int64_t floodTimeInMilliseconds, bool logInvalidTrackCalls) {
  const Builder builder(std::move(normalPrioritySettings), std::move(highPrioritySettings),
                        maxBatchesSentBeforeFlood, maxCallsSentBeforeFlood, maxCallsQueuedBeforeFlood,
                        std::chrono::milliseconds(floodTimeInMilliseconds), logInvalidTrackCalls);
  if (builder.Build() != nullptr) CopyFrom(builder);
}

BatchedTrackSettings::Builder BatchedTrackSettings::DefaultBuilder() {
  auto make = [] {
    return std::make_shared<core::BatcherSettings>(kDefaultMaxQueuedJobs, kDefaultMaxConcurrentBatches,
                                                   kDefaultMaxBatchSize, kDefaultIntervalSeconds,
                                                   kDefaultMaxRetries, true);
  };
  return Builder(make(), make(), kDefaultMaxBatchesSentBeforeFlood, kDefaultMaxCallsSentBeforeFlood,
                 kDefaultMaxCallsQueuedBeforeFlood, std::chrono::seconds(kDefaultFloodTimeSeconds), false);
}

BatchedTrackSettings::BatcherSettingsPtr BatchedTrackSettings::NormalPrioritySettings() const {
  std::lock_guard lock(pointersLock_);
  return normalPrioritySettings_;
}

BatchedTrackSettings::BatcherSettingsPtr BatchedTrackSettings::HighPrioritySettings() const {
  std::lock_guard lock(pointersLock_);
  return highPrioritySettings_;
}

void BatchedTrackSettings::SetNormalPrioritySettings(BatcherSettingsPtr value) {
  SetPointer(normalPrioritySettings_, std::move(value));
}

void BatchedTrackSettings::SetHighPrioritySettings(BatcherSettingsPtr value) {
  SetPointer(highPrioritySettings_, std::move(value));
}

void BatchedTrackSettings::SetPointer(BatcherSettingsPtr& field, BatcherSettingsPtr value) {
  bool changed = false;
  {
    std::lock_guard lock(pointersLock_);
    changed = field != value;
    field = std::move(value);
  }
  if (changed) RaiseSettingsChangedEvent();
}

std::int64_t BatchedTrackSettings::FloodTimeInMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(FloodTime()).count();
}

void BatchedTrackSettings::SetFloodTimeInMilliseconds(std::int64_t value) {
  SetFloodTime(std::chrono::duration_cast<core::TimeSpan>(std::chrono::milliseconds(value)));
}

void BatchedTrackSettings::CopyFrom(const Builder& builder) {
  {
    std::lock_guard lock(pointersLock_);
    normalPrioritySettings_ = builder.NormalPrioritySettings();
    highPrioritySettings_ = builder.HighPrioritySettings();
  }
  maxBatchesSentBeforeFlood_ = builder.MaxBatchesSentBeforeFlood();
  maxCallsSentBeforeFlood_ = builder.MaxCallsSentBeforeFlood();
  maxCallsQueuedBeforeFlood_ = builder.MaxCallsQueuedBeforeFlood();
  floodTimeTicks_ = builder.FloodTime().count();
  logInvalidTrackCalls_ = builder.LogInvalidTrackCalls();
}

void BatchedTrackSettings::RaiseSettingsChangedEvent() {
  if (isInitialized_) settingsChanged_.Raise(*this);
}

BatchedTrackSettings::Builder::Builder(BatcherSettingsPtr normalPrioritySettings,
                                       BatcherSettingsPtr highPrioritySettings,
                                       std::int32_t maxBatchesSentBeforeFlood,
                                       std::int32_t maxCallsSentBeforeFlood,
                                       std::int32_t maxCallsQueuedBeforeFlood, core::TimeSpan floodTime,
                                       bool logInvalidTrackCalls)
    : normalPrioritySettings_(std::move(normalPrioritySettings)),
      highPrioritySettings_(std::move(highPrioritySettings)),
      maxBatchesSentBeforeFlood_(maxBatchesSentBeforeFlood),
      maxCallsSentBeforeFlood_(maxCallsSentBeforeFlood),
      maxCallsQueuedBeforeFlood_(maxCallsQueuedBeforeFlood),
      floodTime_(floodTime),
      logInvalidTrackCalls_(logInvalidTrackCalls) {}

BatchedTrackSettings::Builder::Builder(const BatchedTrackSettings& settings)
    : Builder(settings.NormalPrioritySettings(), settings.HighPrioritySettings(),
              settings.MaxBatchesSentBeforeFlood(), settings.MaxCallsSentBeforeFlood(),
              settings.MaxCallsQueuedBeforeFlood(), settings.FloodTime(), settings.LogInvalidTrackCalls()) {}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetNormalPrioritySettings(
    BatcherSettingsPtr value) {
  normalPrioritySettings_ = std::move(value);
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetHighPrioritySettings(
    BatcherSettingsPtr value) {
  highPrioritySettings_ = std::move(value);
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetMaxBatchesSentBeforeFlood(
    std::int32_t value) {
  maxBatchesSentBeforeFlood_ = value;
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetMaxCallsSentBeforeFlood(std::int32_t value) {
  maxCallsSentBeforeFlood_ = value;
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetMaxCallsQueuedBeforeFlood(
    std::int32_t value) {
  maxCallsQueuedBeforeFlood_ = value;
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetFloodTime(core::TimeSpan value) {
  floodTime_ = value;
  return *this;
}

BatchedTrackSettings::Builder& BatchedTrackSettings::Builder::SetLogInvalidTrackCalls(bool value) {
  logInvalidTrackCalls_ = value;
  return *this;
}

bool BatchedTrackSettings::Builder::IsValid() const {
  return Preconditions::NotNull(normalPrioritySettings_, "NormalPrioritySettings") &&
         Preconditions::NotNull(highPrioritySettings_, "HighPrioritySettings") &&
         Preconditions::True(maxBatchesSentBeforeFlood_ >= 0, "MaxBatchesSentBeforeFlood >= 0") &&
         Preconditions::True(maxCallsSentBeforeFlood_ >= 0, "MaxCallsSentBeforeFlood >= 0") &&
         Preconditions::True(maxCallsQueuedBeforeFlood_ >= 0, "MaxCallsQueuedBeforeFlood >= 0") &&
         Preconditions::True(floodTime_.count() >= 0, "FloodTime.TotalSeconds >= 0");
}

std::shared_ptr<BatchedTrackSettings> BatchedTrackSettings::Builder::Build() const {
  if (!IsValid()) return nullptr;
  auto settings = std::make_shared<BatchedTrackSettings>();
  settings->CopyFrom(*this);
  settings->isInitialized_ = true;
  return settings;
}

}  // namespace kavrik::kit::track

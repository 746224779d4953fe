/*
 * Moves tracking settings between their read-only form and an editable builder. A builder starts
 * from defaults or from existing settings, its setters store what they are given and return the
 * builder for chaining, and Build copies the fields into a new object. The one check made here,
 * for a batched builder, waits until Build, so setters may be called in any order.
 */
#include "kit/track/track_settings.h"

#include <utility>

#include "core/result/preconditions.h"

namespace kavrik::kit::track {

// The batched settings are reopened as a new builder, so edits to it leave the source settings
// alone, while the strategy object stays shared. Absent batched settings stay null, and Build then
// gives null unless a batched builder is set first.
TrackSettings::Builder::Builder(const TrackSettings& settings)
    : batchedTrackSettings_(
          settings.BatchedTrackSettings() == nullptr
              ? nullptr
              : std::make_shared<track::BatchedTrackSettings::Builder>(*settings.BatchedTrackSettings())),
      storagePath_(settings.StoragePath()),
      standardPropsStrategy_(settings.StandardPropsStrategy()),
      appVersion_(settings.AppVersion()),
      initializeForServer_(settings.InitializeForServer()),
      trackHeartbeatIntervalSecs_(settings.TrackHeartbeatIntervalSecs()) {}

TrackSettings::Builder& TrackSettings::Builder::SetBatchedTrackSettings(BatchedBuilderPtr value) {
  batchedTrackSettings_ = std::move(value);
  return *this;
}

TrackSettings::Builder& TrackSettings::Builder::SetStoragePath(std::string value) {
  storagePath_ = std::move(value);
  return *this;
}

TrackSettings::Builder& TrackSettings::Builder::SetStandardPropsStrategy(StrategyPtr value) {
  standardPropsStrategy_ = std::move(value);
  return *this;
}

TrackSettings::Builder& TrackSettings::Builder::SetAppVersion(std::string value) {
  appVersion_ = std::move(value);
  return *this;
}

TrackSettings::Builder& TrackSettings::Builder::SetInitializeForServer(bool value) {
  initializeForServer_ = value;
  return *this;
}

TrackSettings::Builder& TrackSettings::Builder::SetTrackHeartbeatIntervalSecs(std::int32_t value) {
  trackHeartbeatIntervalSecs_ = value;
  return *this;
}

std::shared_ptr<TrackSettings> TrackSettings::Builder::Build() const {
  if (!core::Preconditions::NotNull(batchedTrackSettings_, "TrackSettings")) return nullptr;
  // The constructor is private and open to Builder only as a friend, which std::make_shared is
  // not, hence the plain new.
  std::shared_ptr<TrackSettings> settings(new TrackSettings());
  // Only a missing builder stops Build; when the batched builder's own Build gives null, the
  // settings are still returned, holding that null.
  settings->batchedTrackSettings_ = batchedTrackSettings_->Build();
  settings->storagePath_ = storagePath_;
  settings->standardPropsStrategy_ = standardPropsStrategy_;
  settings->appVersion_ = appVersion_;
  settings->initializeForServer_ = initializeForServer_;
  settings->trackHeartbeatIntervalSecs_ = trackHeartbeatIntervalSecs_;
  return settings;
}

}  // namespace kavrik::kit::track

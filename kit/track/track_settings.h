// TrackSettings: how the tracking kit is set up (batching limits, where the queues persist, the
// identity scheme of requests, the application version, server mode and the heartbeat period).
//
// Built once by the track package and only read afterwards, so it may be read from any thread.
// Build never throws: a failed check is logged and gives null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/track/batched_track_settings.h"

namespace kavrik::kit::track {

// The identity scheme of track requests (standard_props_strategy.h); null in the settings lets the
// JSON track service pick its default.
class StandardPropsStrategyBase;

class TrackSettings {
 public:
  class Builder;
  using StrategyPtr = std::shared_ptr<StandardPropsStrategyBase>;

  static constexpr std::int32_t kDefaultTrackHeartbeatIntervalSecs = 60;

  // Null when the batched builder failed.
  const std::shared_ptr<track::BatchedTrackSettings>& BatchedTrackSettings() const {
    return batchedTrackSettings_;
  }
  // Empty means the queues live in memory only.
  const std::string& StoragePath() const { return storagePath_; }
  const StrategyPtr& StandardPropsStrategy() const { return standardPropsStrategy_; }
  const std::string& AppVersion() const { return appVersion_; }
  bool InitializeForServer() const { return initializeForServer_; }
  std::int32_t TrackHeartbeatIntervalSecs() const { return trackHeartbeatIntervalSecs_; }

 private:
  friend class Builder;
  TrackSettings() = default;

  std::shared_ptr<track::BatchedTrackSettings> batchedTrackSettings_;
  std::string storagePath_;
  StrategyPtr standardPropsStrategy_;
  std::string appVersion_;
  bool initializeForServer_ = false;
  std::int32_t trackHeartbeatIntervalSecs_ = 0;
};

class TrackSettings::Builder {
 public:
  using BatchedBuilderPtr = std::shared_ptr<track::BatchedTrackSettings::Builder>;

  // Only the heartbeat period is set; without a batched builder Build gives null.
  Builder() = default;
  explicit Builder(const TrackSettings& settings);

  const BatchedBuilderPtr& BatchedTrackSettings() const { return batchedTrackSettings_; }
  Builder& SetBatchedTrackSettings(BatchedBuilderPtr value);
  const std::string& StoragePath() const { return storagePath_; }
  Builder& SetStoragePath(std::string value);
  const StrategyPtr& StandardPropsStrategy() const { return standardPropsStrategy_; }
  Builder& SetStandardPropsStrategy(StrategyPtr value);
  const std::string& AppVersion() const { return appVersion_; }
  Builder& SetAppVersion(std::string value);
  bool InitializeForServer() const { return initializeForServer_; }
  Builder& SetInitializeForServer(bool value);
  std::int32_t TrackHeartbeatIntervalSecs() const { return trackHeartbeatIntervalSecs_; }
  Builder& SetTrackHeartbeatIntervalSecs(std::int32_t value);

  std::shared_ptr<TrackSettings> Build() const;

 private:
  BatchedBuilderPtr batchedTrackSettings_;
  std::string storagePath_;
  StrategyPtr standardPropsStrategy_;
  std::string appVersion_;
  bool initializeForServer_ = false;
  std::int32_t trackHeartbeatIntervalSecs_ = kDefaultTrackHeartbeatIntervalSecs;
};

}  // namespace kavrik::kit::track

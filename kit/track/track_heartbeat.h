// TrackHeartbeat: once per interval, one count call that tells the tracking backend how many calls
// of each API the client generated since the previous heartbeat. On clients only players whose id
// is a multiple of 1000 send heartbeats (the others' counts are cleared at each tick); a server
// build sends them always. Ten failed normal-priority flushes in a row pause the heartbeat; the
// next successful one resumes it.
//
// Works through its subscriptions (track hooks, the batched service's flush reports, a periodic
// scheduler over the kit's heartbeat). Counting runs on whatever thread generates a call, flush
// reports on the thread that ends a send, ticks on the heartbeat's thread: the statistics are
// guarded by one lock, the failure count is atomic.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/threading/periodic_job_scheduler.h"
#include "core/threading/timer.h"
#include "kit/common/services_common_package.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/track_hooks.h"

namespace kavrik::kit::track {

class TrackHeartbeatSettings {
 public:
  class Builder;
  core::TimeSpan Interval() const { return interval_; }
  bool InitializeForServer() const { return initializeForServer_; }

 private:
  core::TimeSpan interval_{0};
  bool initializeForServer_ = false;
};

class TrackHeartbeatSettings::Builder {
 public:
  // 60 seconds, not a server build.
  Builder() = default;
  explicit Builder(const TrackHeartbeatSettings& settings)
      : interval_(settings.Interval()), initializeForServer_(settings.InitializeForServer()) {}
  core::TimeSpan Interval() const { return interval_; }
  Builder& SetInterval(core::TimeSpan value) {
    interval_ = value;
    return *this;
  }
  bool InitializeForServer() const { return initializeForServer_; }
  Builder& SetInitializeForServer(bool value) {
    initializeForServer_ = value;
    return *this;
  }
  // Null unless Interval > 0 ("Interval > TimeSpan.Zero").
  std::shared_ptr<TrackHeartbeatSettings> Build() const;

 private:
  core::TimeSpan interval_ = std::chrono::seconds(60);
  bool initializeForServer_ = false;
};

class TrackHeartbeatBase {
 public:
  TrackHeartbeatBase() = default;
  TrackHeartbeatBase(const TrackHeartbeatBase&) = delete;
  TrackHeartbeatBase& operator=(const TrackHeartbeatBase&) = delete;
  virtual ~TrackHeartbeatBase() = default;
  void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class TrackHeartbeat final : public TrackHeartbeatBase {
 public:
  static constexpr std::string_view HEARTBEAT_APP_ID = "5005067";
  static constexpr std::int32_t CLIENT_SAMPLE_RATE = 1000;
  static constexpr std::int32_t SERVER_SAMPLE_RATE = 1;
  static constexpr std::int32_t BATCH_FLUSH_FAILURE_HEARTBEAT_PAUSE_COUNT = 10;
  static constexpr std::string_view kClientKingdom = "MobileVDKHeartbeatV1.0";
  static constexpr std::string_view kServerKingdom = "ServerVDKHeartbeatV1.0";
  // The counter of every heartbeat call: the language edition of this tracking kit.
  static constexpr std::string_view kCounter = "cpp";

  // The four services must be set (their names are reported), or the heartbeat stays inert. Null
  // settings mean the built default.
  TrackHeartbeat(std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
                 std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                 std::shared_ptr<TrackHooksBase> trackHooks,
                 std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                 std::shared_ptr<TrackHeartbeatSettings> settings);
  ~TrackHeartbeat() override;

  const std::shared_ptr<TrackHeartbeatSettings>& Settings() const { return settings_; }
  std::int32_t SampleRate() const { return sampleRate_; }
  const std::shared_ptr<core::threading::PeriodicJobSchedulerBase>& JobScheduler() const {
    return jobScheduler_;
  }

  using TrackHeartbeatBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  void Tick();
  void ResetApiStats();
  void OnBatchFlush(const OnBatchFlushEventArgs& args);

  std::mutex statsLock_;
  std::string kingdom_{kClientKingdom};
  std::int32_t sampleRate_ = CLIENT_SAMPLE_RATE;
  std::shared_ptr<core::threading::PeriodicJobSchedulerBase> jobScheduler_;
  std::shared_ptr<BatchedTrackServiceBase> batchedTrackService_;
  std::shared_ptr<TrackHooksBase> trackHooks_;
  std::map<std::int16_t, std::int32_t> trackApiStats_;
  std::shared_ptr<ServicesCommonPackageBase> servicesCommon_;
  std::atomic<std::int64_t> coldAppLoadId_{0};
  std::atomic<bool> hasColdAppLoadId_{false};
  std::int64_t sequenceId_ = 0;
  std::atomic<std::int32_t> consecutiveBatchFlushFailureCount_{0};
  std::atomic<bool> disposed_{false};
  std::shared_ptr<TrackHeartbeatSettings> settings_;
  platform::SubscriptionToken initializedToken_ = 0;
  platform::SubscriptionToken generatedToken_ = 0;
  platform::SubscriptionToken flushToken_ = 0;
};

}  // namespace kavrik::kit::track

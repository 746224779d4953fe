// VTrackService: the game's adapter to the kit's batched track service. Each game event record
// becomes one count (its value always sent, 0 included), the logged-in user's device is
// associated with the user, level-ups go to the analytics service, the terms-of-service screens
// send their view and accept events, and a "ping" count (the build, the device and the analytics
// session) goes out every 300 s.
//
// The ping runs on one scheduler for the life of the adapter: the first StartPingLog starts it
// (its first ping at the next heartbeat tick) and a later login finds it running, so a player who
// signs in twice still pings once per interval. The scheduler stops with the adapter.
//
// Owns no queue: every call goes straight to the batched service, whose results are not awaited.
// Main thread (the heartbeat given ticks there).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/device/device_info_base.h"
#include "core/threading/periodic_job_scheduler.h"
#include "core/threading/timer.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/track/track_package.h"
#include "services/tracking/track_service.h"

namespace kavrik::services::tracking {

class VTrackService final : public ITrackService {
 public:
  static constexpr std::int32_t PingIntervalSeconds = 300;

  VTrackService(std::shared_ptr<kit::track::TrackPackageBase> track,
                std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics,
                std::shared_ptr<core::DeviceInfoBase> deviceInfoBase,
                std::shared_ptr<core::threading::IHeartBeat> heartBeat);
  ~VTrackService() override;
  VTrackService(const VTrackService&) = delete;
  VTrackService& operator=(const VTrackService&) = delete;

  void StartPingLog() override;
  void Track(const app::tracking::AnalyticsEvent& analyticsEvent) override;
  void TrackDevice(const std::string& deviceId, const std::string& adId,
                   const app::tracking::AnalyticsEvent& e) override;
  void LogAssociate(const UserData& userData) override;
  void LogLevel(std::int32_t level) override;
  void LogTosShow() override;
  void LogTosAccept() override;

 private:
  void LogPing();
  void LogTermsOfService(const char* action);
  std::shared_ptr<kit::track::BatchedTrackServiceBase> Batched() const;

  std::shared_ptr<kit::track::TrackPackageBase> track_;
  std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::shared_ptr<core::threading::IHeartBeat> heartBeat_;
  std::unique_ptr<core::threading::PeriodicJobScheduler> pingScheduler_;
};

}  // namespace kavrik::services::tracking

/*
 * Turns game events, logins, level-ups and terms-of-service actions into calls on the kit's
 * batched track service or its analytics service. The public methods look the target service up
 * when called and return quietly when it is absent, so tracking can be called before or without a
 * working kit. StartPingLog adds a periodic job whose ticks come back into LogPing on this object,
 * which is why the destructor stops that job first.
 */
#include "services/tracking/v_track_service.h"

#include <chrono>
#include <utility>

#include "app/reporting/build_info.h"
#include "core/logging/log.h"
#include "kit/common/identifiers.h"
#include "kit/metrics/vtrack/vtrack_records.h"
#include "kit/track/batched_track_service.h"

namespace kavrik::services::tracking {
namespace {

using Log = core::Log<VTrackService>;

// The five ranks are passed by position, so their order here must match the constructor's; swapped
// ranks would still compile if their types agree.
std::shared_ptr<const kit::track::Taxonomy> TaxonomyOf(const app::tracking::AnalyticsEvent& e) {
  return std::make_shared<const kit::track::Taxonomy>(e.Kingdom, e.Phylum, e.Class, e.Family, e.Genus);
}

}  // namespace

VTrackService::VTrackService(std::shared_ptr<kit::track::TrackPackageBase> track,
                             std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics,
                             std::shared_ptr<core::DeviceInfoBase> deviceInfoBase,
                             std::shared_ptr<core::threading::IHeartBeat> heartBeat)
    : track_(std::move(track)),
      analytics_(std::move(analytics)),
      deviceInfo_(std::move(deviceInfoBase)),
      heartBeat_(std::move(heartBeat)) {}

// The scheduler's callback captures this object by raw pointer, so the scheduler is disposed
// before the members that LogPing reads are destroyed.
VTrackService::~VTrackService() {
  if (pingScheduler_) pingScheduler_->Dispose();
}

// Looked up on each call and not stored, so a service that appears later is picked up. The result
// can be null, and the callers test it before use.
std::shared_ptr<kit::track::BatchedTrackServiceBase> VTrackService::Batched() const {
  return track_ ? track_->BatchedService() : nullptr;
}

void VTrackService::Track(const app::tracking::AnalyticsEvent& e) {
  const auto batched = Batched();
  if (!batched) return;
  // Not awaited: an event that fails is the track service's to report.
  (void)batched->LogCount(e.Counter, e.Value, TaxonomyOf(e), e.Attribute, std::nullopt, std::nullopt,
                          std::nullopt, std::nullopt);
}

void VTrackService::TrackDevice(const std::string& deviceId, const std::string& adId,
                                const app::tracking::AnalyticsEvent& e) {
  const auto batched = Batched();
  if (!batched) return;
  // Not awaited: an event that fails is the track service's to report.
  (void)batched->LogAssociate(e.Attribute, deviceId, TaxonomyOf(e), std::nullopt, std::nullopt, adId,
                              std::nullopt, std::nullopt, std::nullopt);
}

void VTrackService::LogAssociate(const UserData& userData) {
  const auto batched = Batched();
  if (!batched || !deviceInfo_) return;
  // The device id is sent twice, as the associated value and in the position where TrackDevice
  // passes the ad id. If the device gives no id, the association still goes out with both empty.
  const std::optional<std::string> device = deviceInfo_->DeviceUniqueIdentifier();
  // Not awaited: an event that fails is the track service's to report.
  (void)batched->LogAssociate(std::string("snuid_device_mapping"), device, nullptr,
                              static_cast<std::int64_t>(userData.Snid), userData.UserId, device, std::nullopt,
                              std::nullopt, kit::Vid(userData.Vid));
}

void VTrackService::LogLevel(std::int32_t level) {
  // Levels of 0 or below are dropped; level 7 reaches the analytics service as the text "7". This
  // path does not use the batched service.
  if (level <= 0 || !analytics_) return;
  if (const auto analytics = analytics_->AnalyticsService()) analytics->OnLevelUp(std::to_string(level));
}

void VTrackService::StartPingLog() {
  // Without this return a second call would replace the running scheduler with a new one, and the
  // interval would start afresh.
  if (pingScheduler_) {
    Log::Debug("[VTrackService]::StartPingLog: the ping is already running");
    return;
  }
  const auto settings = core::threading::PeriodicJobSchedulerSettings::Builder()
                            .SetInterval(std::chrono::seconds(PingIntervalSeconds))
                            .Build();
  pingScheduler_ = std::make_unique<core::threading::PeriodicJobScheduler>(heartBeat_, settings);
  // The subscription is made before Start so that the first update already has its listener.
  pingScheduler_->OnUpdate().Subscribe(
      [this](core::threading::PeriodicJobSchedulerBase*,
             const core::threading::PeriodicJobSchedulerUpdateEventArgs&) { LogPing(); });
  pingScheduler_->Start();
}

void VTrackService::LogPing() {
  const auto batched = Batched();
  if (!batched) return;
  // Device and session are read at each ping, so a session id that changed since the last one is
  // picked up. A missing device service or analytics service leaves its field empty and the ping
  // is still sent.
  std::optional<std::string> device = deviceInfo_ ? deviceInfo_->DeviceUniqueIdentifier() : std::nullopt;
  std::optional<std::string> session;
  if (const auto analytics = analytics_ ? analytics_->AnalyticsService() : nullptr)
    session = analytics->SessionId();
  auto taxonomy = std::make_shared<const kit::track::Taxonomy>(app::reporting::BuildInfo::BuildNumber(),
                                                               std::move(device), std::string(),
                                                               std::move(session), std::nullopt);
  // Not awaited: an event that fails is the track service's to report.
  (void)batched->LogCount(std::string("ping"), 1, taxonomy, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, std::nullopt);
}

// Shared by the view and accept calls, which differ in the action text alone. The record type
// builds the event, so its format is not repeated here.
void VTrackService::LogTermsOfService(const char* action) {
  const auto batched = Batched();
  if (!batched) return;
  kit::metrics::vtrack::VTrackTermsOfServiceAction record;
  record.Action = action;
  // Not awaited: an event that fails is the track service's to report.
  (void)batched->LogEvent(record.ToTrackEvent());
}

void VTrackService::LogTosShow() { LogTermsOfService("view"); }

void VTrackService::LogTosAccept() { LogTermsOfService("accept"); }

}  // namespace kavrik::services::tracking

/*
 * Holds the settings, services and running state that the analytics code reads, and fills the
 * common fields of remote-log builders from them. Construction either stores everything or
 * nothing, so methods that can run on an unfilled object test their pointers first. Device facts
 * are cached at construction, while memory in use is read again for each builder.
 */
#include "kit/metrics/analytics/shared_state.h"

#include "core/result/multi_preconditions.h"
#include "core/util/time_util.h"
#include "kit/metrics/analytics/log_service_base.h"

namespace kavrik::kit::analytics {

SharedState::SharedState(std::shared_ptr<const AnalyticsSettings> settings,
                         std::shared_ptr<track::TrackServiceBase> trackService,
                         std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(trackService, "trackService");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(deviceInfo, "deviceInfo");
  // The four checks have all run by now, so every missing argument is reported in one go. Nothing
  // is stored before this point, so a null Settings also means no services.
  if (!checks.IsSuccessful()) return;
  Settings = std::move(settings);
  TrackService = std::move(trackService);
  Preferences = std::move(preferences);
  deviceInfo_ = std::move(deviceInfo);
  // The flag is a copy, so it can change while the running settings stay const.
  IsOffline = Settings->IsOffline;
  CachedDeviceModel = deviceInfo_->DeviceModel().value_or(std::string());
  CachedClientId = deviceInfo_->ClientId();
  CachedDeviceMemoryMB = deviceInfo_->DeviceMemoryMB();
  CachedCarrierName = deviceInfo_->CarrierName().value_or(std::string());
}

core::DateTime SharedState::UtcNow() {
  // An empty function is replaced by the system clock and kept; a clock set later, by a test for
  // instance, takes over from the next call.
  if (!UtcNowFunction) UtcNowFunction = [] { return core::TimeUtil::CurrentDateTime(); };
  return UtcNowFunction();
}

bool SharedState::CheckStarted(std::string_view methodName) {
  if (!HasStarted) LogError("{0}() has been called before OnAppStarted().", methodName);
  return HasStarted;
}

std::shared_ptr<LogServiceBase> SharedState::LogServiceFacade() const {
  // Null when the object is unfilled or the settings carry no facade, so the caller must test it.
  return Settings ? Settings->LogServiceFacade : nullptr;
}

std::string SharedState::GetCurrentGamePhase(GamePhase phase, std::string_view userData) {
  // The namespace is spelled out because the bare name would find this member and call itself
  // without end.
  return analytics::GetCurrentGamePhase(phase, userData);
}

void SharedState::FillBuilder(LogBuilderBase& builder) const {
  FillBuilder(builder, CurrentGamePhase, CurrentUserData);
}

void SharedState::FillBuilder(LogBuilderBase& builder, GamePhase phase, std::string_view userData) const {
  builder.GamePhase = GetCurrentGamePhase(phase, userData);
  builder.AppVersion = Settings ? Settings->AppVersion : std::string();
  builder.MemoryUsageMB = deviceInfo_ ? deviceInfo_->CurrentMemoryMB() : 0.0;
  builder.SessionId = SessionId.value_or(std::string());
  // The optional fields are always set here, so an unknown device model goes out as an empty
  // string and not as an absent one.
  builder.DeviceModel = CachedDeviceModel;
  builder.ClientId = CachedClientId;
  builder.DeviceMemoryMB = CachedDeviceMemoryMB;
  builder.CarrierName = CachedCarrierName;
}

std::int64_t SharedState::DateTimeToTimestampUtc(core::DateTime dateTimeUtc) {
  // Every DateTime here is a UTC instant, so only the unset value needs its own answer.
  if (dateTimeUtc == ZeroUtcValue) return 0;
  return core::TimeUtil::DateTimeToTimestamp(dateTimeUtc);
}

core::DateTime SharedState::TimestampToDateTimeUtc(std::int64_t timestamp) {
  // Mirrors the rule above: 0 stands for the unset time, so the first second of the epoch reads
  // back as unset.
  return timestamp == 0 ? ZeroUtcValue : core::TimeUtil::TimestampToDateTime(timestamp);
}

}  // namespace kavrik::kit::analytics

/*
 * Checks analytics settings and builds them. A Builder starts either from the required application
 * details or from a copy of existing settings, its fields are then changed freely, and Build tests
 * the values together before copying them into a new object.
 */
#include "kit/metrics/analytics/analytics_settings.h"

#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "kit/metrics/analytics/demographic.h"

namespace kavrik::kit::analytics {

std::string ToString(Environment environment) {
  switch (environment) {
    case Environment::Development: return "Development";
    case Environment::Sandbox: return "Sandbox";
    case Environment::Production: return "Production";
  }
  // Reached by a number cast to Environment that matches no enumerator; it is written as that
  // number, so 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(environment));
}

AnalyticsSettings::Builder::Builder(const std::string& appId, const std::string& appVersion,
                                    const std::shared_ptr<core::DeviceInfoBase>& deviceInfo) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(appId, "appId");
  checks.NotNullOrEmpty(appVersion, "appVersion");
  checks.NotNull(deviceInfo, "deviceInfo");
  AppId = appId;
  AppVersion = appVersion;
  Demographic = std::make_shared<analytics::Demographic>(deviceInfo);
}

AnalyticsSettings::Builder::Builder(const std::string& appId, const std::string& appVersion)
    : Builder(appId, appVersion, core::DeviceInfo::Instance()) {}

AnalyticsSettings::Builder::Builder(const AnalyticsSettings& settings) : AnalyticsSettingsFields(settings) {}

std::shared_ptr<AnalyticsSettings> AnalyticsSettings::Builder::Build() const {
  // The checks are gathered before the decision, so one call can report several broken rules at
  // once.
  core::MultiPreconditions checks;
  checks.NotNull(Demographic, "Demographic");
  checks.True(ColdStartLoadTime >= 0, "ColdStartLoadTime >= 0");
  checks.True(LowFrameRateInMs >= 0, "LowFrameRateInMs >= 0");
  checks.True(FrameRateLimiterMultiplier > 0, "FrameRateLimiterMultiplier > 0");
  checks.True(MaxFrameTimeStored >= 0, "MaxFrameTimeStored >= 0");
  checks.True(SentRecordedEventLimiterMultiplier >= 0, "SentRecordedEventLimiterMultiplier >= 0");
  checks.True(SentCodeFlowLimiterMultiplier >= 0, "SentCodeFlowLimiterMultiplier >= 0");
  checks.True(RecordedEventTimePowerBase >= 0, "RecordedEventTimePowerBase >= 0");
  checks.True(TelemetryHeartBeatPeriod > TimeSpan::zero(), "TelemetryHeartBeatPeriod > TimeSpan.Zero");
  if (!checks.IsSuccessful()) return nullptr;
  // The constructor is private and out of reach for std::make_shared, hence the plain new. The
  // shared base part of the builder is copied: later changes to the builder's fields leave the
  // result alone, though both still point to the same Demographic and LogServiceFacade.
  return std::shared_ptr<AnalyticsSettings>(new AnalyticsSettings(*this));
}

}  // namespace kavrik::kit::analytics

// AnalyticsSettings: what the analytics service, its telemetry and its frame-time figures are
// tuned by. Made by AnalyticsSettings::Builder (the same fields, public and writable, with the
// defaults below) and immutable once built: it is handed out as a pointer to const. Build checks
// the values that would break the service and answers nothing when one fails.
//
// Values; any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/device/device_info_base.h"
#include "core/text/date_time.h"

namespace kavrik::kit::analytics {

class LogServiceBase;
class Demographic;

// Sent as its name in device-identifier reports.
enum class Environment : std::int32_t { Development = 0, Sandbox = 1, Production = 2 };

std::string ToString(Environment environment);

struct AnalyticsSettingsFields {
  using TimeSpan = core::TimeSpan;

  std::string AppId;
  std::string AppVersion;
  bool IsOffline = false;
  analytics::Environment Environment = analytics::Environment::Development;
  std::int32_t ColdStartLoadTime = 0;  // seconds already spent loading before the service started
  bool TrackNonCritical = true;        // the sampler's default answer
  bool WasAlreadyInstalled = false;    // the install is then never reported
  // When set, load times, frame-time figures, crashes and telemetry figures go to the remote log.
  std::shared_ptr<LogServiceBase> LogServiceFacade;
  bool LogServiceAnalyticsRequired = true;
  std::shared_ptr<analytics::Demographic> Demographic;
  TimeSpan NewSessionAfterInactivityTimeSpan = std::chrono::minutes(15);
  TimeSpan AutoSaveEndSessionAfterTimeSpan = std::chrono::minutes(1);
  TimeSpan BetweenLanguageLogTimeSpan = std::chrono::hours(24 * 7);
  TimeSpan BetweenDemographicLogTimeSpan = std::chrono::hours(24 * 7);
  TimeSpan BetweenNotificationLogTimeSpan = std::chrono::hours(24 * 7);
  TimeSpan BetweenVisitLogTimeSpan = std::chrono::hours(12);
  float LowFrameRateInMs = 66.666664f;  // one frame at 15 frames per second
  float FrameRateLimiterMultiplier = 2.0f;
  TimeSpan SendFpsToBackendForHighFrameRatesTimeSpan = std::chrono::seconds(60);
  TimeSpan SendFpsToBackendForLowFrameRatesTimeSpan = std::chrono::seconds(15);
  std::int32_t MaxFrameTimeStored = 250;  // 1 ms buckets; 0 turns frame-time tracking off
  TimeSpan DiscardRecordedEventTimeSpan = std::chrono::minutes(5);
  TimeSpan MissingCodeFlowTimeSpan = std::chrono::minutes(5);
  TimeSpan SendRecordedEventEveryTimeSpan = std::chrono::seconds(60);
  float SentRecordedEventLimiterMultiplier = 2.0f;
  TimeSpan SendCodeFlowEveryTimeSpan = std::chrono::seconds(60);
  float SentCodeFlowLimiterMultiplier = 2.0f;
  TimeSpan MaxRecordedEventTime = std::chrono::hours(1);
  double RecordedEventTimePowerBase = 1.5;
  std::int32_t TelemetryCodeFlowLimit = 500;
  std::int32_t TelemetryRecordEventLimit = 500;
  TimeSpan TelemetryHeartBeatPeriod = std::chrono::seconds(1);
};

class AnalyticsSettings : public AnalyticsSettingsFields {
 public:
  class Builder;

 private:
  explicit AnalyticsSettings(const AnalyticsSettingsFields& fields) : AnalyticsSettingsFields(fields) {}
};

class AnalyticsSettings::Builder : public AnalyticsSettingsFields {
 public:
  // Each missing argument is reported by its name; the defaults are set either way, and the
  // demographic's locale is the device's locale code.
  Builder(const std::string& appId, const std::string& appVersion,
          const std::shared_ptr<core::DeviceInfoBase>& deviceInfo);
  // Over the process-wide device information.
  Builder(const std::string& appId, const std::string& appVersion);
  // A copy of every field of existing settings.
  explicit Builder(const AnalyticsSettings& settings);

  // Nothing when a check fails: "Demographic", "ColdStartLoadTime >= 0", "LowFrameRateInMs >= 0",
  // "FrameRateLimiterMultiplier > 0", "MaxFrameTimeStored >= 0",
  // "SentRecordedEventLimiterMultiplier >= 0", "SentCodeFlowLimiterMultiplier >= 0",
  // "RecordedEventTimePowerBase >= 0", "TelemetryHeartBeatPeriod > TimeSpan.Zero".
  std::shared_ptr<AnalyticsSettings> Build() const;
};

}  // namespace kavrik::kit::analytics

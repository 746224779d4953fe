// SharedState: what the analytics service and its telemetry share in one package: the settings,
// the clock, the track service and preferences, the device facts read once at construction, and
// the running state (offline flag, session id, started flag, current game phase and user data).
//
// The constructor reports each missing argument by its name and then leaves the object unfilled
// (no settings, no services): the package that made it builds nothing over it. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_enums.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "core/storage/preferences_base.h"
#include "core/text/date_time.h"
#include "kit/metrics/analytics/analytics_settings.h"
#include "kit/metrics/analytics/game_phase.h"
#include "kit/track/track_service_base.h"

namespace kavrik::kit::analytics {

struct LogBuilderBase;

class SharedState {
 public:
  using UtcNowFn = std::function<core::DateTime()>;

  SharedState(std::shared_ptr<const AnalyticsSettings> settings,
              std::shared_ptr<track::TrackServiceBase> trackService,
              std::shared_ptr<core::PreferencesBase> preferences,
              std::shared_ptr<core::DeviceInfoBase> deviceInfo);

  // The clock; the system's UTC clock is installed on first use when none was set.
  core::DateTime UtcNow();
  // HasStarted; when false (and errors are logged) "{0}() has been called before OnAppStarted()."
  bool CheckStarted(std::string_view methodName);
  std::shared_ptr<LogServiceBase> LogServiceFacade() const;

  template <typename... A>
  void LogError(std::string_view text, const A&... args) const {
    if (EnableLoggerError) core::Log<SharedState>::Error(text, args...);
  }

  // The phase's name, or name "-" user data.
  static std::string GetCurrentGamePhase(GamePhase phase, std::string_view userData);
  // The base fields of a remote-log builder: phase text, app version, current and device memory,
  // session id, device model, client id and carrier. The one-argument form uses the current phase
  // and user data.
  void FillBuilder(LogBuilderBase& builder) const;
  void FillBuilder(LogBuilderBase& builder, GamePhase phase, std::string_view userData) const;

  void SetCurrentUserData(const std::optional<std::string>& userData) {
    CurrentUserData = userData.value_or("");
  }

  // Whole seconds since the epoch; 0 for the zero (unset) time, and back.
  static std::int64_t DateTimeToTimestampUtc(core::DateTime dateTimeUtc);
  static core::DateTime TimestampToDateTimeUtc(std::int64_t timestamp);
  static constexpr core::DateTime ZeroUtcValue{};

  void Dispose() { disposed_ = true; }
  bool IsDisposed() const { return disposed_; }

  bool EnableLoggerError = true;
  std::shared_ptr<const AnalyticsSettings> Settings;
  UtcNowFn UtcNowFunction;
  std::shared_ptr<track::TrackServiceBase> TrackService;
  std::shared_ptr<core::PreferencesBase> Preferences;
  std::string CachedDeviceModel;
  core::ClientId CachedClientId = core::ClientId::Unknown;
  double CachedDeviceMemoryMB = 0.0;
  std::string CachedCarrierName;
  bool IsOffline = false;
  std::optional<std::string> SessionId;
  bool HasStarted = false;
  GamePhase CurrentGamePhase = GamePhase::InGame;
  std::string CurrentUserData;

 private:
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  bool disposed_ = false;
};

}  // namespace kavrik::kit::analytics

// TrackAppTransparencyProvider: remembers when the app first started on this install and takes
// the iOS transparency and attribution calls, which on this platform only trace.
//
// The install time is read at construction, or stored there once (Unix seconds under
// PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS) and never replaced afterwards. The provider refuses
// initializeForServer set to true ("initializeForServer") and a null prefs ("prefs"): it then
// keeps no preferences and records no install time. Nothing is ever sent.
//
// Any thread after construction (the provider then holds no mutable state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "kit/track/track_providers.h"

namespace kavrik::kit::track {

class TrackAppTransparencyProvider final : public TrackAppTransparencyProviderBase {
 public:
  static constexpr std::string_view PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS =
      "Varlo_VDK_Services_Track_install_app_load_timestamp_seconds";

  // The process-wide device information.
  TrackAppTransparencyProvider(std::shared_ptr<core::PreferencesBase> prefs, bool initializeForServer);
  TrackAppTransparencyProvider(std::shared_ptr<core::PreferencesBase> prefs,
                               std::shared_ptr<core::DeviceInfoBase> deviceInfo, bool initializeForServer);

  // Reads the stored install time, or stores the current time as it; logs and keeps 0 on failure.
  void InitializeAppTransparency();
  // Without the platform's consent dialogue the status is always "notDetermined".
  std::string GetAuthStatus() const { return "notDetermined"; }
  // Unix seconds of the first start on this install; 0 when none could be recorded.
  std::int64_t FirstColdStartInstallTimestampInSecondsSinceEpoch() const {
    return firstColdStartInstallTimestampInSecondsSinceEpoch_;
  }

  void LogConversionValue(TrackServiceBase& service, std::int32_t value) override;
  void LogIosAppTrackingTransparencyConsent(TrackServiceBase& service,
                                            const std::optional<std::string>& attAuthStatus,
                                            const std::optional<std::string>& attSurface) override;
  void LogIosAppTrackingTransparencyConsent(TrackServiceBase& service,
                                            const std::optional<std::string>& attSurface) override;
  void LogIosAdNetworkAttributionRegistration(TrackServiceBase& service) override;
  void LogWindowsAdTracking(TrackServiceBase& service) override;

 private:
  std::shared_ptr<core::PreferencesBase> prefs_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::int64_t firstColdStartInstallTimestampInSecondsSinceEpoch_ = 0;
};

}  // namespace kavrik::kit::track

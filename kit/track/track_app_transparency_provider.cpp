/*
 * Settles one install time in the preferences during construction and turns the transparency and
 * attribution calls into trace lines. The constructor takes the preferences only when its checks
 * pass, then runs InitializeAppTransparency, which reads the stored time or writes the current
 * one. The tracking methods use none of that state, so they behave the same on a provider whose
 * checks failed.
 */
#include "kit/track/track_app_transparency_provider.h"

#include <stdexcept>
#include <utility>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/util/time_util.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<TrackAppTransparencyProvider>;

std::string OrNull(const std::optional<std::string>& text) { return text.value_or("null"); }

}  // namespace

TrackAppTransparencyProvider::TrackAppTransparencyProvider(std::shared_ptr<core::PreferencesBase> prefs,
                                                           bool initializeForServer)
    : TrackAppTransparencyProvider(std::move(prefs), core::DeviceInfo::Instance(), initializeForServer) {}

TrackAppTransparencyProvider::TrackAppTransparencyProvider(std::shared_ptr<core::PreferencesBase> prefs,
                                                           std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                                                           bool initializeForServer)
    : deviceInfo_(std::move(deviceInfo)) {
  core::MultiPreconditions checks;
  checks.False(initializeForServer, "initializeForServer");
  checks.NotNull(prefs, "prefs");
  // deviceInfo_ was already taken in the initializer list, so a refused provider still holds it
  // while prefs_ stays null.
  if (!checks.IsSuccessful()) return;
  prefs_ = std::move(prefs);
  // Must follow the move into prefs_, which this step reads.
  InitializeAppTransparency();
}

void TrackAppTransparencyProvider::InitializeAppTransparency() {
  try {
    // Thrown inside the try, so calling this on a refused provider ends in the log line below and
    // leaves the time at 0.
    if (!prefs_) throw std::logic_error("the provider has no preferences");
    const std::int64_t now = core::TimeUtil::CurrentTimestamp();
    if (prefs_->HasKey(PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS)) {
      firstColdStartInstallTimestampInSecondsSinceEpoch_ =
          prefs_->GetLong(PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS, now);
      // Returning here keeps a later start from overwriting the recorded time.
      return;
    }
    prefs_->SetLong(PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS, now);
    prefs_->Save();
    // Set only after Save has returned, so a store that throws during construction leaves 0 rather
    // than a time that may not have been kept.
    firstColdStartInstallTimestampInSecondsSinceEpoch_ = now;
  } catch (...) {
    Log::Error(std::current_exception(), "InitializeAppTransparency() failed");
  }
}

void TrackAppTransparencyProvider::LogConversionValue(TrackServiceBase&, std::int32_t) {
  Log::Trace("BTS LogConversionValue called");
}

void TrackAppTransparencyProvider::LogIosAppTrackingTransparencyConsent(
    TrackServiceBase&, const std::optional<std::string>& attAuthStatus,
    const std::optional<std::string>& attSurface) {
  Log::Trace("LogIosAppTrackingTransparencyConsent({0}, {1}) called", OrNull(attAuthStatus),
             OrNull(attSurface));
}

void TrackAppTransparencyProvider::LogIosAppTrackingTransparencyConsent(
    TrackServiceBase&, const std::optional<std::string>& attSurface) {
  Log::Trace("LogIosAppTrackingTransparencyConsent({0}) called", OrNull(attSurface));
}

void TrackAppTransparencyProvider::LogIosAdNetworkAttributionRegistration(TrackServiceBase&) {
  Log::Trace("LogIosAdNetworkAttributionRegistration called");
}

void TrackAppTransparencyProvider::LogWindowsAdTracking(TrackServiceBase&) {}

}  // namespace kavrik::kit::track

// The provider interfaces the JSON track service is built with. The app-load-id provider keeps
// the cold and the current app load id of a service; the app-transparency provider remembers the
// first start and takes the iOS transparency calls. Each operation runs on behalf of the given
// service and may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavrik::kit::track {

class TrackServiceBase;

class TrackAppLoadIdProviderBase {
 public:
  virtual ~TrackAppLoadIdProviderBase() = default;
  virtual std::optional<std::int64_t> CurrentAppLoadId(TrackServiceBase& service) = 0;
  virtual std::optional<std::int64_t> ColdAppLoadId(TrackServiceBase& service) = 0;
  virtual std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& service) = 0;
  virtual std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& service) = 0;
  virtual std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& service,
                                                          const std::optional<std::string>& action,
                                                          bool analyticsTriggered) = 0;
  virtual std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& service,
                                                       const std::optional<std::string>& action,
                                                       bool analyticsTriggered) = 0;
};

// Kept by the JSON track service for the services built over it; the service itself calls none of
// its operations.
class TrackAppTransparencyProviderBase {
 public:
  virtual ~TrackAppTransparencyProviderBase() = default;
  virtual void LogConversionValue(TrackServiceBase& service, std::int32_t value) = 0;
  virtual void LogIosAppTrackingTransparencyConsent(TrackServiceBase& service,
                                                    const std::optional<std::string>& attAuthStatus,
                                                    const std::optional<std::string>& attSurface) = 0;
  virtual void LogIosAppTrackingTransparencyConsent(TrackServiceBase& service,
                                                    const std::optional<std::string>& attSurface) = 0;
  virtual void LogIosAdNetworkAttributionRegistration(TrackServiceBase& service) = 0;
  virtual void LogWindowsAdTracking(TrackServiceBase& service) = 0;
};

}  // namespace kavrik::kit::track

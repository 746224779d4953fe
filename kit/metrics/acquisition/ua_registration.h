// The user-acquisition units of the kit's container.
//
// VdkDependencyMetricsUserAcquisition builds the tracker (settings from the kit's app version, the
// container's preferences, adapters, track facade and strategies), the container package, the
// facade over the kit's track service and, unless the application's AppsFlyerSettings switch it
// off, the AppsFlyer strategy over the container's wrapper (AppsFlyerWrapper unless the
// application registers its own). The lifecycle's pause and resume reach the tracker; the service
// client's first Ready starts its session (later Ready events start nothing). The application
// supplies the AppsFlyerSettings.
//
// VdkDependencyMetricsUserAcquisitionAnalytics reports the analytics hooks' level ups, first-time
// experience and tutorial completions, game actions (as custom events with key0, key1 ...) and
// logins. VdkDependencyMetricsUserAcquisitionVTrack ties the package to the track unit.
//
// The experiment-service adapters, the account-flow bridge and the purchase bridge live with the
// layers that know those services (kit/vexp users, login, services). Every handler fetches the
// tracker when its event arrives; all are removed when the container is disposed.
//
// Main thread.
#pragma once

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "kit/metrics/analytics/analytics_registration.h"
#include "kit/track/track_registration.h"

namespace kavrik::kit::acquisition {

class VdkDependencyMetricsUserAcquisition final
    : public core::Vdk::Dependency<core::VdkDependencyCorePlatform, core::VdkDependencyCoreUtil,
                                   track::VdkDependencyServicesTrack> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyMetricsUserAcquisitionAnalytics final
    : public core::Vdk::Dependency<analytics::VdkDependencyMetricsAnalytics,
                                   VdkDependencyMetricsUserAcquisition> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyMetricsUserAcquisitionVTrack final
    : public core::Vdk::Dependency<track::VdkDependencyServicesTrack, VdkDependencyMetricsUserAcquisition> {
 public:
  void Init(core::Vdk::Builder& /*builder*/) override {}
};

}  // namespace kavrik::kit::acquisition

// The analytics units of the kit's container.
//
// VdkDependencyMetricsAnalytics registers the settings (the kit's app id and version, the device),
// the container package, the shared state, hooks, sampler, telemetry and the service, each under
// its own type and its base, and two decorators on the service: the service client's first Ready
// tells it the user is authenticated (with the session's network; later Ready events do not
// reach it), and the kit's heartbeat drives its OnHeartBeat. Both are unsubscribed when the
// container disposes the service.
//
// VdkDependencyMetricsAnalyticsServicesLog gives settings without a log-service facade one over
// the kit's remote log (batch limit 500). The graph companion (the telemetry decorator around the
// graph service when the graph settings enable it) is the graph package's own unit,
// graph::VdkDependencyMetricsAnalyticsServicesGraph.
//
// Main thread.
#pragma once

#include <cstdint>

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "kit/common/services_common_registration.h"
#include "kit/remotelog/log_package.h"
#include "kit/track/track_registration.h"

namespace kavrik::kit::analytics {

class VdkDependencyMetricsAnalytics final
    : public core::Vdk::Dependency<core::VdkDependencyCorePlatform, core::VdkDependencyCoreUtil,
                                   VdkDependencyServicesCommon, track::VdkDependencyServicesTrack> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyMetricsAnalyticsServicesLog final
    : public core::Vdk::Dependency<VdkDependencyMetricsAnalytics, remotelog::VdkDependencyServicesLog> {
 public:
  static constexpr std::int32_t kBatchLimit = 500;
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::analytics

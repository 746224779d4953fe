// The game services over the kit: the track adapter the game event tracker sends through, and the
// ad manager with its advertising-id authorisation service.
//
// KavrikDependencyTrackService registers ITrackService as a VTrackService over the container's
// track and analytics packages, the device information and a heartbeat of the thread
// dispatcher (ticking on the main thread).
#pragma once

#include "core/container/vdk.h"
#include "kit/metrics/analytics/analytics_registration.h"

namespace kavrik::client {

class KavrikDependencyTrackService final : public core::Vdk::Dependency<kit::analytics::VdkDependencyMetricsAnalytics> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::client

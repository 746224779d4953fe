#include "client/services_wiring.h"

#include "core/device/device_info_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/track/track_package.h"
#include "services/tracking/v_track_service.h"

namespace kavrik::client {

void KavrikDependencyTrackService::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<services::tracking::ITrackService>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<services::tracking::ITrackService> {
        return std::make_shared<services::tracking::VTrackService>(
            in.Get<kit::track::TrackPackageBase>(), in.Get<kit::analytics::AnalyticsPackageBase>(),
            in.Get<core::DeviceInfoBase>(), in.Get<core::threading::ThreadDispatcherBase>()->GenerateHeartBeat());
      });
}

}  // namespace kavrik::client

#include "kit/track/track_provider_registration.h"

#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"

namespace kavrik::kit::track {

namespace {

using Initializer = core::Vdk::Initializer;

// Ids in the client form, as every build of this client draws them.
constexpr bool kInitializeForServer = false;

}  // namespace

void VdkDependencyServicesTrackProviders::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<TrackHooks>([](Initializer&) { return std::make_shared<TrackHooks>(); });
  builder.SetFactory<TrackHooksBase>(
      [](Initializer& in) { return std::static_pointer_cast<TrackHooksBase>(in.Get<TrackHooks>()); });
  builder.SetFactory<TrackAppLoadIdProviderBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackAppLoadIdProviderBase>(std::make_shared<TrackAppLoadIdProvider>(
        in.Get<core::PreferencesBase>(), in.Get<ServiceClientBase>(), in.Get<TrackHooks>(),
        in.Get<core::DeviceInfoBase>(), in.Get<core::VdkSettings>()->AppVersion(), kInitializeForServer));
  });
  builder.SetFactory<TrackAppTransparencyProviderBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackAppTransparencyProviderBase>(std::make_shared<TrackAppTransparencyProvider>(
        in.Get<core::PreferencesBase>(), in.Get<core::DeviceInfoBase>(), kInitializeForServer));
  });
}

core::DependencyType TrackProvidersPackage() {
  return core::DependencyType::Of<VdkDependencyServicesTrackProviders>();
}

}  // namespace kavrik::kit::track

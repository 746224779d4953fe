// VdkDependencyServicesTrackProviders: the container registration of the tracking kit's hooks and
// its two providers. Needs the services-common, platform and utility registrations; registers,
// each built once: TrackHooks, TrackHooksBase (the same hooks object), TrackAppLoadIdProviderBase
// (a TrackAppLoadIdProvider over the container's preferences, service client, hooks and device
// information, with the kit settings' app version, ids in the client form) and
// TrackAppTransparencyProviderBase (a TrackAppTransparencyProvider over the preferences and the
// device information, which records the install time when it is built).
//
// TrackProvidersPackage names the unit for a provider's package list.
//
// Holds no state; registration and building happen on the main thread.
#pragma once

#include "core/container/dependency.h"
#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "kit/common/services_common_registration.h"

namespace kavrik::kit::track {

class VdkDependencyServicesTrackProviders final
    : public core::Vdk::Dependency<VdkDependencyServicesCommon, core::VdkDependencyCorePlatform,
                                   core::VdkDependencyCoreUtil> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

core::DependencyType TrackProvidersPackage();

}  // namespace kavrik::kit::track

// VdkDependencyServicesTrack: the container registration of the tracking kit. Needs the core
// network, platform and utility registrations and the services-common one; registers, each built
// once at Build: TrackSettings (heartbeat every 60 s, the kit's app version, default batching, the
// device's persistent data path), TrackPackageBase (a TrackContainerPackage), TrackHooks and
// TrackHooksBase (one object), both app-load-id providers, TrackServiceJson, BatchedTrackSettings
// and its builder, the two queue storages (null, after one Info line each, when the storage path
// is empty), ITrackCallPriorityResolver, BatchedTrackServiceBase (a BatchedTrackService),
// TrackServiceBase (the same batched service), TrackHeartbeatSettings and TrackHeartbeatBase.
//
// Holds no state; registration and building happen on the main thread.
#pragma once

#include "core/container/dependency.h"
#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "kit/common/services_common_registration.h"
#include "net/foundation/net_registrations.h"

namespace kavrik::kit::track {

class VdkDependencyServicesTrack final
    : public core::Vdk::Dependency<net::VdkDependencyCoreNet, core::VdkDependencyCorePlatform,
                                   core::VdkDependencyCoreUtil, VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::track

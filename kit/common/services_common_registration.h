// VdkDependencyServicesCommon: the container registration of the kit's common package. Needs the
// core net, platform and utility registrations; registers, each built once on first request:
// VarloServicesEnvironment (Production), ServicesSettings (the kit settings' AppId, the
// container's dispatcher and environment), ServicesCommonPackageBase (a container package over
// the container's client) and ServiceClientBase (a ServiceClient over the container's web client,
// settings and device information). The kit facade may replace the settings factory.
//
// Holds no state; registration and building happen on the main thread.
#pragma once

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "net/foundation/net_registrations.h"

namespace kavrik::kit {

class VdkDependencyServicesCommon final
    : public core::Vdk::Dependency<net::VdkDependencyCoreNet, core::VdkDependencyCorePlatform,
                                   core::VdkDependencyCoreUtil> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit

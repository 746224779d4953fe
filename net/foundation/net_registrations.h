// The networking foundation's registration classes for the container (Vdk).
//
//   VdkDependencyCoreNet        needs CoreUtil and CoreTasks: WebClientBase (WebClientNoOp),
//                               NetSettings (all defaults), NetPackageBase (a NetContainerPackage of
//                               the container's four pieces), NetStatusBase (the active-check
//                               NetStatus) and TransportFactoryBase (TcpTransportFactory).
//   VdkDependencyCoreNetEngine  needs CoreUtil and CoreNet: WebClientBase becomes EngineWebClient.
//
// The classes hold no state. Registration and building happen on the main thread.
#pragma once

#include "core/core_registrations.h"

namespace kavrik::net {

class VdkDependencyCoreNet final
    : public core::Vdk::Dependency<core::VdkDependencyCoreTasks, core::VdkDependencyCoreUtil> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyCoreNetEngine final
    : public core::Vdk::Dependency<core::VdkDependencyCoreUtil, VdkDependencyCoreNet> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::net

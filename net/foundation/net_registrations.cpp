/*
 * Registers one factory per interface; each lambda fetches its parts from the Initializer when it
 * runs, so the order of the SetFactory calls here does not have to follow the dependencies.
 */
#include "net/foundation/net_registrations.h"

#include "net/foundation/engine_web_client.h"
#include "net/foundation/net_package.h"
#include "net/foundation/net_status.h"
#include "net/foundation/web_client_no_op.h"

namespace kavrik::net {

using Initializer = core::Vdk::Initializer;
using core::threading::ThreadDispatcherBase;

void VdkDependencyCoreNet::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<WebClientBase>([](Initializer&) { return std::make_shared<WebClientNoOp>(); });
  builder.SetFactory<NetSettings>([](Initializer&) { return NetSettings::Builder().Build(); });
  // Asks for interfaces only, so the package holds whichever implementations the container ends up
  // with.
  builder.SetFactory<NetPackageBase>([](Initializer& in) {
    return std::make_shared<NetContainerPackage>(in.Get<WebClientBase>(), in.Get<NetSettings>(),
                                                 in.Get<NetStatusBase>(), in.Get<TransportFactoryBase>());
  });
  builder.SetFactory<NetStatusBase>([](Initializer& in) {
    return std::make_shared<NetStatus>(in.Get<WebClientBase>(), in.Get<ThreadDispatcherBase>(),
                                       in.Get<NetSettings>());
  });
  builder.SetFactory<TransportFactoryBase>(
      [](Initializer&) { return std::make_shared<foundation::TcpTransportFactory>(); });
}

void VdkDependencyCoreNetEngine::Init(core::Vdk::Builder& builder) {
  // Replaces the no-op client for every factory that asks for WebClientBase, the status and the
  // package included. This relies on VdkDependencyCoreNet, listed as a dependency, being
  // registered first.
  builder.SetFactory<WebClientBase>([](Initializer& in) {
    return std::make_shared<EngineWebClient>(in.Get<NetSettings>(), in.Get<ThreadDispatcherBase>());
  });
}

}  // namespace kavrik::net

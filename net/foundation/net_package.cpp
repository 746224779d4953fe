/*
 * Fills the two packages: one takes over finished parts or none at all, the other builds what it
 * lacks and disposes the status.
 */
#include "net/foundation/net_package.h"

#include "core/result/multi_preconditions.h"
#include "net/foundation/net_status.h"

namespace kavrik::net {

NetContainerPackage::NetContainerPackage(std::shared_ptr<WebClientBase> webClient,
                                         std::shared_ptr<NetSettings> settings,
                                         std::shared_ptr<NetStatusBase> netStatus,
                                         std::shared_ptr<TransportFactoryBase> transportFactory) {
  core::MultiPreconditions checks;
  checks.NotNull(webClient, "webClient");
  checks.NotNull(settings, "settings");
  checks.NotNull(netStatus, "netStatus");
  checks.NotNull(transportFactory, "transportFactory");
  // Returning before the first move leaves all four members null, so a package is never half
  // filled.
  if (!checks.IsSuccessful()) return;
  webClient_ = std::move(webClient);
  settings_ = std::move(settings);
  netStatus_ = std::move(netStatus);
  transportFactory_ = std::move(transportFactory);
}

// The status is built from the members webClient_ and settings_, since the parameters have been
// moved from by then. Both must therefore stay declared before netStatus_.
NetPackage::NetPackage(std::shared_ptr<WebClientBase> webClient,
                       const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                       std::shared_ptr<NetSettings> settings, std::shared_ptr<NetStatusBase> netStatus)
    : webClient_(std::move(webClient)),
      settings_(std::move(settings)),
      netStatus_(netStatus ? std::move(netStatus)
                           : std::make_shared<net::NetStatus>(webClient_, threadDispatcher, settings_)),
      transportFactory_(std::make_shared<foundation::TcpTransportFactory>()) {}

NetPackage::~NetPackage() { Dispose(true); }

void NetPackage::Dispose(bool disposing) {
  if (disposed_ || !disposing) return;
  disposed_ = true;
  // Applies to a status passed in by the caller as well as to one built here; disposed_ keeps the
  // destructor from repeating it after an explicit Dispose.
  if (netStatus_) netStatus_->Dispose();
}

}  // namespace kavrik::net

// NetPackageBase, NetContainerPackage and NetPackage: the networking foundation handed to the rest
// of the client: web client, settings, network status and transport factory.
//
// NetContainerPackage holds what the container built (all four must be given, else every getter
// gives nullptr) and disposes nothing. NetPackage builds its own status (an active-check NetStatus
// when none is given) and TCP transport factory, and disposes the status once.
// Main thread only; shared by std::shared_ptr.
#pragma once

#include <memory>

#include "core/threading/thread_dispatcher_base.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/net_status_base.h"
#include "net/foundation/tcp_transport.h"
#include "net/foundation/web_client_base.h"

namespace kavrik::net {

using foundation::TransportFactoryBase;

class NetPackageBase {
 public:
  NetPackageBase() = default;
  NetPackageBase(const NetPackageBase&) = delete;
  NetPackageBase& operator=(const NetPackageBase&) = delete;
  virtual ~NetPackageBase() = default;

  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<WebClientBase> WebClient() const = 0;
  virtual std::shared_ptr<NetSettings> Settings() const = 0;
  virtual std::shared_ptr<NetStatusBase> NetStatus() const = 0;
  virtual std::shared_ptr<TransportFactoryBase> TransportFactory() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class NetContainerPackage final : public NetPackageBase {
 public:
  NetContainerPackage(std::shared_ptr<WebClientBase> webClient, std::shared_ptr<NetSettings> settings,
                      std::shared_ptr<NetStatusBase> netStatus,
                      std::shared_ptr<TransportFactoryBase> transportFactory);

  std::shared_ptr<WebClientBase> WebClient() const override { return webClient_; }
  std::shared_ptr<NetSettings> Settings() const override { return settings_; }
  std::shared_ptr<NetStatusBase> NetStatus() const override { return netStatus_; }
  std::shared_ptr<TransportFactoryBase> TransportFactory() const override { return transportFactory_; }

 private:
  std::shared_ptr<WebClientBase> webClient_;
  std::shared_ptr<NetSettings> settings_;
  std::shared_ptr<NetStatusBase> netStatus_;
  std::shared_ptr<TransportFactoryBase> transportFactory_;
};

class NetPackage final : public NetPackageBase {
 public:
  using NetPackageBase::Dispose;

  NetPackage(std::shared_ptr<WebClientBase> webClient,
             const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
             std::shared_ptr<NetSettings> settings, std::shared_ptr<NetStatusBase> netStatus);
  ~NetPackage() override;

  std::shared_ptr<WebClientBase> WebClient() const override { return webClient_; }
  std::shared_ptr<NetSettings> Settings() const override { return settings_; }
  std::shared_ptr<NetStatusBase> NetStatus() const override { return netStatus_; }
  std::shared_ptr<TransportFactoryBase> TransportFactory() const override { return transportFactory_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<WebClientBase> webClient_;
  std::shared_ptr<NetSettings> settings_;
  std::shared_ptr<NetStatusBase> netStatus_;
  std::shared_ptr<TransportFactoryBase> transportFactory_;
  bool disposed_ = false;
};

}  // namespace kavrik::net

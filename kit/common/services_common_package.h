// The common package of the service kit: the one service client and its settings for the whole
// run.
//
// ServicesCommonPackage builds and owns its own ServiceClient (over the net package's web
// client) and disposes it once; after Dispose, Settings and Client answer nullptr.
// ServicesCommonContainerPackage wraps a client the container built and owns nothing. A missing
// argument is a logged failed check and leaves both getters empty. Main thread only.
#pragma once

#include <memory>

#include "core/device/device_info_base.h"
#include "kit/common/service_client_base.h"
#include "kit/common/services_settings.h"
#include "net/foundation/net_package.h"

namespace kavrik::kit {

class ServicesCommonPackageBase {
 public:
  ServicesCommonPackageBase() = default;
  ServicesCommonPackageBase(const ServicesCommonPackageBase&) = delete;
  ServicesCommonPackageBase& operator=(const ServicesCommonPackageBase&) = delete;
  virtual ~ServicesCommonPackageBase() = default;

  virtual std::shared_ptr<const ServicesSettings> Settings() const = 0;
  virtual std::shared_ptr<ServiceClientBase> Client() const = 0;
  void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class ServicesCommonPackage final : public ServicesCommonPackageBase {
 public:
  // Uses the process-wide device information.
  ServicesCommonPackage(const std::shared_ptr<net::NetPackageBase>& net,
                        std::shared_ptr<const ServicesSettings> settings);
  ServicesCommonPackage(const std::shared_ptr<net::NetPackageBase>& net,
                        std::shared_ptr<const ServicesSettings> settings,
                        std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  ~ServicesCommonPackage() override;

  using ServicesCommonPackageBase::Dispose;
  std::shared_ptr<const ServicesSettings> Settings() const override;
  std::shared_ptr<ServiceClientBase> Client() const override;

 protected:
  void Dispose(bool disposing) override;

 private:
  bool disposed_ = false;
  std::shared_ptr<const ServicesSettings> settings_;
  std::shared_ptr<ServiceClientBase> client_;
};

class ServicesCommonContainerPackage final : public ServicesCommonPackageBase {
 public:
  explicit ServicesCommonContainerPackage(std::shared_ptr<ServiceClientBase> client);

  std::shared_ptr<const ServicesSettings> Settings() const override { return settings_; }
  std::shared_ptr<ServiceClientBase> Client() const override { return client_; }

 private:
  std::shared_ptr<ServiceClientBase> client_;
  std::shared_ptr<const ServicesSettings> settings_;
};

}  // namespace kavrik::kit

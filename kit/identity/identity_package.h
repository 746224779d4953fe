// The identity package: the identity service for the whole run.
//
// IdentityPackage builds an IdentityService for production over the common package's client;
// IdentityContainerPackage holds the one the container built. A missing argument is a logged
// failed check and leaves Service empty. VdkDependencyServicesIdentity registers, each built once
// on first request, the ServiceEnvironment (Production), the IdentityServiceBase (over the
// container's client and environment) and the IdentityPackageBase, on top of the common services
// registration. Main thread only.
#pragma once

#include <memory>

#include "core/container/vdk.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/identity/identity_service.h"

namespace kavrik::kit::identity {

class IdentityPackageBase {
 public:
  IdentityPackageBase() = default;
  IdentityPackageBase(const IdentityPackageBase&) = delete;
  IdentityPackageBase& operator=(const IdentityPackageBase&) = delete;
  virtual ~IdentityPackageBase() = default;

  std::shared_ptr<IdentityServiceBase> Service() const { return service_; }
  // Drops the service; Service answers nullptr afterwards.
  void Dispose() { service_.reset(); }

 protected:
  std::shared_ptr<IdentityServiceBase> service_;
};

class IdentityPackage final : public IdentityPackageBase {
 public:
  explicit IdentityPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
};

class IdentityContainerPackage final : public IdentityPackageBase {
 public:
  explicit IdentityContainerPackage(std::shared_ptr<IdentityServiceBase> service);
};

class VdkDependencyServicesIdentity final : public core::Vdk::Dependency<VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::identity

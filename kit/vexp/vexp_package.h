// The experiment package: the experiment service for the whole run.
//
// VexpPackage builds the service over the common package's client; VexpContainerPackage holds the
// one the container built. A missing argument is a logged failed check and leaves Service empty.
// VdkDependencyServicesVexp registers VexpServiceBase and the container package, each built once
// on first request, on top of the common services registration. Main thread only.
#pragma once

#include <memory>

#include "core/container/vdk.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/vexp/vexp_service.h"

namespace kavrik::kit::vexp {

class VexpPackageBase {
 public:
  VexpPackageBase() = default;
  VexpPackageBase(const VexpPackageBase&) = delete;
  VexpPackageBase& operator=(const VexpPackageBase&) = delete;
  virtual ~VexpPackageBase() = default;

  std::shared_ptr<VexpServiceBase> Service() const { return service_; }
  void Dispose() { service_.reset(); }

 protected:
  std::shared_ptr<VexpServiceBase> service_;
};

class VexpPackage final : public VexpPackageBase {
 public:
  explicit VexpPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
};

class VexpContainerPackage final : public VexpPackageBase {
 public:
  explicit VexpContainerPackage(std::shared_ptr<VexpServiceBase> service);
};

class VdkDependencyServicesVexp final : public core::Vdk::Dependency<VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::vexp

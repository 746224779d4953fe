#include "kit/identity/identity_package.h"

#include <utility>

#include "core/result/preconditions.h"

namespace kavrik::kit::identity {

IdentityPackage::IdentityPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
  if (!core::Preconditions::NotNull(servicesCommon, "servicesCommon")) return;
  service_ = std::make_shared<IdentityService>(servicesCommon->Client(), ServiceEnvironment::Production);
}

IdentityContainerPackage::IdentityContainerPackage(std::shared_ptr<IdentityServiceBase> service) {
  if (core::Preconditions::NotNull(service, "service")) service_ = std::move(service);
}

void VdkDependencyServicesIdentity::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.SetFactory<ServiceEnvironment>(
      [](Initializer&) { return std::make_shared<ServiceEnvironment>(ServiceEnvironment::Production); });
  builder.SetFactory<IdentityServiceBase>([](Initializer& in) {
    return std::make_shared<IdentityService>(in.Get<ServiceClientBase>(), *in.Get<ServiceEnvironment>());
  });
  builder.SetFactory<IdentityPackageBase>([](Initializer& in) {
    return std::make_shared<IdentityContainerPackage>(in.Get<IdentityServiceBase>());
  });
}

}  // namespace kavrik::kit::identity

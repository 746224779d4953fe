#include "kit/vexp/vexp_package.h"

#include <utility>

#include "core/result/preconditions.h"

namespace kavrik::kit::vexp {

VexpPackage::VexpPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
  if (!core::Preconditions::NotNull(servicesCommon, "servicesCommon")) return;
  const auto client = servicesCommon->Client();
  if (!core::Preconditions::NotNull(client, "servicesCommon.Client")) return;
  service_ = std::make_shared<VexpService>(client);
}

VexpContainerPackage::VexpContainerPackage(std::shared_ptr<VexpServiceBase> service) {
  if (!core::Preconditions::NotNull(service, "service")) return;
  service_ = std::move(service);
}

void VdkDependencyServicesVexp::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.SetFactory<VexpServiceBase>(
      [](Initializer& in) { return std::make_shared<VexpService>(in.Get<ServiceClientBase>()); });
  builder.SetFactory<VexpPackageBase>(
      [](Initializer& in) { return std::make_shared<VexpContainerPackage>(in.Get<VexpServiceBase>()); });
}

}  // namespace kavrik::kit::vexp

#include "kit/compliance/compliance_package.h"

#include <utility>

#include "core/result/multi_preconditions.h"

namespace kavrik::kit {

CompliancePackage::CompliancePackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                                     std::shared_ptr<core::PreferencesBase> preferences) {
  core::MultiPreconditions checks;
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(preferences, "preferences");
  if (!checks.IsSuccessful()) return;
  const auto client = servicesCommon->Client();
  if (!core::Preconditions::NotNull(client, "servicesCommon.Client")) return;
  service_ = std::make_shared<ComplianceService>(client);
  pinCache_ = std::make_shared<CompliancePinCache>(service_, client, std::move(preferences));
}

ComplianceContainerPackage::ComplianceContainerPackage(std::shared_ptr<ComplianceServiceBase> service,
                                                       std::shared_ptr<CompliancePinCacheBase> pinCache) {
  core::MultiPreconditions checks;
  checks.NotNull(service, "service");
  checks.NotNull(pinCache, "pinCache");
  if (!checks.IsSuccessful()) return;
  service_ = std::move(service);
  pinCache_ = std::move(pinCache);
}

void VdkDependencyServicesCompliance::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.SetFactory<ComplianceServiceBase>(
      [](Initializer& in) { return std::make_shared<ComplianceService>(in.Get<ServiceClientBase>()); });
  builder.SetFactory<CompliancePinCacheBase>([](Initializer& in) {
    return std::make_shared<CompliancePinCache>(in.Get<ComplianceServiceBase>(), in.Get<ServiceClientBase>(),
                                                in.Get<core::PreferencesBase>());
  });
  builder.SetFactory<CompliancePackageBase>([](Initializer& in) {
    return std::make_shared<ComplianceContainerPackage>(in.Get<ComplianceServiceBase>(),
                                                        in.Get<CompliancePinCacheBase>());
  });
}

}  // namespace kavrik::kit

// The compliance package: the compliance service and its PIN cache for the whole run.
//
// CompliancePackage builds both over the common package's client and the kit's preferences;
// ComplianceContainerPackage holds the ones the container built. A missing argument is a logged
// failed check and leaves the getters empty. VdkDependencyServicesCompliance registers the
// service, the cache and the container package, each built once on first request, on top of the
// common services registration. Main thread only.
#pragma once

#include <memory>

#include "core/container/vdk.h"
#include "core/storage/preferences_base.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/compliance/compliance_pin_cache.h"
#include "kit/compliance/compliance_service.h"

namespace kavrik::kit {

class CompliancePackageBase {
 public:
  CompliancePackageBase() = default;
  CompliancePackageBase(const CompliancePackageBase&) = delete;
  CompliancePackageBase& operator=(const CompliancePackageBase&) = delete;
  virtual ~CompliancePackageBase() = default;

  std::shared_ptr<ComplianceServiceBase> Service() const { return service_; }
  std::shared_ptr<CompliancePinCacheBase> PinCache() const { return pinCache_; }
  // Drops the service and the cache; the getters answer nullptr afterwards.
  void Dispose() {
    service_.reset();
    pinCache_.reset();
  }

 protected:
  std::shared_ptr<ComplianceServiceBase> service_;
  std::shared_ptr<CompliancePinCacheBase> pinCache_;
};

class CompliancePackage final : public CompliancePackageBase {
 public:
  CompliancePackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                    std::shared_ptr<core::PreferencesBase> preferences);
};

class ComplianceContainerPackage final : public CompliancePackageBase {
 public:
  ComplianceContainerPackage(std::shared_ptr<ComplianceServiceBase> service,
                             std::shared_ptr<CompliancePinCacheBase> pinCache);
};

class VdkDependencyServicesCompliance final : public core::Vdk::Dependency<VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit

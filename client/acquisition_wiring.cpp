/*
 * Names the kit package that brings in user acquisition, and makes the callback that enables its
 * tracker. The callback holds the provider weakly and does nothing when provider, package or
 * tracker is missing.
 */
#include "client/acquisition_wiring.h"

#include "kit/metrics/acquisition/ua_package.h"

namespace kavrik::client {

std::vector<app::KitPackage> AcquisitionPackages() {
  return {{"user acquisition", core::DependencyType::Of<KavrikDependencyUserAcquisition>()}};
}

std::function<void()> UserAcquisitionEnabler(std::weak_ptr<app::KavrikPackageProvider> provider) {
  return [provider = std::move(provider)] {
    const auto owner = provider.lock();
    if (!owner) return;
    const auto package = owner->Get<kit::acquisition::UserAcquisitionPackageBase>();
    if (const auto tracker = package ? package->Tracker() : nullptr) tracker->Enable();
  };
}

}  // namespace kavrik::client

// The composition root's user-acquisition unit: the kit's acquisition package with its
// experiment-service adapters, its analytics and track links, the account-flow bridge (login) and
// the purchase bridge (services), registered as the provider's "user acquisition" kit package.
// The attribution settings are the provider's; the game's own attribution wrapper, where the build
// registers one later, replaces the package's.
//
// UserAcquisitionEnabler is what the sign-in's post-login steps call to enable the tracker: the
// container's tracker, fetched when the step runs; nothing when the provider is gone.
//
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/startup/package_provider.h"
#include "core/container/vdk.h"
#include "kit/metrics/acquisition/ua_registration.h"
#include "kit/metrics/acquisition/vexp_adapters.h"
#include "login/acquisition/ua_authentication_bridge.h"
#include "services/acquisition/ua_payments_bridge.h"

namespace kavrik::client {

class KavrikDependencyUserAcquisition final
    : public core::Vdk::Dependency<kit::acquisition::VdkDependencyMetricsUserAcquisitionVexp,
                                   kit::acquisition::VdkDependencyMetricsUserAcquisitionAnalytics,
                                   kit::acquisition::VdkDependencyMetricsUserAcquisitionVTrack,
                                   login::acquisition::VdkDependencyMetricsUserAcquisitionAuthentication,
                                   services::acquisition::VdkDependencyMetricsUserAcquisitionPaymentsIap> {
 public:
  void Init(core::Vdk::Builder& /*builder*/) override {}
};

std::vector<app::KitPackage> AcquisitionPackages();

// Enables the container's user-acquisition tracker when called.
std::function<void()> UserAcquisitionEnabler(std::weak_ptr<app::KavrikPackageProvider> provider);

}  // namespace kavrik::client

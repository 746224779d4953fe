// The composition root's payments unit.
//
// KavrikDependencyPaymentsSettings: the purchase library's settings (InAppPurchaseBuildSettings),
// built by the provider's rules for the current environment (the app id, the environment's client
// shared key and payments environment, the build version, the store's public key, the game's retry
// and time-out values and the default simulator store).
//
// KavrikDependencyPaymentsIap: the purchase library's package over those settings, registered as
// the provider's "payments" kit package; the purchaser counts through the track package's batched
// track service.
//
// PaymentsSessionSteps: StartListeningCatalogUpdates, which subscribes to the purchaser's
// CatalogUpdated: a successful update sets the settings' RefreshCatalogDelay to 5 minutes, any
// other status is reported to the crash reporter as "Catalog Update Error".
//
// StartPayments builds the package (and so the purchaser and its store) at app start. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/container/vdk.h"
#include "payments/in_app_purchase_package.h"

namespace kavrik::client {

class KavrikDependencyPaymentsSettings final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyPaymentsIap final
    : public core::Vdk::Dependency<KavrikDependencyPaymentsSettings,
                                   payments::VdkDependencyPaymentsIapMirel> {
 public:
  void Init(core::Vdk::Builder&) override {}
};

void StartPayments(const core::Vdk& vdk);
void StartListeningCatalogUpdates(const core::Vdk& vdk);

}  // namespace kavrik::client

#include "client/payments_wiring.h"

#include <chrono>
#include <memory>

#include "app/reporting/build_info.h"
#include "app/startup/provider_environment.h"
#include "app/startup/provider_settings.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/simulator_store_controller.h"

namespace kavrik::client {

namespace {

class PackageProviderLog {};

payments::Environment PaymentsEnvironment(app::IapEnvironment environment) {
  switch (environment) {
    case app::IapEnvironment::Production: return payments::Environment::Production;
  }
  return payments::Environment::Production;
}

}  // namespace

void KavrikDependencyPaymentsSettings::Init(core::Vdk::Builder& builder) {
  using std::chrono::seconds;
  builder.SetFactory<payments::InAppPurchaseSettings>([](core::Vdk::Initializer& in) {
    const auto values = in.Get<app::EnvironmentValues>();
    core::Log<PackageProviderLog>::Info(
        "[PackageProvider]::InAppPurchaseBuildSettings initializing with App ID: {0}, IAP Environment: {1}",
        values->AppId, app::ToString(values->IapEnvironment));
    payments::InAppPurchaseSettings::Builder settings(*in.Get<core::DeviceInfoBase>());
    settings.VarloAppId = values->AppId;
    settings.ClientSharedKey = values->IapClientSecretKey;
    settings.GameVersion = app::reporting::BuildInfo::Version();
    settings.GooglePublicKey = in.Get<app::ProviderSettings>()->GooglePublicRsaKey;
    settings.Environment = PaymentsEnvironment(values->IapEnvironment);
    settings.TransactionRetryInitialDelay = seconds(3);
    settings.TransactionMaxRetryDelay = seconds(15);
    settings.StoreInitTimeout = seconds(30);
    settings.StoreFetchProductsTimeout = seconds(20);
    settings.CatalogTimeout = seconds(20);
    settings.StoreCatalogTimeout = seconds(20);
    settings.RefreshCatalogDelay = seconds(15);
    settings.TransactionRetryIntervalMultiplier = 1.5;
    settings.SimulatorStoreController = std::make_shared<payments::SimulatorStoreControllerDefault>();
    return std::make_shared<payments::InAppPurchaseSettings>(settings.Build());
  });
}

}  // namespace kavrik::client

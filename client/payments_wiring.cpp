#include "client/payments_wiring.h"

#include <chrono>
#include <memory>

#include "app/reporting/build_info.h"
#include "app/startup/provider_environment.h"
#include "app/startup/provider_settings.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "kit/common/service_client_base.h"
#include "net/foundation/web_client_base.h"
#include "payments/catalog_service.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/service/in_app_purchase_service.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/store_choice.h"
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

void KavrikDependencyPaymentsStore::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<payments::StoreBase>([](core::Vdk::Initializer& in) -> std::shared_ptr<payments::StoreBase> {
    const auto settings = in.Get<payments::InAppPurchaseSettings>();
    const auto service = std::make_shared<payments::InAppPurchaseService>(in.Get<kit::ServiceClientBase>(), settings);
    const auto files = std::make_shared<payments::FileIOService>("");
    const auto repository = std::make_shared<payments::PassthroughDataRepository>(
        files, settings->PassthroughDataRepositoryFileKey().value_or("passthrough_data_repository"),
        std::make_shared<payments::PurchaseRequestLegacySerializer>(
            files, settings->PurchaseRequestsFileName().value_or("purchase_requests.json")));
    const auto catalog = std::make_shared<payments::CatalogService>(
        in.Get<net::WebClientBase>(), settings->CatalogUrl(), settings->CatalogTimeout(), settings->ClientSharedKey(),
        settings);
    return payments::CreateStore(nullptr, service, settings, repository, nullptr, catalog);
  });
}

}  // namespace kavrik::client

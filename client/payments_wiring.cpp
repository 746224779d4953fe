#include "client/payments_wiring.h"

#include <chrono>
#include <memory>

#include "app/reporting/build_info.h"
#include "app/reporting/crash_reporter.h"
#include "app/reporting/logger.h"
#include "app/startup/provider_environment.h"
#include "app/startup/provider_settings.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "core/util/enum_names.h"
#include "kit/common/service_client_base.h"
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

void StartPayments(const core::Vdk& vdk) {
  const auto package = vdk.Get<payments::InAppPurchasePackageBase>();
  const auto purchaser = package ? package->InAppPurchaser() : nullptr;
  if (!purchaser) {
    app::reporting::Logger::Error("[PackageProvider]:: the payments package has no purchaser");
    return;
  }
  const payments::DiagnosticInfo diagnostics = purchaser->GetDiagnosticInfo();
  app::reporting::Logger::Info(
      "[PackageProvider]:: payments package {0} {1} ({2}) started: store {3}, purchaser session {4}",
      payments::PackageInfo::PackageName, payments::PackageInfo::PackageVersion,
      payments::PackageInfo::ReleaseVersion, diagnostics.ActiveStoreName, purchaser->SessionId());
}

void StartListeningCatalogUpdates(const core::Vdk& vdk) {
  const auto package = vdk.Get<payments::InAppPurchasePackageBase>();
  if (!package || !package->InAppPurchaser()) return;
  // None in a build without a crash reporter.
  const auto reporter = vdk.Find<app::reporting::ICrashReporter>();
  app::reporting::Logger::Info(
      "[PackageProvider]::StartListeningCatalogUpdates listening to the purchaser's catalogue");
  const std::weak_ptr<payments::InAppPurchaseSettings> settings = package->Settings();
  package->InAppPurchaser()->CatalogUpdated().Subscribe(
      [settings, reporter](const payments::InAppPurchaserBase&, const payments::CatalogEventArgs& args) {
        if (args.Status() == payments::PurchasableItemsStatus::Successful) {
          if (const auto current = settings.lock())
            current->ChangeRefreshCatalogDelay(std::chrono::minutes(5));
          return;
        }
        if (reporter) reporter->Notify("Catalog Update Error", core::EnumName(args.Status()));
      });
}

}  // namespace kavrik::client

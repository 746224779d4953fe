// What the composition root registers in the provider's container for each server environment:
// the kit's services and identity environments follow the provider's common settings, the
// service and web time-outs are the app's 30 s, the login package's Facebook settings come from
// the build settings, the purchase library's settings carry the provider's values, and its store
// package holds the one purchaser, whose store adapter is made for the settings' store with its plugin.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/startup/provider_environment.h"
#include "app/views/ui_view_factory.h"
#include "client/app_wiring.h"
#include "client/composition.h"
#include "kit/common/services_settings.h"
#include "kit/identity/identity_enums.h"
#include "login/accounts/facebook_channel.h"
#include "login/accounts/migration_flow.h"
#include "login/game/facebook_controller.h"
#include "net/foundation/net_settings.h"
#include "net/rest/environment.h"
#include "payments/in_app_purchase_package.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser.h"
#include "payments/stores/google_play_store.h"
#include "platform/billing/headless_billing_plugins.h"
#include "platform/java/java_host.h"
#include "platform/ui/sorting_layers.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using app::ProviderEnvironment;

// Builds the provider through the composition root without starting a client. Each test that calls
// Build disposes its provider itself; the fixture only resets the environment.
class Registrations : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the types are registered and any provider is built, so that persistent data goes
    // to this test's own folder.
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    RegisterStartUpTypes(reporter_);
  }
  void TearDown() override {
    // The environment is one object for the whole process and Build changes it, so Production is
    // put back for the tests that follow.
    net::rest::AppEnvironment::Instance().SetEnvironment(net::rest::Environment::Production);
  }

  // Makes the provider for one environment. The environment is set first, so that the composition
  // and the provider are made under it. The cast goes by number: both enums must give the same
  // value to the same environment, or a test would silently build another one.
  std::shared_ptr<app::PackageProvider> Build(ProviderEnvironment environment) {
    net::rest::AppEnvironment::Instance().SetEnvironment(static_cast<net::rest::Environment>(environment));
    CompositionOptions options;
    options.crashReporter = reporter_;
    // Held in the fixture, so the composition lives on while the test uses the provider. A further
    // Build drops the fixture's hold on the previous one, which is why the loop over environments
    // disposes each provider first.
    composition_ = std::make_shared<Composition>(std::move(options));
    return composition_->StartUpOptions().makeProvider();
  }

  // Declared first and so destroyed last: the folder outlasts the reporter and the composition.
  core::testing::TempFolder folder_;
  std::shared_ptr<testing::RecordingCrashReporter> reporter_ =
      std::make_shared<testing::RecordingCrashReporter>();
  std::shared_ptr<Composition> composition_;
};

// Every placement's layer exists in the running client (a missing one silently draws on Default),
// and the covers draw above what they cover.
TEST_F(Registrations, EveryViewPlacementsSortingLayerExistsAndTheCoversDrawOnTop) {
  const auto& layers = platform::SortingLayers::Instance();
  for (const app::views::UiViewPlacement& placement : app::views::UiViewPlacements()) {
    // An empty name means the placement asks for no layer of its own, so there is nothing to look
    // up.
    if (placement.sortingLayer.empty()) continue;
    // FindId answers with an empty optional for an unknown name, so a missing layer shows up here
    // with its name.
    EXPECT_TRUE(layers.FindId(placement.sortingLayer).has_value()) << placement.sortingLayer;
  }
  // Goes from the name to the id and from there to the drawing value; the comparisons below are of
  // these values, not of ids.
  const auto value = [&](const char* name) { return layers.ValueOf(layers.NameToId(name)); };
  // The first four checks form a chain, Default < Game < Jackpot < UI < Tutorial. DailyBonus and
  // Transition are compared only with each other, so their place against the chain is not checked.
  EXPECT_LT(value("Default"), value("Game"));
  EXPECT_LT(value("Game"), value("Jackpot"));
  EXPECT_LT(value("Jackpot"), value("UI"));
  EXPECT_LT(value("UI"), value("Tutorial"));
  EXPECT_LT(value("DailyBonus"), value("Transition"));
  // Taken before the repeated registration; layers is a reference, so the size read afterwards is
  // the current one.
  const std::size_t count = layers.Layers().size();
  RegisterSortingLayers();
  EXPECT_EQ(layers.Layers().size(), count) << "a second registration adds nothing";
}

TEST_F(Registrations, TheKitFollowsTheProvidersEnvironment) {
  struct Case {
    ProviderEnvironment environment;
    kit::VarloServicesEnvironment services;
    kit::identity::ServiceEnvironment identity;
  };
  // Three provider environments map onto two of the kit's: Dev and Test both use Staging, and only
  // Production uses Production.
  for (const Case& c : {Case{ProviderEnvironment::Dev, kit::VarloServicesEnvironment::Staging,
                             kit::identity::ServiceEnvironment::Staging},
                        Case{ProviderEnvironment::Test, kit::VarloServicesEnvironment::Staging,
                             kit::identity::ServiceEnvironment::Staging},
                        Case{ProviderEnvironment::Production, kit::VarloServicesEnvironment::Production,
                             kit::identity::ServiceEnvironment::Production}}) {
    SCOPED_TRACE(std::string(app::ToString(c.environment)));
    const auto built = Build(c.environment);
    // An unchecked cast: it relies on the composition making a KavrikPackageProvider. Both
    // pointers share one object, so the single Dispose below is enough.
    const auto provider = std::static_pointer_cast<app::KavrikPackageProvider>(built);
    const auto services = provider->Get<kit::ServicesSettings>();
    EXPECT_EQ(services->VarloServicesEnvironment(), c.services);
    // Compared with the kit's own table of addresses, so this checks which environment was chosen,
    // not how its address is spelt.
    EXPECT_EQ(services->VarloServiceUrl(), kit::ServicesSettings::UrlOf(c.services));
    EXPECT_EQ(services->ServiceTimeoutTimeSpan(), std::chrono::seconds(30));
    // The container holds the enum value behind a pointer, hence the dereference.
    EXPECT_EQ(*provider->Get<kit::identity::ServiceEnvironment>(), c.identity);
    // A setting separate from the service time-out above: both are 30 s, but changing one does not
    // change the other.
    EXPECT_EQ(provider->Get<net::NetSettings>()->DefaultTimeoutTimeSpan(), std::chrono::seconds(30));
    EXPECT_EQ(*services->VarloAppId(), provider->AppId());
    built->Dispose();
  }
}

TEST_F(Registrations, TheLoginAndPaymentsPackagesGetTheBuildsSettings) {
  const auto provider = std::static_pointer_cast<app::KavrikPackageProvider>(Build(ProviderEnvironment::Dev));
  const auto facebook = provider->Get<login::LoginChannelFacebookSettings>();
  EXPECT_EQ(provider->Get<login::LoginChannelFacebookSettings>(), facebook);  // one object for the run
  EXPECT_EQ(facebook->FacebookAppId(), provider->Settings().FacebookAppId);
  // No permissions of the game's own: the channel's defaults.
  EXPECT_EQ(facebook->FacebookPermissions(),
            login::LoginChannelFacebookSettings("any").FacebookPermissions());
  // The settings carry no wrapper of their own; the one in use is found in the container by its
  // base type, as the next check does.
  EXPECT_EQ(facebook->FacebookWrapper(), nullptr);
  // The channel signs in through the game's controller, also in migration's package.
  EXPECT_NE(std::dynamic_pointer_cast<login::FacebookController>(provider->Get<login::FacebookWrapperBase>()),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<login::MigrationFlow>(provider->Get<login::MigrationFlowBase>()),
            nullptr);

  const auto purchases = provider->Get<payments::InAppPurchaseSettings>();
  EXPECT_EQ(purchases->VarloAppId(), provider->AppId());
  // The Dev build takes the Dev key, while the purchase library's environment two lines below is
  // Production even for this provider.
  EXPECT_EQ(purchases->ClientSharedKey(), provider->Settings().ClientSecretIapKeyDev);
  EXPECT_EQ(purchases->GooglePublicKey(), provider->Settings().GooglePublicRsaKey);
  EXPECT_EQ(purchases->Environment(), payments::Environment::Production);
  EXPECT_EQ(purchases->StoreInitTimeout(), std::chrono::seconds(30));
  EXPECT_EQ(purchases->RefreshCatalogDelay(), std::chrono::seconds(15));
  // 1.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(purchases->TransactionRetryIntervalMultiplier(), 1.5);
  EXPECT_NE(purchases->SimulatorStoreController(), nullptr);
  provider->Dispose();
}

TEST_F(Registrations, ThePaymentsPackageHoldsThePurchaserWithTheStoreOfTheSettingsChoice) {
  const auto host = platform::JavaHost::MakeDefault();
  // The host is installed before the provider is built, so it is there when the store adapter is
  // made. The test keeps its own pointer to look into the plugin afterwards.
  platform::JavaRuntime::Set(host);
  const auto provider = std::static_pointer_cast<app::KavrikPackageProvider>(Build(ProviderEnvironment::Dev));
  const auto package = provider->Get<payments::InAppPurchasePackageBase>();
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package, provider->Get<payments::InAppPurchasePackageBase>());  // one package for the run
  // These compare pointers: the package must hold the very objects the container hands out, not
  // equal copies, or the two would keep separate state.
  EXPECT_EQ(package->InAppPurchaser(), provider->Get<payments::InAppPurchaserBase>());
  EXPECT_EQ(package->Settings(), provider->Get<payments::InAppPurchaseSettings>());
  // The store is read through the concrete purchaser, so the cast is asserted before it is used.
  const auto purchaser = std::dynamic_pointer_cast<payments::InAppPurchaser>(package->InAppPurchaser());
  ASSERT_NE(purchaser, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<payments::GooglePlayStore>(purchaser->Store()), nullptr);
  const auto plugin = host->Library<platform::billing::HeadlessBillingPlugins>()->GooglePlay();
  ASSERT_NE(plugin, nullptr);
  // Read from the plugin's side: the key must have travelled from the settings through the store
  // adapter to the plugin, not merely be present in the settings.
  EXPECT_EQ(payments::Text(plugin->PublicKey()),
            provider->Get<payments::InAppPurchaseSettings>()->GooglePublicKey());
  // The provider is disposed while the host is still installed; then the runtime, shared by the
  // process, is cleared for the next test.
  provider->Dispose();
  platform::JavaRuntime::Set(nullptr);
}

}  // namespace
}  // namespace kavrik::client

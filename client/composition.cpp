/*
 * Assembles the client's start-up as a set of callbacks and later takes it apart again.
 * StartUpOptions builds little itself: its makeProvider callback runs MakeProvider, which creates
 * the provider, then fills this object's members and the process-wide service slots from it. The
 * network's seams and the start report read those members when they are called, so they see what
 * MakeProvider stored. ReleaseRegistrations empties the slots and members. The callbacks that need
 * the composition hold it shared, while it holds the provider only weakly.
 */
#include "client/composition.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/popup_services.h"
#include "client/acquisition_wiring.h"
#include "client/app_wiring.h"
#include "client/game_wiring.h"
#include "client/kit_wiring.h"
#include "client/net_wiring.h"
#include "client/payments_wiring.h"
#include "client/popup_wiring.h"
#include "client/services_wiring.h"
#include "game/controllers/game_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/model/game_services.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "login/controllers/lobby_contracts.h"
#include "login/legal/legal_service_provider.h"
#include "meta/controllers/meta_controller_factory.h"
#include "meta/lobby/lobby_seams.h"
#include "net/rest/environment.h"
#include "platform/engine/engine_time.h"
#include "services/deeplink/kavrik_apps_flyer_wrapper.h"

namespace kavrik::client {

// The order follows the dependencies: the options are completed before the provider is made, the
// session is attached once the provider can supply its parts, and the funnel comes before the
// login services that take it. The caller must keep the returned pointer, since this object stores
// only a weak one.
std::shared_ptr<app::KavrikPackageProvider> Composition::MakeProvider() {
  app::KavrikPackageProviderOptions options;
  // Read on every use, so the app id follows the environment the picker stores.
  options.environment = [] {
    return static_cast<app::ProviderEnvironment>(net::rest::AppEnvironment::Instance().Environment());
  };
  options.crashReporter = options_.crashReporter;
  options.settings = options_.settings;
  options.kitPackages = KitPackages();
  options.kitPackages.push_back({"payments", core::DependencyType::Of<KavrikDependencyPaymentsIap>()});
  options.kitPackages.push_back({"ads", core::DependencyType::Of<KavrikDependencyAds>()});
  // The loop keeps the returned vector alive until it ends, so its packages can be moved out
  // instead of copied.
  for (app::KitPackage& package : AcquisitionPackages()) options.kitPackages.push_back(std::move(package));
  options.kitPackages.push_back({"vexp", core::DependencyType::Of<KavrikDependencyExperiments>()});
  options.kitPackages.push_back({"notifications", core::DependencyType::Of<KavrikDependencyNotifications>()});
  options.packages = {core::DependencyType::Of<KavrikDependencyNet>(),
                      core::DependencyType::Of<KavrikDependencyLoginServices>(),
                      core::DependencyType::Of<KavrikDependencyTrackService>(),
                      core::DependencyType::Of<KavrikDependencyGameServices>(),
                      core::DependencyType::Of<KavrikDependencyAttributionWrapper>()};
  for (const core::DependencyType& extra : options_.extraPackages) options.packages.push_back(extra);
  // Made empty and in two steps: the provider needs the session in its options, while the session
  // needs the client, dispatcher and authentication flow that only the finished provider can give.
  // The local pointer is kept because the options are moved away before Attach.
  auto session = std::make_shared<KitSession>();
  options.session = session;
  options.onAppStarted = [](const core::Vdk& vdk) {
    // The remote log is attached first, so that it is in place when payments start.
    AttachRemoteLog(vdk);
    StartPayments(vdk);
  };
  options.sessionSteps = SessionSteps();
  options.sessionSteps.emplace("StartListeningCatalogUpdates", StartListeningCatalogUpdates);
  options.sessionSteps.emplace("InitAdManager", InitAdManager);
  options.sessionSteps.emplace("FetchExperiments", FetchExperiments);
  options.attributionService =
      app::KavrikPackageProvider::AttributionServiceOf<kit::acquisition::AppsFlyerWrapperBase,
                                                       services::deeplink::KavrikAppsFlyerWrapper>();
  options.lastUsedAccount = LastUsedAccount;
  auto provider = std::make_shared<app::KavrikPackageProvider>(std::move(options));
  // Completes the session, before the login services and screens below are built on the provider.
  session->Attach(provider->Get<kit::ServicesCommonPackageBase>()->Client(), provider->ThreadDispatcher(),
                  provider->Get<login::AuthenticationFlowBase>());
  InstallPlayerNameRule(provider->Get<login::AuthenticationFlowBase>());
  // Set before the funnel, which is built from this weak pointer; from here on Provider() and the
  // network's analytics lookup find the provider.
  provider_ = provider;
  funnel_ = std::make_shared<LoginFunnel>(provider_);
  loginServices_ = MakeLoginServices(provider, funnel_);
  // When skipped, loginScreen_ stays empty and Seams() passes null for it. The login services
  // above are made either way.
  if (!options_.withoutLoginScreen) {
    loginScreen_ = MakeLoginScreenServices(provider);
    RegisterLoginScreens(provider, loginServices_, *loginScreen_);
  }
  analyticsManager_ = InstallGameServices(provider);
  InstallPopupServices(provider);
  // These slots are process-wide and outlive this call; ReleaseRegistrations resets the whole
  // GameServices object.
  game::model::GameServices::Instance().adManager = provider->Get<app::ads::IAdManager>();
  game::model::GameServices::Instance().pushNotifications =
      provider->Get<app::notifications::IRemoteNotificationService>();
  InstallDeepLinks(*provider);
  return provider;
}

// Requires the composition to be owned by a shared_ptr already; otherwise shared_from_this throws
// std::bad_weak_ptr.
app::GameInitializerOptions Composition::StartUpOptions() {
  const std::shared_ptr<Composition> self = shared_from_this();
  // Without it no touch of the player ever reaches a button.
  EnsureEventSystem();
  // The seams are read when this function is called, not now: funnel_ is still null here and is
  // set only by MakeProvider. Called before that, or after the provider is gone, it yields null
  // seams instead of failing.
  auto network = std::make_shared<NetworkStartUp>([self] {
    // The kit's analytics service is the socket's analytics seam: it hears the phases of play.
    std::shared_ptr<net::socket::AnalyticsServiceBase> analytics;
    if (const auto provider = self->provider_.lock())
      analytics = provider->Get<kit::analytics::AnalyticsServiceBase>();
    return NetworkStartUp::Seams{self->funnel_ ? self->funnel_->SocketErrorSink() : nullptr,
                                 std::move(analytics)};
  });
  app::GameInitializerOptions options;
  options.network = network;
  // Built when start-up asks, after the picker (if any) stored the environment.
  options.makeProvider = [self, network] {
    // The network receives the provider only once MakeProvider has finished, so the funnel and the
    // services are already in place by then.
    auto provider = self->MakeProvider();
    network->SetProvider(provider);
    return provider;
  };
  options.realtimeSinceStartup = [] { return platform::Time::Instance().RealtimeSinceStartup(); };
  options.logSink = options_.logSink;
  if (!options_.withoutAudio) options.audioServiceTemplate = AudioServiceTemplate();
  options.makeCommandExecutor = MakeCommandExecutor;
  options.makePoolHandlers = MakePoolHandlers;
  options.makeViewFactory = MakeViewFactory;
  options.makeScreen = EnsureScreenHandler;
  options.registerStoredModels = RegisterStoredModels;
  options.onLocalNotificationPayload = OnLocalNotificationPayload;
  options.setFirstInstall = SetFirstInstall;
  options.initServices = InitLegalService;
  // The last step of start-up: every seam is filled by now, or named.
  options.reportAppStarted = [self](core::DateTime startTime, bool isFirstInstall) {
    if (self->funnel_) self->funnel_->ReportAppStarted(startTime, isFirstInstall);
    WarnUnsetSeams(self->Seams());
  };
  options.releaseRegistrations = [self] { self->ReleaseRegistrations(); };
  return options;
}

// Turns the optional into a pointer, null without a login screen. It points into this object, so
// it is good only until loginScreen_ is reset.
std::vector<Seam> Composition::Seams() const { return StartUpSeams(loginScreen_ ? &*loginScreen_ : nullptr); }

// Leaves provider_ and options_ alone, so Provider() still answers for as long as start-up holds
// the provider.
void Composition::ReleaseRegistrations() {
  // The builders hold the sign-in's services, the funnels their tables: they go first.
  app::controllers::DefaultControllerFactory::UnregisterAll();
  login::LobbyControllerBuilders::Register({});
  meta::LobbyParts::Registered() = {};
  meta::MetaControllerFactory::UseSettingsServices(nullptr);
  game::controllers::GameControllerFactory::UnregisterAll();
  game::factories::GameFunnelFactory::UnregisterAll();
  game::model::GameServices::Instance() = {};
  auto& shell = app::controllers::ControllerServices::Instance();
  // Cleared field by field, not as a whole: the game connection, top messages, localizer and crash
  // notifier were set by RegisterStartUpTypes, not by this composition, and must stay.
  shell.loadingOverlay.reset();
  shell.inLineLoading.reset();
  shell.eventTracker.reset();
  shell.userDataCache.reset();
  // Every popup seam reaches a service (the game service, the attribution facade, the web
  // service, the account store).
  app::controllers::PopupServices::Instance() = {};
  login::LegalServiceProviderOnServer::ResetInstance();
  // Released ahead of funnel_, which was passed in when these services were made.
  loginServices_.reset();
  // The server notices unregister from the game service when they go.
  loginScreen_.reset();
  analyticsManager_.reset();
  // From here on the network's seams carry no socket error sink, and a start report would be
  // skipped.
  funnel_.reset();
}

}  // namespace kavrik::client

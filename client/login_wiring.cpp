#include "client/login_wiring.h"

#include <utility>

#include "app/controllers/popups/popup_services.h"
#include "app/experiments/experiment_manager.h"
#include "app/notifications/remote_notification_service.h"
#include "app/reporting/build_info.h"
#include "app/reporting/crash_reporter.h"
#include "app/startup/provider_settings.h"
#include "app/util/url_utils.h"
#include "app/util/util.h"
#include "app/views/ui_view_loader.h"
#include "client/acquisition_wiring.h"
#include "client/server_notices.h"
#include "core/container/vdk.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "core/storage/preferences_base.h"
#include "core/threading/task_util.h"
#include "kit/compliance/compliance_package.h"
#include "login/accounts/authentication_package.h"
#include "login/accounts/channel_registrations.h"
#include "login/accounts/facebook_channel.h"
#include "login/controllers/login_controllers_registration.h"
#include "login/game/facebook_controller.h"
#include "login/legal/legal_popup_service.h"
#include "login/legal/legal_service_provider.h"
#include "login/legal/legal_url_service.h"
#include "login/views/login_view_assets.h"
#include "meta/lobby/lobby_registration.h"
#include "meta/settings/settings_registration.h"
#include "net/rest/environment.h"
#include "net/rest/web_service.h"
#include "platform/assets/asset_loader.h"
#include "platform/facebook/facebook_sdk.h"
#include "services/tracking/user_data_service.h"
#include "tutorial/factories/tutorial_factory.h"
#include "tutorial/practice/practice_games.h"

namespace kavrik::client {

using Initializer = core::Vdk::Initializer;

std::vector<app::KitPackage> LoginPackages() {
  using core::DependencyType;
  return {
      {"authentication", DependencyType::Of<login::VdkDependencyAuthentication>()},
      {"facebook", DependencyType::Of<login::VdkDependencyAuthenticationFacebook>()},
      {"sign in with apple", DependencyType::Of<login::VdkDependencyAuthenticationSignInWithApple>()},
      {"sign in with apple", DependencyType::Of<login::VdkDependencyAuthenticationSignInWithAppleEngine>()},
  };
}

namespace {

// The facade reads the kit's current objects on every use, never a copy made at start-up.
login::VisAuthenticationDependencies FacadeDependencies(const std::weak_ptr<Initializer>& kit,
                                                        login::LoginHashRule loginHash) {
  const auto package = [kit] { return core::Find<login::AuthenticationPackageBase>(kit); };
  login::VisAuthenticationDependencies deps;
  deps.Flow = [package] {
    const auto p = package();
    return p ? p->Flow() : nullptr;
  };
  deps.AccountStore = [package] {
    const auto p = package();
    return p ? p->AccountStore() : nullptr;
  };
  deps.SsoTokenInfo = [package]() -> std::optional<login::SsoTokenInfo> {
    const auto p = package();
    return p && p->SsoTokenStore() ? p->SsoTokenStore()->Get() : std::nullopt;
  };
  deps.Tracking = [package] {
    const auto p = package();
    return p ? p->Tracking() : nullptr;
  };
  deps.LoginChannels = [package] {
    const auto p = package();
    return p && p->Flow() ? p->Flow()->LoginChannels() : login::AuthenticationFlowBase::ChannelList{};
  };
  deps.Preferences = [kit] { return core::Find<core::PreferencesBase>(kit); };
  deps.CrashReporter = [kit] { return core::Find<app::reporting::ICrashReporter>(kit); };
  deps.WebService = [] { return net::rest::WebService::Instance().Service(); };
  deps.LoginHash = std::move(loginHash);
  deps.DeviceUniqueIdentifier = [kit] {
    const auto device = core::Find<core::DeviceInfoBase>(kit);
    return device ? device->DeviceUniqueIdentifier().value_or("") : std::string();
  };
  return deps;
}

}  // namespace

std::shared_ptr<login::AuthenticationFlowSettings> AuthenticationFlowSettings(
    std::shared_ptr<login::AuthenticationFlowCallbacksBase> callbacks, core::DeviceInfoBase& device) {
  using login::VisConstants;
  login::AuthenticationFlowSettings::Builder builder(std::move(callbacks));
  if (const auto locale = device.LocaleCode(); locale && !locale->empty()) builder.Locale = *locale;
  builder.HandleFrictionlessRecovery = login::AuthenticationFlowSettings::DefaultRecoveryHandler();
  builder.DisableSso = VisConstants::DisableSso;
  login::AuthenticationFlowSettings::CustomAttributeMap attributes = {
      {"request.client.appversion", app::reporting::BuildInfo::Version()},
      {"request.client.client_id", std::to_string(device.GetClientId())},
      {"request.client.platform", std::string(core::ToString(device.Platform()))},
  };
  if (VisConstants::DisableCaptcha) attributes.emplace_back("request.client.disableCaptcha", "True");
  builder.CustomAttributes = std::move(attributes);
  return builder.Build();
}

void KavrikDependencyLoginServices::Init(core::Vdk::Builder& builder) {
  // The kit's Facebook channel signs in through the game's controller over the headless SDK, whose
  // answers reach the main thread through its dispatcher.
  builder.SetFactory<login::FacebookWrapperBase>(
      [](Initializer& in) -> std::shared_ptr<login::FacebookWrapperBase> {
        auto sdk = std::make_shared<platform::ScriptedFacebookSdk>([](std::function<void()> handler) {
          core::threading::TaskUtil::ResolveThreadDispatcher()->Invoke(std::move(handler));
        });
        return std::make_shared<login::FacebookController>(std::move(sdk), [kit = in.weak_from_this()] {
          return core::Find<app::reporting::ICrashReporter>(kit);
        });
      });
  builder.SetFactory<login::LoginChannelFacebookSettings>([](Initializer& in) {
    return std::make_shared<login::LoginChannelFacebookSettings>(
        in.Get<app::ProviderSettings>()->FacebookAppId);
  });
  // The one place that reads the login hash salt: the web login and the player summary share the rule.
  builder.SetFactory<login::LoginHashRule>([](Initializer& in) {
    return std::make_shared<login::LoginHashRule>(in.Get<app::ProviderSettings>()->LoginHashSalt);
  });
  builder.SetFactory<login::VisAuthenticationService>([](Initializer& in) {
    return std::make_shared<login::VisAuthenticationService>(
        FacadeDependencies(in.weak_from_this(), *in.Get<login::LoginHashRule>()));
  });
  builder.SetFactory<login::IVisAuthenticationService>(
      [](Initializer& in) -> std::shared_ptr<login::IVisAuthenticationService> {
        return in.Get<login::VisAuthenticationService>();
      });
  // The privacy portal's addresses: the compliance PIN and the account store's last account.
  builder.SetFactory<login::ILegalUrlService>(
      [](Initializer& in) -> std::shared_ptr<login::ILegalUrlService> {
        return std::make_shared<login::VarloLegalUrlService>(
            in.Get<kit::CompliancePackageBase>()->PinCache(),
            in.Get<login::AuthenticationPackageBase>()->AccountStore());
      });
  // Replaces the kit's default settings: building them creates the one facade, their callbacks.
  builder.SetFactory<login::AuthenticationFlowSettings>([](Initializer& in) {
    return AuthenticationFlowSettings(in.Get<login::VisAuthenticationService>(),
                                      *in.Get<core::DeviceInfoBase>());
  });
}

std::string GetAuthMethods(const std::optional<login::AccountDetails>& account,
                           app::reporting::ICrashReporter* crashReporter) {
  if (!account) return std::string();
  if (account->IsAnonymous()) return "Anonymous";
  std::string methods;
  if (account->VisToken()) {
    for (const auto method : account->VisToken()->AuthenticationContexts)
      methods += (methods.empty() ? "" : ",") + login::MethodName(method);
  }
  if (!methods.empty()) return methods;
  constexpr const char* kEmpty =
      "[PackageProvider]::GetAuthMethods: AuthenticationContexts are empty. Returning Unknown";
  core::Log<app::PackageProvider>::Error(kEmpty);
  if (crashReporter) crashReporter->Notify("Auth Method Empty Error", kEmpty);
  return "Unknown";
}

void InstallPlayerNameRule(const std::shared_ptr<login::AuthenticationFlowBase>& flow) {
  app::Util::SetSignedInWithFacebookCheck([weak = std::weak_ptr<login::AuthenticationFlowBase>(flow)] {
    const auto current = weak.lock();
    const auto account = current ? current->Account() : std::nullopt;
    return account && account->SsoToken() &&
           account->SsoToken()->AuthenticationContexts.count(kit::identity::AuthenticationMethod::Facebook) !=
               0;
  });
}

void InitLegalService() {
  login::LegalServiceProviderOnServer::Instance();
  app::controllers::PopupServices::Instance().legalService = std::make_shared<login::LegalPopupService>();
}

std::shared_ptr<const login::LoginServices> MakeLoginServices(
    const std::shared_ptr<app::KavrikPackageProvider>& provider, std::shared_ptr<LoginFunnel> funnel) {
  auto services = std::make_shared<login::LoginServices>();
  const std::weak_ptr<app::KavrikPackageProvider> weak = provider;
  const auto flow = [weak] { return core::Find<login::AuthenticationFlowBase>(weak); };
  services->Account = [flow]() -> std::optional<login::AccountDetails> {
    const auto current = flow();
    return current ? current->Account() : std::nullopt;
  };
  services->AuthMethods = [flow, weak] {
    const auto current = flow();
    const auto live = weak.lock();
    return GetAuthMethods(current ? current->Account() : std::nullopt,
                          live ? live->CrashReporter().get() : nullptr);
  };
  services->PushUserId = [weak] {
    const auto push = core::Find<app::notifications::IRemoteNotificationService>(weak);
    return push ? push->GetUserId() : std::string();
  };
  services->ExperimentManager = [weak] { return core::Find<app::experiments::IVexpExperimentManager>(weak); };
  services->UserAcquisition = [weak]() -> login::EnableUserAcquisition {
    return UserAcquisitionEnabler(weak);
  };
  services->UserData = provider->Get<services::tracking::UserDataService>();
  services->Device = provider->KavrikDevice();
  services->CrashReporter = provider->CrashReporter();
  services->Funnel = [funnel = std::move(funnel)] { return funnel ? funnel->Tracker() : nullptr; };
  services->LoginHash = *provider->Get<login::LoginHashRule>();
  return services;
}

std::shared_ptr<login::ISumoLogicTracker> LoginFunnel::Tracker() {
  if (tracker_) return tracker_;
  const auto provider = provider_.lock();
  if (!provider) return nullptr;
  const app::ProviderSettings& settings = provider->Settings();
  const auto webService = net::rest::WebService::Instance().Service();
  if (settings.SumoLogicCollectorUrl.empty() || settings.SumoLogicCollectorToken.empty() || !webService) {
    tracker_ = std::make_shared<login::SumoLogicTrackerNoOp>();
  } else {
    tracker_ = std::make_shared<login::SumoLogicTracker>(
        login::SumoLogicSettings{settings.SumoLogicCollectorUrl, settings.SumoLogicCollectorToken,
                                 app::reporting::BuildInfo::BuildNumber()},
        provider->Device(), webService, provider->CrashReporter());
  }
  return tracker_;
}

void LoginFunnel::ReportAppStarted(core::DateTime startTime, bool isFirstInstall) {
  if (const auto tracker = Tracker()) tracker->OnAppStarted(startTime, isFirstInstall);
}

net::socket::NeighbourServices::SocketErrorSink LoginFunnel::SocketErrorSink() {
  return [weak = weak_from_this()](const std::string& result, const std::string& description) {
    const auto funnel = weak.lock();
    if (!funnel) return;
    if (const auto tracker = funnel->Tracker()) tracker->OnSocketError(result, description);
  };
}

login::LoginScreenServices MakeLoginScreenServices(
    const std::shared_ptr<app::KavrikPackageProvider>& provider) {
  const std::weak_ptr<app::KavrikPackageProvider> weak = provider;
  login::LoginScreenServices screen;
  screen.Authentication = [weak] { return core::Find<login::IVisAuthenticationService>(weak); };
  screen.Preferences = [weak] { return core::Find<core::PreferencesBase>(weak); };
  screen.LegalUrls = [weak] { return core::Find<login::ILegalUrlService>(weak); };
  screen.ServerNotices = std::make_shared<GameServiceNotices>();
  screen.SaveServerEnvironment = [] { net::rest::AppEnvironment::Instance().SaveState(); };
  screen.OpenUrl = [](const std::string& url) { app::UrlUtils::OpenUrl(url); };
  return screen;
}

void RegisterLoginScreens(const std::shared_ptr<app::KavrikPackageProvider>& provider,
                          std::shared_ptr<const login::LoginServices> services,
                          login::LoginScreenServices screen) {
  login::RegisterLoginControllers(std::move(services), std::move(screen));
  // The lobby takes over the sign-in's lobby builders, so it must follow their registration.
  meta::RegisterLobby();
  meta::RegisterSettings(provider);
  // The tutorial's and practice tables' factories are the funnels' products; game/ cannot see them.
  tutorial::factories::RegisterTutorialFactories();
  tutorial::practice::RegisterPracticeGames();
}

void RegisterLoginViews() {
  login::RegisterLoginViews(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
}

}  // namespace kavrik::client

/*
 * Registers the factories that build the game's tracking, ads, experiments, notification and
 * attribution services, and holds the start-up steps that use them. Each factory takes what it
 * needs from the container when it runs. What may not exist yet, or may change later, is passed as
 * a function that looks it up at the time of use. The free functions work on the finished
 * container or provider, and several of them quietly do nothing when a piece they need is absent.
 */
#include "client/services_wiring.h"

#include <any>
#include <exception>

#include "app/controllers/controller_services.h"
#include "app/reporting/build_settings.h"
#include "app/startup/package_provider.h"
#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "core/storage/preferences_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "game/model/game_services.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/track/track_package.h"
#include "login/accounts/account_stores.h"
#include "platform/engine/engine_version.h"
#include "services/ads/ad_manager.h"
#include "services/deeplink/deep_linker.h"
#include "services/deeplink/kavrik_apps_flyer_wrapper.h"
#include "services/experiments/vexp_experiment_manager.h"
#include "services/notifications/local_notification_centers.h"
#include "services/notifications/local_notification_service.h"
#include "services/notifications/remote_notification_service.h"
#include "services/tracking/v_track_service.h"

namespace kavrik::client {

// The track service gets its own heartbeat, generated from the dispatcher as part of building it.
void KavrikDependencyTrackService::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<services::tracking::ITrackService>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<services::tracking::ITrackService> {
        return std::make_shared<services::tracking::VTrackService>(
            in.Get<kit::track::TrackPackageBase>(), in.Get<kit::analytics::AnalyticsPackageBase>(),
            in.Get<core::DeviceInfoBase>(),
            in.Get<core::threading::ThreadDispatcherBase>()->GenerateHeartBeat());
      });
}

// Registers the authorization service as well as the ad manager, because the manager's factory
// asks the container for it.
void KavrikDependencyAds::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<app::ads::IIdfaAuthorizationService>(
      [](core::Vdk::Initializer&) -> std::shared_ptr<app::ads::IIdfaAuthorizationService> {
        return std::make_shared<services::ads::DefaultIdfaAuthorizationService>();
      });
  builder.SetFactory<app::ads::IAdManager>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<app::ads::IAdManager> {
        const auto kit = in.Get<core::VdkSettings>();
        services::ads::AdManager::Options options;
        options.appId = kit->AppId();
        options.appVersion = kit->AppVersion();
        options.clientId = in.Get<core::DeviceInfoBase>()->GetClientId();
        options.engineVersion = std::string(platform::kEngineVersion);
        auto idfa = in.Get<app::ads::IIdfaAuthorizationService>();
        // The authorization service and the tracker are resolved once, while the manager is built.
        // The lambdas own those shared pointers, so each call returns the same object and keeps no
        // reference to the initializer, which is only lent to the factory.
        options.idfaAuthorizationService = [idfa] { return idfa; };
        auto tracker = in.Find<app::tracking::IEventTracker>();
        options.eventTracker = [tracker] { return tracker; };
        // The attribution facade is made after the container; it is looked up when revenue comes.
        options.attribution = []() -> std::shared_ptr<app::IAppsFlyerEvent> {
          const auto provider = app::PackageProvider::Instance();
          // A facade that does not implement IAppsFlyerEvent gives null through the cast, just as
          // a missing provider does.
          return provider
                     ? std::dynamic_pointer_cast<app::IAppsFlyerEvent>(provider->KavrikAppsFlyerService())
                     : nullptr;
        };
        return std::make_shared<services::ads::AdManager>(std::move(options));
      });
}

void KavrikDependencyExperiments::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<app::experiments::IVexpExperimentManager>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<app::experiments::IVexpExperimentManager> {
        services::experiments::VexpExperimentManager::Options options;
        // Read at each fetch: the web environment the picker stored.
        options.environment = [] {
          const auto provider = app::PackageProvider::Instance();
          // Production is the fallback while no provider is installed.
          return provider ? provider->CurrentEnvironmentValues().VexpEnvironment
                          : kit::vexp::VexpEnvironment::Production;
        };
        options.preferences = in.Find<core::PreferencesBase>();
        // Unlike the ad manager's tracker, this one is read from ControllerServices at each call,
        // so a tracker put there after this factory ran is still found.
        options.eventTracker = [] { return app::controllers::ControllerServices::Instance().eventTracker; };
        return std::make_shared<services::experiments::VexpExperimentManager>(
            in.Get<kit::vexp::VexpPackageBase>(), std::move(options));
      });
}

void FetchExperiments(const core::Vdk& vdk) {
  if (const auto experiments = vdk.Find<app::experiments::IVexpExperimentManager>())
    experiments->FetchExperiments();
}

void KavrikDependencyNotifications::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<app::notifications::ILocalNotificationService>(
      [](core::Vdk::Initializer&) -> std::shared_ptr<app::notifications::ILocalNotificationService> {
        return std::make_shared<services::notifications::AndroidLocalNotificationService>();
      });
  builder.SetFactory<app::notifications::IRemoteNotificationService>(
      [](core::Vdk::Initializer&) -> std::shared_ptr<app::notifications::IRemoteNotificationService> {
        services::notifications::OneSignalSettings settings;
        // The push app id is read from the build settings current when the factory runs, so those
        // must be in place by then.
        settings.AppId = app::reporting::BuildSettings::Current().PushAppId();
        return std::make_shared<services::notifications::OneSignalService>(std::move(settings));
      });
}

void KavrikDependencyAttributionWrapper::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<kit::acquisition::AppsFlyerWrapperBase>(
      [](core::Vdk::Initializer&) -> std::shared_ptr<kit::acquisition::AppsFlyerWrapperBase> {
        // Registered under the kit's base type, so code that asks the container for
        // AppsFlyerWrapperBase receives the game's own wrapper.
        return std::make_shared<services::deeplink::KavrikAppsFlyerWrapper>();
      });
}

// Connects two separate things: deep-link events from the attribution settings, and the factories
// for the two notification identifiers. Without attribution settings only the first is skipped.
void InstallDeepLinks(app::KavrikPackageProvider& provider) {
  if (const auto settings = provider.AppsFlyerSettings()) {
    // Captures nothing: the handler reaches the DeepLinker through its instance at each event, so
    // it holds no reference to the provider.
    settings->DeeplinkEventHandler = [](const void* sender, const std::any& eventArgs) {
      services::deeplink::DeepLinker::Instance().OnAppsFlyerDeeplinkEvent(sender, eventArgs);
    };
  }
  auto& services = game::model::GameServices::Instance();
  services.makeOnPausedNotificationIdentifier = [] {
    // Each call makes a new identifier that belongs to the caller.
    return std::make_unique<services::notifications::OnPausedNotificationIdentifier>();
  };
  services.makeOnDayOneNotificationIdentifier = [] {
    return std::make_unique<services::notifications::OnDayOneNotificationIdentifier>();
  };
}

void OnLocalNotificationPayload(const std::string& notificationId, const std::string& payload) {
  services::deeplink::DeepLinker::Instance().OnLocalNotificationPayloadReceived(notificationId, payload);
}

// Needs a client with a session, since the player id and token come from it. A call made before
// that has no effect and can be repeated later; once the manager is initialized, further calls are
// ignored too, so a later session's id and token are not passed on from here.
void InitAdManager(const core::Vdk& vdk) {
  const auto ads = vdk.Find<app::ads::IAdManager>();
  const auto common = vdk.Find<kit::ServicesCommonPackageBase>();
  const auto session = common && common->Client() ? common->Client()->Session() : nullptr;
  if (!ads || !session || ads->IsInitialized()) return;
  // The player id is handed over as decimal text, so an id of 42 becomes "42".
  ads->Initialize(std::to_string(session->PlayerId().Value()), session->Token());
}

// Gives the player id and token as a pair, or nothing at all: an account that lacks either one
// counts as no account, so the caller never sees a half-filled pair.
std::optional<std::pair<std::string, std::string>> LastUsedAccount(const core::Vdk& vdk) {
  const auto store = vdk.Find<login::AccountStoreBase>();
  const auto account = store ? store->GetLastUsedAccount() : std::nullopt;
  // The token is optional at two levels, the VisToken and the text inside it; both are tested here
  // because the return below dereferences both.
  if (!account || !account->GameAccount() || !account->VisToken() || !account->VisToken()->Token)
    return std::nullopt;
  return std::make_pair(std::to_string(account->GameAccount()->PlayerId.Value()),
                        *account->VisToken()->Token);
}

}  // namespace kavrik::client

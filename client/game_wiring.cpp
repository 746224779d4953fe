#include "client/game_wiring.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/controllers/popups/popup_services.h"
#include "app/reporting/build_settings.h"
#include "app/reporting/logger.h"
#include "app/startup/package_provider.h"
#include "app/views/ui_view_loader.h"
#include "client/login_wiring.h"
#include "core/logging/log.h"
#include "game/commands/command_executor_impl.h"
#include "game/controllers/table_controller_registration.h"
#include "game/factories/game_funnels.h"
#include "game/model/constants.h"
#include "game/model/game_services.h"
#include "game/model/rule_checkers.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "login/controllers/loading_controllers.h"
#include "meta/daily_bonus/daily_bonus_registration.h"
#include "meta/effects/effect_assets.h"
#include "meta/free_spin/free_spin_registration.h"
#include "meta/reward_center/reward_center_registration.h"
#include "meta/views/meta_view_assets.h"
#include "meta/welcome_bonus/welcome_bonus_registration.h"
#include "meta/welcome_event/welcome_event_registration.h"
#include "platform/assets/asset_loader.h"
#include "services/tracking/analytics_manager.h"
#include "services/tracking/event_trackers.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/kavrik_event_tracker.h"
#include "services/tracking/track_service.h"
#include "services/tracking/user_data_service.h"
#include "tutorial/views/tutorial_view_assets.h"
#include "views/mono_view_factory.h"
#include "views/view_assets.h"

namespace kavrik::client {

namespace {

using namespace game::model;
namespace tracking = kavrik::services::tracking;

// A service this build may lack (the track adapter, the kit's analytics) leaves the tracker
// without it rather than failing the provider's build.
template <typename T>
std::shared_ptr<T> NotedIfAbsent(std::shared_ptr<T> service, std::string_view what) {
  if (service == nullptr) {
    core::Log<KavrikDependencyGameServices>::Info(
        "[GameServices]:: {0} is not in this build; the game's events go "
        "without it",
        what);
  }
  return service;
}

}  // namespace

void ProviderAttribution::TriggerEvent(const std::string& name,
                                       const std::optional<app::AttributionParameters>& parameters) {
  if (const auto service = Service()) service->TriggerEvent(name, parameters);
}

void ProviderAttribution::TriggerAdMonetizationEvent(const std::string& revenue,
                                                     const std::string& currency) {
  if (const auto service = Service()) service->TriggerAdMonetizationEvent(revenue, currency);
}

void ProviderAttribution::TriggerUserLevelEvent(int level) {
  if (const auto service = Service()) service->TriggerUserLevelEvent(level);
}

void ProviderAttribution::TriggerFtueCompleted(std::int64_t userId, const std::string& creationDate) {
  if (const auto service = Service()) service->TriggerFtueCompleted(userId, creationDate);
}

std::shared_ptr<app::IAppsFlyerEvent> ProviderAttribution::Service() {
  const auto provider = app::PackageProvider::Instance();
  auto service = provider
                     ? std::dynamic_pointer_cast<app::IAppsFlyerEvent>(provider->KavrikAppsFlyerService())
                     : nullptr;
  if (!service && !logged_) {
    logged_ = true;
    core::Log<ProviderAttribution>::Info(
        "[GameServices]:: the attribution service is not there yet; its events are dropped until it is");
  }
  return service;
}

void KavrikDependencyGameServices::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<tracking::UserDataService>(
      [](core::Vdk::Initializer&) { return std::make_shared<tracking::UserDataService>(); });
  builder.SetFactory<tracking::GameDataService>([](core::Vdk::Initializer& in) {
    const auto user = in.Get<tracking::UserDataService>();
    return std::make_shared<tracking::GameDataService>(user, user, user);
  });
  builder.SetFactory<app::tracking::IEventTracker>([](core::Vdk::Initializer& in) {
    auto tracker = std::make_shared<tracking::KavrikEventTracker>(
        NotedIfAbsent(in.Find<tracking::ITrackService>(), "the track adapter"),
        in.Get<tracking::UserDataService>(), in.Get<tracking::GameDataService>(),
        NotedIfAbsent(in.Find<kit::analytics::AnalyticsServiceBase>(), "the analytics service"));
    return std::make_shared<tracking::KavrikApprovedEventTracker>(std::move(tracker));
  });
  // The run's service slots outlive a disposed container: they let go of its services with it.
  builder.OnDispose<app::tracking::IEventTracker>(
      [](const std::shared_ptr<app::tracking::IEventTracker>& tracker) {
        if (GameServices::Instance().eventTracker == tracker) GameServices::Instance() = {};
        auto& controllers = app::controllers::ControllerServices::Instance();
        if (controllers.eventTracker == tracker) {
          controllers.eventTracker.reset();
          controllers.userDataCache.reset();
        }
        auto& popups = app::controllers::PopupServices::Instance();
        if (popups.eventTracker == tracker) popups.eventTracker.reset();
        app::reporting::Logger::SetUserDataSource(nullptr);
      });
}

std::shared_ptr<void> InstallGameServices(const std::shared_ptr<app::KavrikPackageProvider>& provider) {
  const auto userData = provider->Get<tracking::UserDataService>();
  const auto tracker = provider->Get<app::tracking::IEventTracker>();
  GameServices services;
  services.userData = userData;
  services.gameData = provider->Get<tracking::GameDataService>();
  services.eventTracker = tracker;
  services.attribution = std::make_shared<ProviderAttribution>();
  GameServices::Instance() = std::move(services);
  auto& controllers = app::controllers::ControllerServices::Instance();
  controllers.eventTracker = tracker;
  controllers.userDataCache = userData;
  app::controllers::PopupServices::Instance().eventTracker = tracker;
  app::reporting::Logger::SetUserDataSource([weak = std::weak_ptr<tracking::UserDataService>(userData)]()
                                                -> std::shared_ptr<const app::reporting::UserData> {
    const auto user = weak.lock();
    return user ? user->UserData().ForReports() : nullptr;
  });
  Constants::SetDebugTools(app::reporting::BuildSettings::Current().DebugTools());
  game::controllers::RegisterTableControllers();
  // The lobby opens tables through the funnel; the login's funnel steps may choose another later.
  auto& selector = game::factories::GameFunnelSelector::Instance();
  selector.SetGameFunnel(selector.GetGameFunnelType());
  auto analytics = provider->Find<kit::analytics::AnalyticsPackageBase>();
  if (analytics == nullptr) {
    core::Log<KavrikDependencyGameServices>::Info(
        "[GameServices]:: the analytics package is not in this build");
  }
  return std::make_shared<tracking::AnalyticsManager>(
      std::move(analytics), [weak = std::weak_ptr<app::KavrikPackageProvider>(provider)] {
        const auto owner = weak.lock();
        return owner ? owner->GetUserData() : std::string();
      });
}

std::shared_ptr<void> MakeCommandExecutor() {
  return std::make_shared<game::commands::CommandExecutorImpl>();
}

namespace {

// What MakePoolHandlers registered, held for the start-up's lifetime. It goes as the start-up
// releases its services: the loading overlays first (their pending time-outs are cancelled while
// the dispatcher and the log still exist), then the tutorial's views, then the table's they build on.
struct ScreenViews {
  std::shared_ptr<views::ViewRegistration> table;
  std::shared_ptr<views::ViewRegistration> tutorial;
  ~ScreenViews() {
    login::ReleaseLoadingOverlays();
    tutorial.reset();
  }
};

}  // namespace

// The table's views and pools with the effects their clips call, then the tutorial's views built
// on them, then the sign-in's and the lobby's views.
std::shared_ptr<void> MakePoolHandlers() {
  auto screens = std::make_shared<ScreenViews>();
  screens->table = views::RegisterViews();
  meta::PlaceTableEffects(platform::AssetLoader::Instance());
  screens->tutorial = tutorial::views::RegisterTutorialViews();
  RegisterLoginViews();
  meta::RegisterMetaViews(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  meta::RegisterRewardCenter(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  meta::RegisterWelcomeChallenge(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  meta::RegisterDailyBonus(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  meta::RegisterFreeSpin(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  meta::RegisterWelcomeBonusPopUp(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
  return screens;
}

std::shared_ptr<void> MakeViewFactory() { return std::make_shared<views::MonoViewFactory>(); }

void SetFirstInstall(bool firstInstall) { Constants::SetIsFirstInstall(firstInstall); }

void RegisterStoredModels() { game::model::RegisterStoredModels(); }

}  // namespace kavrik::client

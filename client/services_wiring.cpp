#include "client/services_wiring.h"

#include <exception>

#include "app/startup/package_provider.h"
#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "kit/common/services_common_package.h"
#include "login/accounts/account_stores.h"
#include "platform/engine/engine_version.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/track/track_package.h"
#include "services/ads/ad_manager.h"
#include "services/tracking/v_track_service.h"

namespace kavrik::client {

void KavrikDependencyTrackService::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<services::tracking::ITrackService>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<services::tracking::ITrackService> {
        return std::make_shared<services::tracking::VTrackService>(
            in.Get<kit::track::TrackPackageBase>(), in.Get<kit::analytics::AnalyticsPackageBase>(),
            in.Get<core::DeviceInfoBase>(), in.Get<core::threading::ThreadDispatcherBase>()->GenerateHeartBeat());
      });
}

namespace {

template <typename T>
std::shared_ptr<T> Optional(const core::Vdk& vdk) {
  try {
    return vdk.Get<T>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

template <typename T>
std::shared_ptr<T> Optional(core::Vdk::Initializer& in) {
  try {
    return in.Get<T>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

void KavrikDependencyAds::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<app::ads::IIdfaAuthorizationService>(
      [](core::Vdk::Initializer&) -> std::shared_ptr<app::ads::IIdfaAuthorizationService> {
        return std::make_shared<services::ads::DefaultIdfaAuthorizationService>();
      });
  builder.SetFactory<app::ads::IAdManager>([](core::Vdk::Initializer& in) -> std::shared_ptr<app::ads::IAdManager> {
    const auto kit = in.Get<core::VdkSettings>();
    services::ads::AdManager::Options options;
    options.appId = kit->AppId();
    options.appVersion = kit->AppVersion();
    options.clientId = in.Get<core::DeviceInfoBase>()->GetClientId();
    options.engineVersion = std::string(platform::kEngineVersion);
    const auto idfa = in.Get<app::ads::IIdfaAuthorizationService>();
    options.idfaAuthorizationService = [idfa] { return idfa; };
    const auto tracker = Optional<app::tracking::IEventTracker>(in);
    options.eventTracker = [tracker] { return tracker; };
    // The attribution facade is made after the container; it is looked up when revenue comes.
    options.attribution = []() -> std::shared_ptr<app::IAppsFlyerEvent> {
      const auto provider = app::PackageProvider::Instance();
      return provider ? std::dynamic_pointer_cast<app::IAppsFlyerEvent>(provider->KavrikAppsFlyerService()) : nullptr;
    };
    return std::make_shared<services::ads::AdManager>(std::move(options));
  });
}

void InitAdManager(const core::Vdk& vdk) {
  const auto ads = Optional<app::ads::IAdManager>(vdk);
  const auto common = Optional<kit::ServicesCommonPackageBase>(vdk);
  const auto session = common && common->Client() ? common->Client()->Session() : nullptr;
  if (!ads || !session || ads->IsInitialized()) return;
  ads->Initialize(std::to_string(session->PlayerId().Value()), session->Token());
}

std::optional<std::pair<std::string, std::string>> LastUsedAccount(const core::Vdk& vdk) {
  const auto store = Optional<login::AccountStoreBase>(vdk);
  const auto account = store ? store->GetLastUsedAccount() : std::nullopt;
  if (!account || !account->GameAccount() || !account->VisToken() || !account->VisToken()->Token) return std::nullopt;
  return std::make_pair(std::to_string(account->GameAccount()->PlayerId.Value()), *account->VisToken()->Token);
}

}  // namespace kavrik::client

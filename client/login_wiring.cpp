#include "client/login_wiring.h"

#include <utility>

#include "app/reporting/build_info.h"
#include "app/startup/provider_settings.h"
#include "login/accounts/account_store_registration.h"
#include "login/accounts/channel_registrations.h"
#include "login/accounts/facebook_channel.h"
#include "login/legal/legal_service_provider.h"
#include "net/rest/web_service.h"

namespace kavrik::client {

std::vector<app::KitPackage> LoginPackages() {
  using core::DependencyType;
  return {
      {"account stores", DependencyType::Of<login::VdkDependencyAccountStores>()},
      {"facebook", DependencyType::Of<login::VdkDependencyAuthenticationFacebook>()},
      {"sign in with apple", DependencyType::Of<login::VdkDependencyAuthenticationSignInWithApple>()},
      {"sign in with apple", DependencyType::Of<login::VdkDependencyAuthenticationSignInWithAppleEngine>()},
  };
}

void KavrikDependencyLoginServices::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<login::LoginChannelFacebookSettings>([](core::Vdk::Initializer& in) {
    return std::make_shared<login::LoginChannelFacebookSettings>(
        in.Get<app::ProviderSettings>()->FacebookAppId);
  });
}

void InitLegalService() { login::LegalServiceProviderOnServer::Instance(); }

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

}  // namespace kavrik::client

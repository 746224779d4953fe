#include "client/kit_wiring.h"

#include <utility>

#include "app/startup/provider_kit_settings.h"
#include "client/login_wiring.h"
#include "core/logging/config.h"
#include "core/logging/log_config.h"
#include "kit/common/services_settings.h"
#include "kit/compliance/compliance_package.h"
#include "kit/graph/graph_package.h"
#include "kit/identity/identity_package.h"
#include "kit/messaging/messaging_package.h"
#include "kit/metrics/analytics/analytics_registration.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/metrics/vtrack/vtrack_package.h"
#include "kit/remotelog/log_package.h"
#include "kit/remotelog/log_service_appender.h"
#include "kit/track/track_registration.h"

namespace kavrik::client {

using Initializer = core::Vdk::Initializer;

void KavrikDependencyServicesSettings::Init(core::Vdk::Builder& builder) {
  builder.AddDecorator<kit::VarloServicesEnvironment>(
      [](Initializer& in, const std::shared_ptr<kit::VarloServicesEnvironment>&) {
        return std::make_shared<kit::VarloServicesEnvironment>(
            in.Get<app::CommonSettings>()->VarloServicesEnvironment);
      });
  builder.AddDecorator<kit::identity::ServiceEnvironment>(
      [](Initializer& in, const std::shared_ptr<kit::identity::ServiceEnvironment>&) {
        return std::make_shared<kit::identity::ServiceEnvironment>(
            in.Get<app::CommonSettings>()->IdentityServiceEnvironment);
      });
  builder.AddDecorator<kit::ServicesSettings>(
      [](Initializer& in, const std::shared_ptr<kit::ServicesSettings>& settings) {
        kit::ServicesSettings::Builder rebuilt(*settings);
        rebuilt.SetServiceTimeoutTimeSpan(kServiceTimeout);
        // A deployment naming its own services address (checked when the settings were read).
        if (const std::string& url = in.Get<app::ProviderSettings>()->ServicesUrl; !url.empty())
          rebuilt.SetVarloServiceUrl(url.ends_with('/') ? url : url + "/").SetAllowCustomServiceUrl(true);
        return rebuilt.Build();
      });
}

std::vector<app::KitPackage> KitPackages() {
  using core::DependencyType;
  std::vector<app::KitPackage> packages = {
      {"services common", DependencyType::Of<KavrikDependencyServicesSettings>()},
      {"identity", DependencyType::Of<kit::identity::VdkDependencyServicesIdentity>()},
      {"track", DependencyType::Of<kit::track::VdkDependencyServicesTrack>()},
      {"compliance", DependencyType::Of<kit::VdkDependencyServicesCompliance>()},
      {"messaging", DependencyType::Of<kit::messaging::VdkDependencyServicesMessaging>()},
      {"graph", DependencyType::Of<kit::graph::VdkDependencyServicesGraph>()},
      {"remote log", DependencyType::Of<kit::remotelog::VdkDependencyServicesLog>()},
      {"analytics", DependencyType::Of<kit::analytics::VdkDependencyMetricsAnalytics>()},
      {"analytics", DependencyType::Of<kit::analytics::VdkDependencyMetricsAnalyticsServicesLog>()},
      {"analytics", DependencyType::Of<kit::graph::VdkDependencyMetricsAnalyticsServicesGraph>()},
      {"vtrack", DependencyType::Of<kit::metrics::vtrack::VdkDependencyMetricsVTrack>()},
  };
  for (app::KitPackage& package : LoginPackages()) packages.push_back(std::move(package));
  return packages;
}

std::map<std::string, std::function<void(const core::Vdk&)>, std::less<>> SessionSteps() {
  std::map<std::string, std::function<void(const core::Vdk&)>, std::less<>> steps;
  steps["SetGamePhase"] = [](const core::Vdk& vdk) {
    if (const auto analytics = vdk.Get<kit::analytics::AnalyticsServiceBase>())
      analytics->SetGamePhase(kit::analytics::GamePhase::InAppStartLoading);
  };
  // The analytics session's id is the user data of the interactive stretch that starts here.
  steps["SessionInteractive"] = [](const core::Vdk& vdk) {
    if (const auto analytics = vdk.Get<kit::analytics::AnalyticsServiceBase>())
      analytics->OnStartInteractive(analytics->SessionId());
  };
  steps["VTrack SessionInteractive"] = [](const core::Vdk& vdk) {
    if (const auto core = vdk.Get<kit::metrics::vtrack::VTrackCoreBase>()) core->OnStartInteractive("");
  };
  return steps;
}

void KitSession::Attach(std::shared_ptr<kit::ServiceClientBase> client,
                        std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher,
                        std::shared_ptr<login::AuthenticationFlowBase> flow) {
  client_ = std::move(client);
  dispatcher_ = std::move(dispatcher);
  flow_ = std::move(flow);
}

void KitSession::Subscribe(ClientEvent& event, platform::SubscriptionToken& token,
                           std::function<void()> handler) {
  Unsubscribe(event, token);
  token = event.Subscribe([handler = std::move(handler)](kit::ServiceClientBase&) { handler(); });
}

void KitSession::Unsubscribe(ClientEvent& event, platform::SubscriptionToken& token) {
  if (token != platform::SubscriptionToken{}) event.Unsubscribe(token);
  token = {};
}

void KitSession::SubscribeSessionExpired(std::function<void()> handler) {
  if (client_) Subscribe(client_->SessionExpired(), expiredToken_, std::move(handler));
}

void KitSession::UnsubscribeSessionExpired() {
  if (client_) Unsubscribe(client_->SessionExpired(), expiredToken_);
}

void KitSession::SubscribeAccountDeleted(std::function<void()> handler) {
  if (client_) Subscribe(client_->AccountDeleted(), deletedToken_, std::move(handler));
}

void KitSession::UnsubscribeAccountDeleted() {
  if (client_) Unsubscribe(client_->AccountDeleted(), deletedToken_);
}

void KitSession::WaitForReady(std::function<void(Outcome)> done) {
  if (!client_) return;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)client_->WaitForReady().ContinueWith([done = std::move(done)](const platform::Task<bool>& ready) {
    if (ready.IsCanceled()) return done(std::string("cancelled"));
    if (ready.IsFaulted()) {
      ready.MarkExceptionObserved();
      return done(std::string("the readiness wait failed"));
    }
    done(ready.Result() ? Outcome() : Outcome(std::string("the client is not ready")));
  });
}

// Answered on a later turn of the dispatcher, never inside the call.
void KitSession::LoginExisting(std::function<void(Outcome)> done) {
  if (!dispatcher_) return;
  if (!flow_) {
    dispatcher_->Invoke([done = std::move(done)] { done(std::string(kNoFlow)); });
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)flow_->LoginExisting().ContinueWith(
      [dispatcher = dispatcher_, done = std::move(done)](const login::LoginTask& login) {
        Outcome outcome;
        if (login.IsCanceled()) {
          outcome = std::string("cancelled");
        } else if (login.IsFaulted()) {
          login.MarkExceptionObserved();
          outcome = std::string("the sign-in failed");
        } else if (const login::LoginResult& result = login.Result(); !result.IsSuccessful()) {
          outcome = result.ErrorInfo()->Error().ToString();
        }
        dispatcher->Invoke([done, outcome] { done(outcome); });
      });
}

void KitSession::Logout(std::function<void()> done) {
  if (!dispatcher_) return;
  if (!flow_) {
    dispatcher_->Invoke(std::move(done));
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)flow_->Logout().ContinueWith(
      [dispatcher = dispatcher_, done = std::move(done)](const platform::Task<login::LogoutResult>& logout) {
        if (logout.IsFaulted()) logout.MarkExceptionObserved();
        if (logout.IsCompletedSuccessfully()) logout.Result().PreventUncheckedError();
        dispatcher->Invoke(done);
      });
}

bool AttachRemoteLog(const core::Vdk& vdk) {
  using core::logging::Config;
  // Neither: a kit without the log package.
  const auto appender = vdk.Find<kit::remotelog::LogServiceAppender>();
  const auto settings = vdk.Find<kit::remotelog::LogSettings>();
  if (!appender || !settings) return false;
  Config::UnRegisterAppender("remote");
  if (!Config::RegisterAppender("remote", appender)) return false;
  return Config::Current()->AddLogConfig(
      core::logging::LogConfig::Create(true, settings->MinimumLevel(), ".*", {"remote"}));
}

}  // namespace kavrik::client

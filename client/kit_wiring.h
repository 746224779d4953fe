// The composition root's service-kit unit: the kit packages of this build in the provider's
// registration, the game's settings overrides on them, the provider's session handling over the
// kit's service client, and the remote log appender in the logging configuration.
//
// KitPackages: services common (with the game's settings: the services and identity environments
// of the provider's common settings, a 30 s service time-out), identity, track (the hooks and the
// app-load-id and app-transparency providers), compliance, messaging, graph, the remote log, the
// analytics (with its log-service facade over the remote log and the graph telemetry) and the
// metrics loggers, then the account kit and the login channels of login_wiring.
//
// KitSession: IProviderSession over the container's service client and the account flow
// (LoginExisting answers the flow's error text when it fails; both answer "the authentication
// flow is not in this build" without a flow).
//
// AttachRemoteLog: registers the container's LogServiceAppender as the appender "remote" with one
// rule for every logger at the log settings' minimum level (Warn), next to the shell's "console".
//
// Main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/package_provider.h"
#include "core/container/vdk.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/common/service_client_base.h"
#include "kit/common/services_common_registration.h"
#include "login/accounts/authentication_flow.h"

namespace kavrik::client {

// The game's overrides of the kit's common settings.
class KavrikDependencyServicesSettings final
    : public core::Vdk::Dependency<kit::VdkDependencyServicesCommon> {
 public:
  static constexpr std::chrono::seconds kServiceTimeout{30};
  void Init(core::Vdk::Builder& builder) override;
};

std::vector<app::KitPackage> KitPackages();

// The provider's session steps this build fills once an authenticated session has been acquired:
// "SetGamePhase" sets the analytics phase InAppStartLoading, "SessionInteractive" starts the
// analytics' interactive stretch with its session id as user data, "VTrack SessionInteractive"
// marks the metrics core interactive.
std::map<std::string, std::function<void(const core::Vdk&)>, std::less<>> SessionSteps();

class KitSession final : public app::IProviderSession {
 public:
  static constexpr std::string_view kNoFlow = "the authentication flow is not in this build";

  // Called once the container is built; before it, the waits never finish.
  void Attach(std::shared_ptr<kit::ServiceClientBase> client,
              std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher,
              std::shared_ptr<login::AuthenticationFlowBase> flow);

  void SubscribeSessionExpired(std::function<void()> handler) override;
  void UnsubscribeSessionExpired() override;
  void SubscribeAccountDeleted(std::function<void()> handler) override;
  void UnsubscribeAccountDeleted() override;
  void WaitForReady(std::function<void(Outcome)> done) override;
  void LoginExisting(std::function<void(Outcome)> done) override;
  void Logout(std::function<void()> done) override;

 private:
  using ClientEvent = kit::ServiceClientBase::ClientEvent;
  void Subscribe(ClientEvent& event, platform::SubscriptionToken& token, std::function<void()> handler);
  void Unsubscribe(ClientEvent& event, platform::SubscriptionToken& token);

  std::shared_ptr<kit::ServiceClientBase> client_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher_;
  std::shared_ptr<login::AuthenticationFlowBase> flow_;
  platform::SubscriptionToken expiredToken_{};
  platform::SubscriptionToken deletedToken_{};
};

// Adds the remote appender to the current logging configuration; false when the kit has no log
// package.
bool AttachRemoteLog(const core::Vdk& vdk);

}  // namespace kavrik::client

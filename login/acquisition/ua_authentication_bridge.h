// The user-acquisition account bridge: the container's account flow, decorated so that each
// successful attachment of a sign-in method reports a registration to the user-acquisition
// tracker (one per method of the attached token, in the token's order, or the method attached).
// Every other operation forwards unchanged; logins, account creation and recovery report nothing,
// and a failed attachment reports nothing and is returned as it is.
//
// VdkDependencyMetricsUserAcquisitionAuthentication installs the decorator.
//
// Main thread; the report runs where the flow's task completes.
#pragma once

#include <memory>

#include "core/container/vdk.h"
#include "kit/metrics/acquisition/ua_registration.h"
#include "kit/metrics/acquisition/ua_tracker_base.h"
#include "login/accounts/authentication_flow.h"
#include "login/accounts/authentication_package.h"

namespace kavrik::login::acquisition {

class AuthenticationFlowUserAcquisitionBridge final : public AuthenticationFlowBase {
 public:
  AuthenticationFlowUserAcquisitionBridge(
      std::shared_ptr<AuthenticationFlowBase> authenticationFlow,
      std::shared_ptr<kit::acquisition::UATrackerBase> userAcquisitionTracker);
  ~AuthenticationFlowUserAcquisitionBridge() override;
  using AuthenticationFlowBase::Dispose;

  LoginTask Login(bool frictionlessRecover) override;
  LoginTask Login(const std::optional<AccountDetails>& account) override;
  LoginTask Login(kit::identity::AuthenticationMethod authMethod, bool createGameAccountIfNotFound) override;
  LoginTask Login(const std::optional<kit::identity::SsoToken>& ssoToken,
                  bool createGameAccountIfNotFound) override;
  LoginTask Login(const std::optional<kit::identity::LoginCredentials>& loginCredentials,
                  bool createGameAccountIfNotFound) override;
  LoginTask LoginNew(bool frictionlessRecover) override;
  LoginTask LoginExisting() override;
  AttachTask Attach(kit::identity::AuthenticationMethod authMethod) override;
  AttachTask Attach(const std::optional<kit::identity::SsoToken>& ssoToken) override;
  ImpersonateTask Impersonate(const std::optional<kit::identity::AccountImpersonated>& account) override;
  LoginTask RecoverWithCredentials(
      const std::optional<kit::identity::InstallCredentials>& credentials) override;
  AttachTask UpdateEmail() override;
  VerifyTask VerifyAccount() override;
  platform::Task<LogoutResult> Logout() override;
  ChannelList LoginChannels() const override;
  std::optional<AccountDetails> Account() const override;

  const std::shared_ptr<AuthenticationFlowBase>& Decorated() const { return authenticationFlow_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  AttachTask ReportRegistrations(const AttachTask& attach,
                                 std::vector<kit::identity::AuthenticationMethod> methods);

  std::shared_ptr<AuthenticationFlowBase> authenticationFlow_;
  std::shared_ptr<kit::acquisition::UATrackerBase> userAcquisitionTracker_;
  bool isDisposed_ = false;
};

class VdkDependencyMetricsUserAcquisitionAuthentication final
    : public core::Vdk::Dependency<VdkDependencyAuthentication,
                                   kit::acquisition::VdkDependencyMetricsUserAcquisition> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::login::acquisition

/*
 * Wraps one account flow in another of the same interface. Both Attach overloads pass their task
 * through ReportRegistrations, which adds the tracker calls on success and hands back the same
 * result, while the other operations go straight to the wrapped flow. They dereference it without
 * a check, so the decorator in Init must not wrap a null one. A missing tracker costs the reports,
 * not the attachment.
 */
#include "login/acquisition/ua_authentication_bridge.h"

#include "core/threading/v_task_extensions.h"
#include "kit/identity/identity_enums.h"

namespace kavrik::login::acquisition {

AuthenticationFlowUserAcquisitionBridge::AuthenticationFlowUserAcquisitionBridge(
    std::shared_ptr<AuthenticationFlowBase> authenticationFlow,
    std::shared_ptr<kit::acquisition::UATrackerBase> userAcquisitionTracker)
    : authenticationFlow_(std::move(authenticationFlow)),
      userAcquisitionTracker_(std::move(userAcquisitionTracker)) {}

// Only the flag is set and the shared reference released; disposing the decorated flow takes an
// explicit Dispose call beforehand.
AuthenticationFlowUserAcquisitionBridge::~AuthenticationFlowUserAcquisitionBridge() { isDisposed_ = true; }

LoginTask AuthenticationFlowUserAcquisitionBridge::Login(bool frictionlessRecover) {
  return authenticationFlow_->Login(frictionlessRecover);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::Login(const std::optional<AccountDetails>& account) {
  return authenticationFlow_->Login(account);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::Login(kit::identity::AuthenticationMethod authMethod,
                                                         bool createGameAccountIfNotFound) {
  return authenticationFlow_->Login(authMethod, createGameAccountIfNotFound);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::Login(
    const std::optional<kit::identity::SsoToken>& ssoToken, bool createGameAccountIfNotFound) {
  return authenticationFlow_->Login(ssoToken, createGameAccountIfNotFound);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::Login(
    const std::optional<kit::identity::LoginCredentials>& loginCredentials,
    bool createGameAccountIfNotFound) {
  return authenticationFlow_->Login(loginCredentials, createGameAccountIfNotFound);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::LoginNew(bool frictionlessRecover) {
  return authenticationFlow_->LoginNew(frictionlessRecover);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::LoginExisting() {
  return authenticationFlow_->LoginExisting();
}

AttachTask AuthenticationFlowUserAcquisitionBridge::Attach(kit::identity::AuthenticationMethod authMethod) {
  return ReportRegistrations(authenticationFlow_->Attach(authMethod), {authMethod});
}

AttachTask AuthenticationFlowUserAcquisitionBridge::Attach(
    const std::optional<kit::identity::SsoToken>& ssoToken) {
  // Copied up front, so the continuation owns its list and does not depend on the caller's token.
  // With no token the list is empty: the flow is still asked, but even a success reports nothing.
  std::vector<kit::identity::AuthenticationMethod> methods;
  if (ssoToken)
    methods.assign(ssoToken->AuthenticationContexts.begin(), ssoToken->AuthenticationContexts.end());
  return ReportRegistrations(authenticationFlow_->Attach(ssoToken), std::move(methods));
}

AttachTask AuthenticationFlowUserAcquisitionBridge::ReportRegistrations(
    const AttachTask& attach, std::vector<kit::identity::AuthenticationMethod> methods) {
  // Held weakly, so a pending attachment does not keep the tracker alive. If the tracker is gone,
  // or was null from the start, lock gives null and the reports are skipped.
  std::weak_ptr<kit::acquisition::UATrackerBase> weakTracker = userAcquisitionTracker_;
  // Faulted and canceled attachments are forwarded without running the lambda, which is why it
  // reads Result without checking for them.
  return core::threading::VTaskExtensions::CallbackOrForwardErrors(
      attach, [weakTracker, methods = std::move(methods)](const AttachTask& done) {
        const AttachResult& result = done.Result();
        if (result.IsSuccessful()) {
          if (const auto tracker = weakTracker.lock()) {
            // A token with two contexts makes two calls, each with the method converted by ToSnid
            // first.
            for (const auto method : methods)
              tracker->OnRegistration(kit::identity::IdentityServiceUtils::ToSnid(method));
          }
        }
        return result;
      });
}

AuthenticationFlowBase::ImpersonateTask AuthenticationFlowUserAcquisitionBridge::Impersonate(
    const std::optional<kit::identity::AccountImpersonated>& account) {
  return authenticationFlow_->Impersonate(account);
}
LoginTask AuthenticationFlowUserAcquisitionBridge::RecoverWithCredentials(
    const std::optional<kit::identity::InstallCredentials>& credentials) {
  return authenticationFlow_->RecoverWithCredentials(credentials);
}
// Returns an AttachTask as well but bypasses ReportRegistrations, so an email update counts as no
// registration.
AttachTask AuthenticationFlowUserAcquisitionBridge::UpdateEmail() {
  return authenticationFlow_->UpdateEmail();
}
AuthenticationFlowBase::VerifyTask AuthenticationFlowUserAcquisitionBridge::VerifyAccount() {
  return authenticationFlow_->VerifyAccount();
}
platform::Task<LogoutResult> AuthenticationFlowUserAcquisitionBridge::Logout() {
  return authenticationFlow_->Logout();
}
AuthenticationFlowBase::ChannelList AuthenticationFlowUserAcquisitionBridge::LoginChannels() const {
  return authenticationFlow_->LoginChannels();
}
std::optional<AccountDetails> AuthenticationFlowUserAcquisitionBridge::Account() const {
  return authenticationFlow_->Account();
}

void AuthenticationFlowUserAcquisitionBridge::Dispose(bool disposing) {
  // Acts once, and only when disposing is true. The flag is set before the call into the flow, so
  // a nested Dispose returns here.
  if (!disposing || isDisposed_) return;
  isDisposed_ = true;
  if (authenticationFlow_) authenticationFlow_->Dispose();
}

void VdkDependencyMetricsUserAcquisitionAuthentication::Init(core::Vdk::Builder& builder) {
  builder.AddDecorator<AuthenticationFlowBase>(
      [](core::Vdk::Initializer& in,
         std::shared_ptr<AuthenticationFlowBase> flow) -> std::shared_ptr<AuthenticationFlowBase> {
        // A null flow is passed on unwrapped, so later users still see null instead of a bridge
        // whose calls would dereference it.
        if (!flow) return flow;
        return std::make_shared<AuthenticationFlowUserAcquisitionBridge>(
            std::move(flow), in.Get<kit::acquisition::UATrackerBase>());
      });
}

}  // namespace kavrik::login::acquisition

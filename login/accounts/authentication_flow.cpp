#include "login/accounts/authentication_flow.h"

#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/string_util.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/email_verification.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace identity = kit::identity;
using Log = core::Log<AuthenticationFlow>;

namespace {

identity::LoginCredentials SsoCredentials(const identity::SsoToken& token) {
  return identity::LoginCredentials{identity::AuthenticationMethod::VarloSso, std::nullopt, token.Token};
}

AttachResult AttachFailure(LoginError error) {
  return AttachResult::Error(login::AttachError(LoginErrorInfo{error, std::nullopt}));
}

}  // namespace

AuthenticationFlow::AuthenticationFlow(AuthenticationFlowParts parts) {
  core::MultiPreconditions checks;
  checks.NotNull(parts.settings, "settings");
  checks.NotNull(parts.accountStore, "accountStore");
  checks.NotNull(parts.ssoTokenStore, "ssoTokenStore");
  checks.NotNull(parts.tracking, "tracking");
  checks.NotNull(parts.identityService, "identityService");
  checks.NotNull(parts.messagingService, "messagingService");
  checks.NotNull(parts.serviceClient, "serviceClient");
  checks.NotNull(parts.loginChannels, "loginChannels");
  if (!checks.IsSuccessful()) return;
  context_ = AuthenticationFlowContext::Create(std::move(parts));
}

std::shared_ptr<CommandLauncher> AuthenticationFlow::Launcher(bool checkDisposed) const {
  if (!static_cast<bool>(core::Preconditions::NotNull(context_, "context"))) return nullptr;
  if (checkDisposed && !static_cast<bool>(core::Preconditions::False(isDisposed_, "isDisposed")))
    return nullptr;
  return context_->CommandLauncher();
}

LoginTask AuthenticationFlow::Login(bool frictionlessRecover) {
  const auto launcher = Launcher();
  if (!launcher) return LoginTask::FromResult(LoginPreconditionError());
  Log::Trace("logging in default flow");
  std::optional<AccountDetails> last = context_->AccountStore()->GetLastUsedAccount();
  if (last) return launcher->LoginAccount(std::move(last), std::nullopt);
  return LoginNew(frictionlessRecover);
}

LoginTask AuthenticationFlow::LoginNew(bool frictionlessRecover) {
  const auto launcher = Launcher();
  if (!launcher) return LoginTask::FromResult(LoginPreconditionError());
  if (frictionlessRecover && context_->Settings()->HandleFrictionlessRecovery()) {
    Log::Trace("attempting frictionless authentication");
    return launcher->FrictionlessAuthentication();
  }
  Log::Trace("creating new");
  return launcher->CreateNewAccount(std::nullopt, std::nullopt);
}

LoginTask AuthenticationFlow::LoginExisting() {
  if (!Launcher()) return LoginTask::FromResult(LoginPreconditionError());
  Log::Trace("logging in existing flow");
  const std::optional<AccountDetails> last = context_->AccountStore()->GetLastUsedAccount();
  if (!last)
    return LoginTask::FromResult(
        LoginResult::Error(LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt}));
  return Login(last);
}

LoginTask AuthenticationFlow::Login(const std::optional<AccountDetails>& account) {
  const auto launcher = Launcher();
  if (!launcher) return LoginTask::FromResult(LoginPreconditionError());
  return launcher->LoginAccount(account, std::nullopt);
}

LoginTask AuthenticationFlow::Login(identity::AuthenticationMethod authMethod,
                                    bool createGameAccountIfNotFound) {
  const auto launcher = Launcher();
  if (!launcher) return LoginTask::FromResult(LoginPreconditionError());
  return launcher->Login(authMethod, createGameAccountIfNotFound);
}

LoginTask AuthenticationFlow::Login(const std::optional<identity::SsoToken>& ssoToken,
                                    bool createGameAccountIfNotFound) {
  Log::Trace("logging in user account via sso token");
  const auto launcher = Launcher();
  if (!launcher || !static_cast<bool>(core::Preconditions::NotNullStruct(ssoToken, "ssoToken"))) {
    return LoginTask::FromResult(LoginPreconditionError());
  }
  return launcher->CreateOrRecoverAccount(SsoCredentials(*ssoToken), createGameAccountIfNotFound);
}

LoginTask AuthenticationFlow::Login(const std::optional<identity::LoginCredentials>& loginCredentials,
                                    bool createGameAccountIfNotFound) {
  Log::Trace("logging in user account via login credentials");
  const auto launcher = Launcher();
  if (!launcher ||
      !static_cast<bool>(core::Preconditions::NotNullStruct(loginCredentials, "loginCredentials"))) {
    return LoginTask::FromResult(LoginPreconditionError());
  }
  if (AuthenticationFlowUtils::IsVarloEmailAccount(loginCredentials->Type) &&
      core::StringUtil::IsNullOrWhiteSpace(loginCredentials->Secret)) {
    return launcher->CreateOrRecoverAccountWithEmail(loginCredentials, createGameAccountIfNotFound)
        .ContinueWith([](const AttachTask& done) { return ToLoginResult(done.Result()); });
  }
  return launcher->CreateOrRecoverAccount(loginCredentials, createGameAccountIfNotFound);
}

AttachTask AuthenticationFlow::Attach(identity::AuthenticationMethod authMethod) {
  const auto launcher = Launcher();
  if (!launcher) return AttachTask::FromResult(AttachPreconditionError());
  return launcher->Attach(authMethod);
}

AttachTask AuthenticationFlow::Attach(const std::optional<identity::SsoToken>& ssoToken) {
  if (context_ && context_->Impersonating())
    return AttachTask::FromResult(AttachFailure(LoginError::Impersonating));
  Log::Trace("Attaching user account via sso token");
  core::MultiPreconditions checks;
  checks.NotNullStruct(context_ ? context_->Account() : std::nullopt, "_accountDetails");
  checks.NotNullStruct(ssoToken, "ssoToken");
  checks.False(isDisposed_, "isDisposed");
  const auto launcher = Launcher(false);
  if (!launcher || !checks.IsSuccessful()) return AttachTask::FromResult(AttachPreconditionError());
  return launcher->AttachByCredentials(SsoCredentials(*ssoToken), std::nullopt);
}

AuthenticationFlowBase::ImpersonateTask AuthenticationFlow::Impersonate(
    const std::optional<identity::AccountImpersonated>& account) {
  const auto launcher = Launcher(false);
  if (!launcher) {
    return ImpersonateTask::FromResult(
        core::Result<AccountDetails, ImpersonateError>::Error(ImpersonateError::Preconditions));
  }
  return launcher->Impersonate(account);
}

LoginTask AuthenticationFlow::RecoverWithCredentials(
    const std::optional<identity::InstallCredentials>& credentials) {
  const auto launcher = Launcher(false);
  if (!launcher) return LoginTask::FromResult(LoginPreconditionError());
  return launcher->RecoverWithCredentials(credentials);
}

AttachTask AuthenticationFlow::UpdateEmail() {
  const auto launcher = Launcher();
  if (!launcher) return AttachTask::FromResult(AttachPreconditionError());
  auto flow = VarloAccountLoginFlow::OverLauncher(
      identity::AuthenticationMethod::VarloEmailUnverified, context_->Tracking(), true, launcher,
      [](CommandLauncher& alive, const identity::LoginCredentials& credentials) {
        return alive.UpdateEmail(credentials);
      });
  context_->Settings()->AuthFlowCallbacks()->OnPromptEmailChange(flow);
  return flow->CompletionTask();
}

AuthenticationFlowBase::VerifyTask AuthenticationFlow::VerifyAccount() {
  const auto launcher = Launcher();
  if (!launcher) {
    return VerifyTask::FromResult(core::Result<AccountDetails, VerifyErrorInfo>::Error(
        VerifyErrorInfo{VerifyError::Preconditions, std::nullopt}));
  }
  return launcher->VerifyAccount();
}

platform::Task<LogoutResult> AuthenticationFlow::Logout() {
  const auto launcher = Launcher(false);
  if (!launcher)
    return platform::Task<LogoutResult>::FromResult(LogoutResult::Error(LogoutError::Preconditions));
  return launcher->Logout();
}

SecurityTask AuthenticationFlow::ResolveSecurityChallenge(
    const identity::SecurityChallengeInfo& info,
    const std::optional<identity::LoginCredentials>& credentials) {
  const auto launcher = Launcher(false);
  if (!launcher) {
    return SecurityTask::FromResult(core::Result<identity::SecurityLoginCredentials, LoginErrorInfo>::Error(
        LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
  }
  return launcher->ResolveSecurityChallenge(info, credentials);
}

void AuthenticationFlow::SaveAndSetSession(const AccountDetails& account) {
  if (context_) context_->SaveAndSetSession(account);
}

AuthenticationFlowBase::ChannelList AuthenticationFlow::LoginChannels() const {
  ChannelList channels;
  if (!context_) return channels;
  for (const auto& channel : context_->LoginChannels()) channels.push_back(channel);
  return channels;
}

std::optional<AccountDetails> AuthenticationFlow::Account() const {
  return context_ ? context_->Account() : std::nullopt;
}

void AuthenticationFlow::Dispose(bool disposing) {
  if (isDisposed_ || !disposing) return;
  if (context_) context_->Dispose();
  isDisposed_ = true;
}

}  // namespace kavrik::login

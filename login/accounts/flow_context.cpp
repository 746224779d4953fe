#include "login/accounts/flow_context.h"

#include <utility>

#include "core/logging/log.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/authentication_flow.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/email_verification.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace {
using Log = core::Log<AuthenticationFlow>;
}  // namespace

std::string AccountLogText(const std::optional<AccountDetails>& account) {
  if (!account) return "null";
  std::optional<kit::identity::InstallCredentials> install;
  if (account->InstallCredentials())
    install = kit::identity::InstallCredentials{account->InstallCredentials()->Identifier, {}};
  return AccountDetails(install, account->GameAccount(), std::nullopt, account->UserAccount(), std::nullopt,
                        account->Metadata())
      .ToString();
}

AuthenticationFlowContext::AuthenticationFlowContext(AuthenticationFlowParts parts)
    : parts_(std::move(parts)) {
  if (!parts_.loginChannels) return;
  for (const auto& channel : parts_.loginChannels->Channels()) {
    if (!channel) continue;
    const auto method = channel->AuthenticationMethod();
    if (loginChannelsByAuthMethod_.count(method) != 0) {
      // Two channels of one method would make the map and the list disagree on who signs in.
      Log::Error("a second login channel for {0} is refused: each method has one channel",
                 MethodName(method));
      continue;
    }
    auto tracked = std::make_shared<LoginChannelTracked>(channel, parts_.tracking);
    loginChannels_.push_back(tracked);
    loginChannelsByAuthMethod_.emplace(method, std::move(tracked));
  }
}

std::shared_ptr<AuthenticationFlowContext> AuthenticationFlowContext::Create(AuthenticationFlowParts parts) {
  std::shared_ptr<AuthenticationFlowContext> context(new AuthenticationFlowContext(std::move(parts)));
  context->commandLauncher_ = std::make_shared<login::CommandLauncher>(context);
  const AuthenticationFlowParts& p = context->parts_;
  // A context short of a part has no e-mail steps: what needs them answers Preconditions.
  if (p.identityService && p.messagingService && p.settings && p.tracking) {
    context->emailVerification_ = std::make_shared<login::EmailVerification>(
        p.identityService, p.messagingService, p.settings, p.tracking, context);
  }
  return context;
}

void AuthenticationFlowContext::SaveAndSetSession(const AccountDetails& account, bool impersonate) {
  account_ = account;
  if (impersonate) {
    impersonating_ = true;
  } else {
    if (parts_.accountStore) parts_.accountStore->Save(account);
    if (account.UserAccount() && account.SsoToken() && parts_.ssoTokenStore) {
      parts_.ssoTokenStore->Save(SsoTokenInfo(account.UserAccount(), account.SsoToken()));
    }
  }
  if (parts_.serviceClient) parts_.serviceClient->SetSession(AuthenticationFlowUtils::ToUserSession(account));
}

void AuthenticationFlowContext::Dispose() {
  isDisposed_ = true;
  if (emailVerification_) emailVerification_->Dispose();
}

void AuthenticationFlowContext::ClearSession() {
  if (parts_.serviceClient) parts_.serviceClient->SetSession(nullptr);
  account_.reset();
  impersonating_ = false;
}

void AuthenticationFlowContext::RemoveAccountCredentials(const AccountDetails& account) {
  if (account_ && *account_ == account) {
    // The logout clears what belongs to the current account.
    (void)commandLauncher_->Logout().ContinueWith([](const platform::Task<LogoutResult>& done) {
      if (done.IsFaulted()) done.MarkExceptionObserved();
    });
    return;
  }
  if (parts_.accountStore && account.InstallCredentials()) {
    parts_.accountStore->Delete(account.InstallCredentials()->Identifier);
  }
  if (!account.UserAccount() || !parts_.ssoTokenStore) return;
  const std::optional<SsoTokenInfo> stored = parts_.ssoTokenStore->Get();
  if (stored && stored->UserAccount() && stored->UserAccount()->Id == account.UserAccount()->Id) {
    parts_.ssoTokenStore->Delete();
  }
}

SecurityTask AuthenticationFlowContext::ResolveSecurityChallenge(
    const kit::identity::SecurityChallengeInfo& info,
    const std::optional<kit::identity::LoginCredentials>& credentials) {
  return commandLauncher_->ResolveSecurityChallenge(info, credentials);
}

}  // namespace kavrik::login

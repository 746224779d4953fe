// The commands that change or end the session: the e-mail update, impersonation and logout.
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/command_helpers.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Category = identity::IdentityServiceErrorCategory;
using commands::ToLoginError;

// ---- UpdateEmailCommand ----

UpdateEmailCommand::ResultTask UpdateEmailCommand::OnExecute() {
  const std::optional<AccountDetails> current = Account();
  core::MultiPreconditions checks;
  checks.NotNullStruct(loginCredentials_, "LginCredentials");
  checks.NotNullStruct(current, "");
  if (!checks.IsSuccessful()) co_return co_await PreconditionErrorReturn();
  auto updating = IdentityService()->UpdateEmail(loginCredentials_, current->InstallCredentials());
  const auto updated = co_await updating;
  if (updated.IsSuccessful()) {
    auto confirming = Launcher()->PromptConfirmAuthCodeLoop(loginCredentials_->Identifier);
    const auto confirmed = co_await confirming;
    // The confirmation step has stored the moved account already.
    if (confirmed.IsSuccessful() && confirmed.SuccessValue()) {
      co_return ResultType::Success(Account().value_or(AccountDetails()));
    }
    co_return ResultType::Error(
        AttachError(LoginErrorInfo{LoginError::SecuringCanceledLogin, loginCredentials_}),
        "User canceled getting an auth code");
  }
  const auto info = updated.ErrorInfo();
  const Category category = info->Error().Category;
  if (category == Category::AccessDenied) {
    co_return ResultType::Error(
        AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt}),
        std::string("UpdateEmail failed: ") + "Attempt to update an unverified email.", info);
  }
  co_return ResultType::Error(AttachError(LoginErrorInfo{ToLoginError(category), std::nullopt}),
                              "UpdateEmail failed: " + info->Message(), info);
}

// ---- ImpersonateCommand ----

ImpersonateCommand::ResultTask ImpersonateCommand::OnExecute() {
  if (!static_cast<bool>(core::Preconditions::NotNullStruct(account_, "ImpersonatedAccount"))) {
    return PreconditionErrorReturn();
  }
  const std::optional<AccountDetails> account = AccountDetails::From(account_);
  if (!account) return PreconditionErrorReturn();
  Context()->ImpersonateSession(*account);
  return Completed(ResultType::Success(Account().value_or(AccountDetails())));
}

// ---- LogoutCommand ----

LogoutCommand::ResultTask LogoutCommand::OnExecute() {
  const std::optional<AccountDetails> current = Account();
  if (!current) co_return ResultType::Error(LogoutError::NotLoggedIn);
  const auto& user = current->UserAccount();
  std::vector<ChannelLogoutTask> logouts;
  for (const auto& channel : LoginChannels()) {
    const AuthMethod method = channel->AuthenticationMethod();
    // A channel the account does not use has nothing of this player to sign out of.
    if (AuthenticationFlowUtils::IsVarloEmailAccount(method) && !(user && user->Email)) continue;
    if (method == AuthMethod::Facebook && !(user && user->Facebook)) continue;
    logouts.push_back(channel->Logout());
  }
  // Their own results do not matter; a logout that faults faults the whole logout before anything
  // is deleted.
  for (auto& logout : logouts) (void)co_await logout;
  if (current->InstallCredentials()) AccountStore()->Delete(current->InstallCredentials()->Identifier);
  if (user) {
    const std::optional<SsoTokenInfo> stored = SsoTokenStore()->Get();
    if (stored && stored->SsoToken() && stored->UserAccount() && stored->UserAccount()->Id == user->Id) {
      SsoTokenStore()->Delete();
    }
  }
  Context()->ClearSession();
  co_return ResultType::Success(core::Unit{});
}

}  // namespace kavrik::login

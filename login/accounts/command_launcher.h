// CommandLauncher: one operation per account command. Each builds the command with its arguments
// and answers its Execute on the launcher's context; nothing is queued or serialized, so commands
// launched together run interleaved. Logout turns the logout command's valueless result into a
// Result<LogoutError>.
//
// The context owns its launcher, which holds the context weakly: a launch after the context is
// gone meets an absent context and answers the command's Preconditions error. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/identity/identity_records.h"
#include "login/accounts/account_prompts.h"

namespace kavrik::login {

class AuthenticationFlowContext;

class CommandLauncher {
 public:
  using OptionalCredentials = std::optional<kit::identity::LoginCredentials>;
  using OptionalSecurityCredentials = std::optional<kit::identity::SecurityLoginCredentials>;
  // Absent credentials: the player cancelled the prompt.
  using CredentialsTask =
      platform::Task<core::Result<std::optional<kit::identity::LoginCredentials>, LoginErrorInfo>>;
  using SecurityCredentialsTask =
      platform::Task<core::Result<kit::identity::SecurityLoginCredentials, LoginErrorInfo>>;

  explicit CommandLauncher(std::weak_ptr<AuthenticationFlowContext> context) : context_(std::move(context)) {}

  AttachTask Attach(kit::identity::AuthenticationMethod authMethod);
  AttachTask AttachByCredentials(OptionalCredentials loginCredentials,
                                 OptionalSecurityCredentials securityLoginCredentials);
  AttachTask AttachEmail(OptionalCredentials loginCredentials);
  LoginTask CreateNewAccount(OptionalCredentials loginCredentials,
                             OptionalSecurityCredentials securityLoginCredentials);
  LoginTask CreateOrRecoverAccount(OptionalCredentials loginCredentials, bool createGameAccountIfNotFound);
  AttachTask CreateOrRecoverAccountWithEmail(OptionalCredentials loginCredentials,
                                             bool createGameAccountIfNotFound);
  LoginTask FrictionlessAuthentication();
  LoginTask Login(kit::identity::AuthenticationMethod authMethod, bool createGameAccountIfNotFound);
  LoginTask LoginAccount(std::optional<AccountDetails> accountToLogin,
                         OptionalSecurityCredentials securityLoginCredentials);
  platform::Task<LogoutResult> Logout();
  CredentialsTask PromptAuthCodeLoop(std::optional<std::string> emailAddress,
                                     kit::identity::AuthContext authContext);
  CredentialsTask PromptConfirmAuthCodeLoop(std::optional<std::string> emailAddress);
  LoginTask RecoverExistingAccount(OptionalCredentials loginCredentials,
                                   OptionalSecurityCredentials securityLoginCredentials,
                                   bool createGameAccountIfNotFound);
  LoginTask RecoverWithCredentials(std::optional<kit::identity::InstallCredentials> installCredentials);
  SecurityCredentialsTask ResolveSecurityChallenge(kit::identity::SecurityChallengeInfo securityChallengeInfo,
                                                   OptionalCredentials loginCredentials);
  AttachTask UpdateEmail(OptionalCredentials loginCredentials);
  platform::Task<core::Result<AccountDetails, VerifyErrorInfo>> VerifyAccount();

 private:
  // Only the flow's own Impersonate reaches the command: no deep link, notification or prompt
  // step can make another player's account the session.
  friend class AuthenticationFlow;
  platform::Task<core::Result<AccountDetails, ImpersonateError>> Impersonate(
      std::optional<kit::identity::AccountImpersonated> account);

  template <typename Command, typename... Args>
  auto Launch(Args&&... args);

  std::weak_ptr<AuthenticationFlowContext> context_;
};

}  // namespace kavrik::login

#include "login/accounts/command_launcher.h"

#include <utility>

#include "login/accounts/account_commands.h"

namespace kavrik::login {

namespace identity = kit::identity;

template <typename Command, typename... Args>
auto CommandLauncher::Launch(Args&&... args) {
  auto command = std::make_shared<Command>(std::forward<Args>(args)...);
  return command->Execute(context_.lock());
}

AttachTask CommandLauncher::Attach(identity::AuthenticationMethod authMethod) {
  return Launch<AttachCommand>(authMethod);
}

AttachTask CommandLauncher::AttachByCredentials(OptionalCredentials loginCredentials,
                                                OptionalSecurityCredentials securityLoginCredentials) {
  return Launch<AttachByCredentialsCommand>(std::move(loginCredentials), std::move(securityLoginCredentials));
}

AttachTask CommandLauncher::AttachEmail(OptionalCredentials loginCredentials) {
  return Launch<AttachEmailCommand>(std::move(loginCredentials));
}

LoginTask CommandLauncher::CreateNewAccount(OptionalCredentials loginCredentials,
                                            OptionalSecurityCredentials securityLoginCredentials) {
  return Launch<CreateNewAccountCommand>(std::move(loginCredentials), std::move(securityLoginCredentials));
}

LoginTask CommandLauncher::CreateOrRecoverAccount(OptionalCredentials loginCredentials,
                                                  bool createGameAccountIfNotFound) {
  return Launch<CreateOrRecoverAccountCommand>(std::move(loginCredentials), createGameAccountIfNotFound);
}

AttachTask CommandLauncher::CreateOrRecoverAccountWithEmail(OptionalCredentials loginCredentials,
                                                            bool createGameAccountIfNotFound) {
  return Launch<CreateOrRecoverAccountWithEmailCommand>(std::move(loginCredentials),
                                                        createGameAccountIfNotFound);
}

LoginTask CommandLauncher::FrictionlessAuthentication() {
  return Launch<FrictionlessAuthenticationCommand>();
}

platform::Task<core::Result<AccountDetails, ImpersonateError>> CommandLauncher::Impersonate(
    std::optional<identity::AccountImpersonated> account) {
  return Launch<ImpersonateCommand>(std::move(account));
}

LoginTask CommandLauncher::Login(identity::AuthenticationMethod authMethod,
                                 bool createGameAccountIfNotFound) {
  return Launch<kitcommands::LoginCommand>(authMethod, createGameAccountIfNotFound);
}

LoginTask CommandLauncher::LoginAccount(std::optional<AccountDetails> accountToLogin,
                                        OptionalSecurityCredentials securityLoginCredentials) {
  return Launch<LoginAccountCommand>(std::move(accountToLogin), std::move(securityLoginCredentials));
}

platform::Task<LogoutResult> CommandLauncher::Logout() {
  using Done = platform::Task<LogoutCommand::ResultType>;
  // A faulted command faults the returned task (Result() rethrows inside the continuation).
  return Launch<LogoutCommand>().ContinueWith([](const Done& done) {
    const LogoutCommand::ResultType& result = done.Result();
    if (result.IsSuccessful()) return LogoutResult::Success();
    return LogoutResult::Error(result.ErrorValue());
  });
}

CommandLauncher::CredentialsTask CommandLauncher::PromptAuthCodeLoop(std::optional<std::string> emailAddress,
                                                                     identity::AuthContext authContext) {
  return Launch<PromptAuthCodeLoopCommand>(std::move(emailAddress), authContext);
}

CommandLauncher::CredentialsTask CommandLauncher::PromptConfirmAuthCodeLoop(
    std::optional<std::string> emailAddress) {
  return Launch<PromptConfirmAuthCodeLoopCommand>(std::move(emailAddress));
}

LoginTask CommandLauncher::RecoverExistingAccount(OptionalCredentials loginCredentials,
                                                  OptionalSecurityCredentials securityLoginCredentials,
                                                  bool createGameAccountIfNotFound) {
  return Launch<RecoverExistingAccountCommand>(
      std::move(loginCredentials), std::move(securityLoginCredentials), createGameAccountIfNotFound);
}

LoginTask CommandLauncher::RecoverWithCredentials(
    std::optional<identity::InstallCredentials> installCredentials) {
  return Launch<RecoverWithCredentialsCommand>(std::move(installCredentials));
}

CommandLauncher::SecurityCredentialsTask CommandLauncher::ResolveSecurityChallenge(
    identity::SecurityChallengeInfo securityChallengeInfo, OptionalCredentials loginCredentials) {
  return Launch<ResolveSecurityChallengeCommand>(std::move(securityChallengeInfo),
                                                 std::move(loginCredentials));
}

AttachTask CommandLauncher::UpdateEmail(OptionalCredentials loginCredentials) {
  return Launch<UpdateEmailCommand>(std::move(loginCredentials));
}

platform::Task<core::Result<AccountDetails, VerifyErrorInfo>> CommandLauncher::VerifyAccount() {
  return Launch<VerifyAccountCommand>();
}

}  // namespace kavrik::login

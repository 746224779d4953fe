// The account commands: one object per identity operation, built with its arguments, executed once
// against the shared AuthenticationFlowContext, answering a task of a Result.
//
// CommandBase::Execute keeps the context, checks the two standard preconditions ("context" present,
// not "IsDisposed") and runs OnExecute; when a check fails it answers PreconditionErrorReturn and
// does nothing else: no service call, no count, no log line. Commands launch other commands only
// through the context's CommandLauncher. Log lines go to the log source of AuthenticationFlow and
// show credentials as method and identifier, accounts without their secrets.
//
// Main thread; a command is used once and kept alive by its own task until it completes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/result/result.h"
#include "core/result/unit.h"
#include "kit/identity/identity_records.h"
#include "login/accounts/flow_context.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

class AuthenticationFlow;

template <typename TResult, typename TError>
class CommandBase : public std::enable_shared_from_this<CommandBase<TResult, TError>> {
 public:
  using ResultType = core::Result<TResult, TError>;
  using ResultTask = platform::Task<ResultType>;

  virtual ~CommandBase() = default;

  ResultTask Execute(std::shared_ptr<AuthenticationFlowContext> context) {
    context_ = std::move(context);
    if (!CheckStandardPreconditions()) return PreconditionErrorReturn();
    ResultTask task = OnExecute();
    // The command lives until its task ends: the continuation holds it.
    (void)task.ContinueWith([self = this->shared_from_this()](const ResultTask&) {});
    return task;
  }

  // Checked without the logging preconditions: a refused command leaves no trace.
  bool CheckStandardPreconditions() const { return context_ != nullptr && !context_->IsDisposed(); }

  virtual ResultTask PreconditionErrorReturn() const = 0;

 protected:
  virtual ResultTask OnExecute() = 0;

  const std::shared_ptr<AuthenticationFlowContext>& Context() const { return context_; }
  std::optional<AccountDetails> Account() const { return context_ ? context_->Account() : std::nullopt; }
  std::shared_ptr<AuthenticationFlowSettings> Settings() const { return Part(&Ctx::Settings); }
  std::shared_ptr<AccountStoreBase> AccountStore() const { return Part(&Ctx::AccountStore); }
  std::shared_ptr<SingularSsoTokenStoreBase> SsoTokenStore() const { return Part(&Ctx::SsoTokenStore); }
  std::shared_ptr<kit::identity::IdentityServiceBase> IdentityService() const {
    return Part(&Ctx::IdentityService);
  }
  std::shared_ptr<kit::messaging::MessagingServiceBase> MessagingService() const {
    return Part(&Ctx::MessagingService);
  }
  std::shared_ptr<AuthenticationFlowTrackingBase> Tracking() const { return Part(&Ctx::Tracking); }
  std::shared_ptr<kit::ServiceClientBase> ServiceClient() const { return Part(&Ctx::ServiceClient); }
  AuthenticationFlowContext::TrackedChannels LoginChannels() const {
    return context_ ? context_->LoginChannels() : AuthenticationFlowContext::TrackedChannels{};
  }
  AuthenticationFlowContext::ChannelsByMethod LoginChannelsByAuthMethod() const {
    return context_ ? context_->LoginChannelsByAuthMethod() : AuthenticationFlowContext::ChannelsByMethod{};
  }
  std::shared_ptr<EmailVerificationBase> EmailVerification() const { return Part(&Ctx::EmailVerification); }
  bool Impersonating() const { return context_ && context_->Impersonating(); }
  std::shared_ptr<CommandLauncher> Launcher() const { return Part(&Ctx::CommandLauncher); }

  static ResultTask Completed(ResultType result) { return ResultTask::FromResult(std::move(result)); }

 private:
  using Ctx = AuthenticationFlowContext;
  template <typename P>
  P Part(const P& (Ctx::*getter)() const) const {
    return context_ ? ((*context_).*getter)() : P{};
  }

  std::shared_ptr<AuthenticationFlowContext> context_;
};

// The command families by their result shape, each with its Preconditions error.
class LoginCommandBase : public CommandBase<AccountDetails, LoginErrorInfo> {
 public:
  ResultTask PreconditionErrorReturn() const override { return Completed(LoginPreconditionError()); }
};
class AttachCommandBase : public CommandBase<AccountDetails, AttachError> {
 public:
  ResultTask PreconditionErrorReturn() const override { return Completed(AttachPreconditionError()); }
};

using OptionalCredentials = std::optional<kit::identity::LoginCredentials>;
using OptionalSecurityCredentials = std::optional<kit::identity::SecurityLoginCredentials>;

// The commands over credentials the caller already has, in a command family: what they are built
// with, kept as given (the login credentials, the security credentials of a challenge's retry, and
// whether a missing game account is created). A command leaves unset what it does not take.
template <typename Family>
class GivenCredentialsCommand : public Family {
 protected:
  explicit GivenCredentialsCommand(OptionalCredentials loginCredentials,
                                   OptionalSecurityCredentials securityLoginCredentials = std::nullopt,
                                   bool createGameAccountIfNotFound = false)
      : loginCredentials_(std::move(loginCredentials)),
        securityLoginCredentials_(std::move(securityLoginCredentials)),
        createGameAccountIfNotFound_(createGameAccountIfNotFound) {}

  OptionalCredentials loginCredentials_;
  OptionalSecurityCredentials securityLoginCredentials_;
  bool createGameAccountIfNotFound_;
};

// ---- Sign-in and creation ----

class LoginAccountCommand final : public LoginCommandBase {
 public:
  LoginAccountCommand(std::optional<AccountDetails> accountToLogin,
                      OptionalSecurityCredentials securityLoginCredentials)
      : account_(std::move(accountToLogin)), securityLoginCredentials_(std::move(securityLoginCredentials)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask Failed(const kit::identity::IdentityResult<kit::identity::AccountUpdated>& refreshed);

  std::optional<AccountDetails> account_;
  OptionalSecurityCredentials securityLoginCredentials_;
};

class CreateNewAccountCommand final : public GivenCredentialsCommand<LoginCommandBase> {
 public:
  CreateNewAccountCommand(OptionalCredentials loginCredentials,
                          OptionalSecurityCredentials securityLoginCredentials)
      : GivenCredentialsCommand(std::move(loginCredentials), std::move(securityLoginCredentials)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask CreateAnonymous(OptionalSecurityCredentials security);
  ResultTask CreateWithCredentials();
  ResultTask AfterSecureCreation(const kit::identity::AccountCreated& created);
};

class FrictionlessAuthenticationCommand final : public LoginCommandBase {
 protected:
  ResultTask OnExecute() override;

 private:
  platform::Task<OptionalCredentials> SsoStage();
  platform::Task<OptionalCredentials> ChannelStage(platform::Task<OptionalCredentials> previous,
                                                   std::shared_ptr<LoginChannelTracked> channel);
  ResultTask Decide(platform::Task<OptionalCredentials> candidate);
};

namespace kitcommands {

// Signs in through one method: the e-mail prompt, a login channel or the stored SSO token.
class LoginCommand final : public LoginCommandBase {
 public:
  LoginCommand(kit::identity::AuthenticationMethod authMethod, bool createGameAccountIfNotFound)
      : authMethod_(authMethod), createGameAccountIfNotFound_(createGameAccountIfNotFound) {}

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask LoginChannel(std::shared_ptr<LoginChannelTracked> channel);
  // Hands the game an e-mail prompt whose submit creates or recovers the account of the address.
  ResultTask LoginWithEmail();

  kit::identity::AuthenticationMethod authMethod_;
  bool createGameAccountIfNotFound_;
};

}  // namespace kitcommands

class CreateOrRecoverAccountCommand final : public GivenCredentialsCommand<LoginCommandBase> {
 public:
  CreateOrRecoverAccountCommand(OptionalCredentials loginCredentials, bool createGameAccountIfNotFound)
      : GivenCredentialsCommand(std::move(loginCredentials), std::nullopt, createGameAccountIfNotFound) {}

 protected:
  ResultTask OnExecute() override;
};

class CreateOrRecoverAccountWithEmailCommand final : public GivenCredentialsCommand<AttachCommandBase> {
 public:
  CreateOrRecoverAccountWithEmailCommand(OptionalCredentials loginCredentials,
                                         bool createGameAccountIfNotFound)
      : GivenCredentialsCommand(std::move(loginCredentials), std::nullopt, createGameAccountIfNotFound) {}

 protected:
  ResultTask OnExecute() override;
};

// ---- Attach ----

// Attaches one sign-in method to the signed-in account.
class AttachCommand final : public AttachCommandBase {
 public:
  explicit AttachCommand(kit::identity::AuthenticationMethod authMethod) : authMethod_(authMethod) {}

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask AttachChannel(std::shared_ptr<LoginChannelTracked> channel);

  kit::identity::AuthenticationMethod authMethod_;
};

// The identity call of an attach and the sorting of its outcome: a conflict (the credentials belong
// to another account) keeps the channel signed in, every other failure logs it out.
class AttachByCredentialsCommand final : public GivenCredentialsCommand<AttachCommandBase> {
 public:
  AttachByCredentialsCommand(OptionalCredentials loginCredentials,
                             OptionalSecurityCredentials securityLoginCredentials)
      : GivenCredentialsCommand(std::move(loginCredentials), std::move(securityLoginCredentials)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  struct Outcome {
    ResultType result;
    bool logoutChannel = false;
  };
  platform::Task<Outcome> Attempt();
  platform::Task<Outcome> Attached(const kit::identity::AccountUpdated& updated);
  platform::Task<Outcome> Refused(std::shared_ptr<core::ErrorInfo<kit::identity::IdentityServiceError>> info);
};

// Proves an e-mail address by its code, then attaches the verified credentials.
class AttachEmailCommand final : public GivenCredentialsCommand<AttachCommandBase> {
 public:
  explicit AttachEmailCommand(OptionalCredentials loginCredentials)
      : GivenCredentialsCommand(std::move(loginCredentials)) {}

 protected:
  ResultTask OnExecute() override;
};

// ---- Recovery ----

class RecoverExistingAccountCommand final : public GivenCredentialsCommand<LoginCommandBase> {
 public:
  RecoverExistingAccountCommand(OptionalCredentials loginCredentials,
                                OptionalSecurityCredentials securityLoginCredentials,
                                bool createGameAccountIfNotFound)
      : GivenCredentialsCommand(std::move(loginCredentials), std::move(securityLoginCredentials),
                                createGameAccountIfNotFound) {}

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask Refused(std::shared_ptr<core::ErrorInfo<kit::identity::IdentityServiceError>> info);
};

// Recovers an anonymous account by its install credentials; a challenged one is not anonymous.
class RecoverWithCredentialsCommand final : public LoginCommandBase {
 public:
  explicit RecoverWithCredentialsCommand(std::optional<kit::identity::InstallCredentials> installCredentials)
      : installCredentials_(std::move(installCredentials)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  std::optional<kit::identity::InstallCredentials> installCredentials_;
};

// ---- Verification, prompts and challenges ----

class VerifyAccountCommandBase : public CommandBase<AccountDetails, VerifyErrorInfo> {
 public:
  ResultTask PreconditionErrorReturn() const override {
    return Completed(ResultType::Error(VerifyErrorInfo{VerifyError::Preconditions, std::nullopt}));
  }
};

// Verifies the signed-in user account's e-mail address by a code or a link.
class VerifyAccountCommand final : public VerifyAccountCommandBase {
 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask ByCode(std::string email);
};

// Its success value is absent when the player cancelled the prompt.
class CredentialsCommandBase
    : public CommandBase<std::optional<kit::identity::LoginCredentials>, LoginErrorInfo> {
 public:
  ResultTask PreconditionErrorReturn() const override {
    return Completed(ResultType::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
  }
};

// Shows the auth-code prompt for the address; answers the accepted credentials, or none when the
// player cancelled. A malformed code (Info answering 3 or 12) sends a fresh one and answers Expired.
class PromptAuthCodeLoopCommand final : public CredentialsCommandBase {
 public:
  PromptAuthCodeLoopCommand(std::optional<std::string> emailAddress, kit::identity::AuthContext authContext)
      : emailAddress_(std::move(emailAddress)), authContext_(authContext) {}

 protected:
  ResultTask OnExecute() override;

 private:
  std::optional<std::string> emailAddress_;
  kit::identity::AuthContext authContext_;
};

// Confirms a new e-mail address of the signed-in account by its code: the accepted code moves the
// account to the address and stores it.
class PromptConfirmAuthCodeLoopCommand final : public CredentialsCommandBase {
 public:
  explicit PromptConfirmAuthCodeLoopCommand(std::optional<std::string> emailAddress)
      : emailAddress_(std::move(emailAddress)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  std::optional<std::string> emailAddress_;
};

class SecurityCommandBase : public CommandBase<kit::identity::SecurityLoginCredentials, LoginErrorInfo> {
 public:
  ResultTask PreconditionErrorReturn() const override {
    return Completed(ResultType::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
  }
};

// Asks the player how to prove the challenged account is theirs and obtains the security
// credentials for the retry. A captcha is shown only from an absolute https address.
class ResolveSecurityChallengeCommand final : public SecurityCommandBase {
 public:
  ResolveSecurityChallengeCommand(kit::identity::SecurityChallengeInfo securityChallengeInfo,
                                  OptionalCredentials loginCredentials)
      : securityChallengeInfo_(std::move(securityChallengeInfo)),
        loginCredentials_(std::move(loginCredentials)) {}

  // An absolute https address with a host: the only captcha page the game is asked to open.
  static bool IsAbsoluteHttpsAddress(const std::optional<std::string>& address);

 protected:
  ResultTask OnExecute() override;

 private:
  ResultTask ByEmail();
  ResultTask ByCaptcha();
  ResultTask Unsupported(SecurityMethodChoice choice);

  kit::identity::SecurityChallengeInfo securityChallengeInfo_;
  OptionalCredentials loginCredentials_;
};

// Moves the user account to a new e-mail address, confirmed by a code sent there.
class UpdateEmailCommand final : public GivenCredentialsCommand<AttachCommandBase> {
 public:
  explicit UpdateEmailCommand(OptionalCredentials loginCredentials)
      : GivenCredentialsCommand(std::move(loginCredentials)) {}

 protected:
  ResultTask OnExecute() override;
};

class ImpersonateCommandBase : public CommandBase<AccountDetails, ImpersonateError> {
 public:
  ResultTask PreconditionErrorReturn() const override {
    return Completed(ResultType::Error(ImpersonateError::Preconditions));
  }
};

// Makes an impersonated account the session; nothing is stored.
class ImpersonateCommand final : public ImpersonateCommandBase {
 public:
  explicit ImpersonateCommand(std::optional<kit::identity::AccountImpersonated> account)
      : account_(std::move(account)) {}

 protected:
  ResultTask OnExecute() override;

 private:
  std::optional<kit::identity::AccountImpersonated> account_;
};

// Its success value is always absent (Unit).
class LogoutCommandBase : public CommandBase<core::Unit, LogoutError> {
 public:
  ResultTask PreconditionErrorReturn() const override {
    return Completed(ResultType::Error(LogoutError::Preconditions));
  }
};

// Logs out of the channels the account uses, forgets the stored account and its SSO token and
// clears the session.
class LogoutCommand final : public LogoutCommandBase {
 protected:
  ResultTask OnExecute() override;
};

}  // namespace kavrik::login

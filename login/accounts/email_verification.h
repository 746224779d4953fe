// The prompts the account flow hands to the game and the e-mail sign-in steps behind them:
//
// - VarloAccountLoginFlow: the e-mail (identifier) prompt. A submitted address is checked, turned
//   into credentials and handed to the submit step; the first accepted submit, a cancel or a fail
//   completes the prompt once. A refused submit leaves it open for another try.
// - VarloAccountAuthCodeFlow: the auth-code prompt over a submit step (entered credentials to
//   accepted credentials) and a code request step (resend). Its completion yields the accepted
//   credentials, or none when the player cancelled.
// - EmailVerificationAuthCodeFlow: the auth-code prompt of an e-mail sign-in: submit exchanges the
//   code for the service's e-mail token (VerifyEmailAuth), resend starts the e-mail
//   authentication again (InitEmailAuth).
// - EmailVerification: e-mail sign-in and attach (start the e-mail authentication in auth context
//   CreateOrRecover or Recover, confirm the creation of a new user account with the player, run the
//   code prompt) and the e-mail answer to a security challenge (auth context SecurityChallenge).
//
// The e-mail token is the secret of the credentials a verified address yields: it never reaches a
// log line (credentials are logged as method and identifier).
//
// Main thread; the game calls the prompts from its screens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/identity/identity_service.h"
#include "kit/messaging/messaging_service.h"
#include "login/accounts/account_prompts.h"
#include "login/accounts/flow_context.h"
#include "login/accounts/flow_settings.h"
#include "login/accounts/flow_tracking.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::login {

enum class EmailAuthenticationAction : std::int32_t { Login = 0, Attach = 1 };

class VarloAccountLoginFlow final : public VarloAccountLoginFlowBase {
 public:
  using SubmitFunc = std::function<AttachTask(const kit::identity::LoginCredentials&)>;

  // Tracks the prompt's view. Without tracking or submit step the flow is unusable: the
  // precondition names "tracking" and "submitFunc" are logged and every submit answers
  // Preconditions.
  VarloAccountLoginFlow(kit::identity::AuthenticationMethod authMethod,
                        std::shared_ptr<AuthenticationFlowTrackingBase> tracking, bool isUpdateEmailFlow,
                        SubmitFunc submitFunc);

  // The prompt whose submit is a step of the flow's command launcher. It holds the launcher
  // weakly, as a prompt the game keeps must not keep the flow alive: a submit once the launcher is
  // gone answers Preconditions.
  using LauncherStep = std::function<AttachTask(CommandLauncher&, const kit::identity::LoginCredentials&)>;
  static std::shared_ptr<VarloAccountLoginFlow> OverLauncher(
      kit::identity::AuthenticationMethod authMethod,
      std::shared_ptr<AuthenticationFlowTrackingBase> tracking, bool isUpdateEmailFlow,
      const std::shared_ptr<CommandLauncher>& launcher, LauncherStep step);

  void Cancel() override;
  void Fail(std::shared_ptr<core::ErrorInfo<AttachError>> error) override;
  AttachTask SubmitIdentifier(const std::string& identifier) override;

  AttachTask CompletionTask() const { return completion_.Task(); }

 private:
  bool Finished() const { return completion_.Task().IsCompleted(); }
  void Track(TrackPromptAction action, const ContextOrError& error = std::nullopt) const;

  SubmitFunc submitFunc_;
  platform::TaskCompletionSource<AttachResult> completion_;
  kit::identity::AuthenticationMethod authMethod_;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking_;
  bool isUpdateEmailFlow_;
};

class VarloAccountAuthCodeFlow : public VarloAccountAuthCodeFlowBase {
 public:
  using CredentialsResult = core::Result<kit::identity::LoginCredentials, AuthSecretError>;
  using SubmitFunc = std::function<platform::Task<CredentialsResult>(const kit::identity::LoginCredentials&)>;
  using RequestFunc = std::function<platform::Task<AuthCodeResult>()>;
  using Completion = std::optional<kit::identity::LoginCredentials>;

  // Tracks the prompt's view under the reason of the auth context.
  VarloAccountAuthCodeFlow(kit::identity::AuthenticationMethod authMethod,
                           std::shared_ptr<AuthenticationFlowTrackingBase> tracking, std::string identifier,
                           kit::identity::AuthContext authContext, SubmitFunc submitFunc,
                           RequestFunc requestAuthCode);

  void Cancel() override;
  std::string Identifier() const override { return identifier_; }
  bool Optional() const override { return false; }
  kit::identity::AuthContext AuthContext() const override { return authContext_; }
  bool RequestAuthCodeIsNull() const override { return !requestAuthCode_; }
  kit::identity::AuthenticationMethod AuthMethod() const override { return authMethod_; }
  // A code sent after the prompt completed answers Unknown; an empty one Preconditions; a
  // refused one its error, the prompt staying open.
  platform::Task<AuthCodeResult> SubmitCode(const std::string& code) override;
  // Asks for a new code; a failure is logged (the prompt stays open either way).
  platform::Task<void> ResendCode() override;

  platform::Task<Completion> CompletionTask() const { return completion_.Task(); }

  static TrackAuthCodeReason ReasonOf(kit::identity::AuthContext authContext);

 private:
  bool Finished() const { return completion_.Task().IsCompleted(); }
  void Track(TrackPromptAction action, const ContextOrError& error = std::nullopt) const;

  kit::identity::AuthenticationMethod authMethod_;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking_;
  std::string identifier_;
  kit::identity::AuthContext authContext_;
  SubmitFunc submitFunc_;
  RequestFunc requestAuthCode_;
  platform::TaskCompletionSource<Completion> completion_;
};

// The code prompt of an e-mail sign-in, attach or security challenge. The credentials it yields
// are of method EmailToken: the address and the service's e-mail token as secret.
class EmailVerificationAuthCodeFlow final : public VarloAccountAuthCodeFlow {
 public:
  EmailVerificationAuthCodeFlow(const std::shared_ptr<kit::identity::IdentityServiceBase>& identityService,
                                std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                const std::string& locale, const std::string& email,
                                kit::identity::AuthContext authContext);
};

class EmailVerification final : public EmailVerificationBase {
 public:
  using EmailVerificationBase::Dispose;

  // All five are required; when one is missing its precondition name is logged and none is kept
  // (every operation then answers Preconditions).
  EmailVerification(std::shared_ptr<kit::identity::IdentityServiceBase> identityService,
                    std::shared_ptr<kit::messaging::MessagingServiceBase> messagingService,
                    std::shared_ptr<AuthenticationFlowSettings> settings,
                    std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                    const std::shared_ptr<ISecurityChallengeResolver>& securityChallengeResolver);

  VerificationTask Login(const std::optional<std::string>& email) override;
  VerificationTask Attach(const std::optional<std::string>& email) override;
  // Proves the address by a code: the security credentials are of type VarloEmailToken with the
  // address and the e-mail token.
  SecurityTask ResolveSecurityChallenge(const std::optional<std::string>& email) override;

 protected:
  void Dispose(bool disposing) override;

 private:
  using CodeTask = platform::Task<core::Result<kit::identity::LoginCredentials, LoginErrorInfo>>;

  VerificationTask Verify(std::optional<std::string> email, EmailAuthenticationAction action);
  // Starts the e-mail authentication and runs the code prompt for it; a cancelled prompt answers
  // SecuringCanceledLogin with "User canceled submitting an auth code.".
  CodeTask PromptCode(std::string email, kit::identity::AuthContext authContext);
  bool Usable() const { return !disposed_ && identityService_ != nullptr; }

  std::shared_ptr<kit::identity::IdentityServiceBase> identityService_;
  std::shared_ptr<kit::messaging::MessagingServiceBase> messagingService_;
  std::shared_ptr<AuthenticationFlowSettings> settings_;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking_;
  // Weak: the resolver is the flow context, which owns this verification.
  std::weak_ptr<ISecurityChallengeResolver> securityChallengeResolver_;
  bool disposed_ = false;
};

}  // namespace kavrik::login

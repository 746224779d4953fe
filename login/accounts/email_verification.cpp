#include "login/accounts/email_verification.h"

#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/text/to_text.h"
#include "login/accounts/command_helpers.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

class AuthenticationFlow;

namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Category = identity::IdentityServiceErrorCategory;
using Log = core::Log<AuthenticationFlow>;

using commands::CategoryName;

constexpr const char* kCanceledCode = "User canceled submitting an auth code.";
constexpr const char* kCanceledCreation = "User canceled creating an account.";

}  // namespace

// ---- VarloAccountLoginFlow ----

VarloAccountLoginFlow::VarloAccountLoginFlow(AuthMethod authMethod,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             bool isUpdateEmailFlow, SubmitFunc submitFunc)
    : authMethod_(authMethod), isUpdateEmailFlow_(isUpdateEmailFlow) {
  core::MultiPreconditions checks;
  checks.NotNull(tracking, "tracking");
  checks.True(static_cast<bool>(submitFunc), "submitFunc");
  if (!checks.IsSuccessful()) return;
  tracking_ = std::move(tracking);
  submitFunc_ = std::move(submitFunc);
  Track(TrackPromptAction::View);
}

std::shared_ptr<VarloAccountLoginFlow> VarloAccountLoginFlow::OverLauncher(
    AuthMethod authMethod, std::shared_ptr<AuthenticationFlowTrackingBase> tracking, bool isUpdateEmailFlow,
    const std::shared_ptr<CommandLauncher>& launcher, LauncherStep step) {
  return std::make_shared<VarloAccountLoginFlow>(
      authMethod, std::move(tracking), isUpdateEmailFlow,
      [weak = std::weak_ptr<CommandLauncher>(launcher),
       step = std::move(step)](const identity::LoginCredentials& credentials) {
        const auto alive = weak.lock();
        if (!alive) return AttachTask::FromResult(AttachPreconditionError());
        return step(*alive, credentials);
      });
}

void VarloAccountLoginFlow::Track(TrackPromptAction action, const ContextOrError& error) const {
  if (!tracking_) return;
  if (isUpdateEmailFlow_) {
    tracking_->EmailEditAction(action, error);
  } else {
    tracking_->FlowStep(authMethod_, TrackFlowState::Connect, action, error);
  }
}

AttachTask VarloAccountLoginFlow::SubmitIdentifier(const std::string& identifier) {
  if (Finished()) {
    co_return AttachResult::Error(AttachError(LoginErrorInfo{LoginError::Unknown, std::nullopt}));
  }
  if (identifier.empty() || !submitFunc_) co_return AttachPreconditionError();
  Track(TrackPromptAction::Submit);
  const identity::LoginCredentials credentials{authMethod_, identifier, std::nullopt};
  if (AuthenticationFlowUtils::IsVarloEmailAccount(authMethod_) &&
      !AuthenticationFlowUtils::IsValidEmail(identifier)) {
    Track(TrackPromptAction::Fail, "InvalidEmailAddress");
    co_return AttachResult::Error(AttachError(LoginErrorInfo{LoginError::InvalidEmailAddress, credentials}));
  }
  Track(TrackPromptAction::Success);
  auto submitting = submitFunc_(credentials);
  AttachResult result = co_await submitting;
  if (result.IsSuccessful()) completion_.TrySetResult(result);
  co_return result;
}

void VarloAccountLoginFlow::Cancel() {
  if (Finished()) {
    Log::Error("Account login flow: Cancel Return - Completed/Faulted/Canceled task");
    return;
  }
  Track(TrackPromptAction::Cancel);
  completion_.TrySetResult(
      AttachResult::Error(AttachError(LoginErrorInfo{LoginError::SecuringCanceledLogin, std::nullopt})));
}

void VarloAccountLoginFlow::Fail(std::shared_ptr<core::ErrorInfo<AttachError>> error) {
  if (Finished()) {
    Log::Error("Account login flow: Fail Return - Completed/Faulted/Canceled task");
    return;
  }
  if (!error) return;
  completion_.TrySetResult(AttachResult::Error(error->Error(), error->Message(), error->InnerError()));
}

// ---- VarloAccountAuthCodeFlow ----

VarloAccountAuthCodeFlow::VarloAccountAuthCodeFlow(identity::AuthenticationMethod authMethod,
                                                   std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                                   std::string identifier, identity::AuthContext authContext,
                                                   SubmitFunc submitFunc, RequestFunc requestAuthCode)
    : authMethod_(authMethod),
      tracking_(std::move(tracking)),
      identifier_(std::move(identifier)),
      authContext_(authContext),
      submitFunc_(std::move(submitFunc)),
      requestAuthCode_(std::move(requestAuthCode)) {
  Track(TrackPromptAction::View);
}

TrackAuthCodeReason VarloAccountAuthCodeFlow::ReasonOf(identity::AuthContext authContext) {
  switch (authContext) {
    case identity::AuthContext::Create: return TrackAuthCodeReason::VerificationRequired;
    case identity::AuthContext::SecurityChallenge: return TrackAuthCodeReason::SecurityChallenge;
    case identity::AuthContext::ChangeEmail: return TrackAuthCodeReason::UpdateEmail;
    case identity::AuthContext::Verify: return TrackAuthCodeReason::OptionalVerification;
    case identity::AuthContext::Recover:
    case identity::AuthContext::CreateOrRecover: break;
  }
  return TrackAuthCodeReason::LoginExisting;
}

void VarloAccountAuthCodeFlow::Track(TrackPromptAction action, const ContextOrError& error) const {
  if (tracking_) tracking_->AuthCode(ReasonOf(authContext_), action, error);
}

platform::Task<AuthCodeResult> VarloAccountAuthCodeFlow::SubmitCode(const std::string& code) {
  if (Finished()) co_return AuthCodeResult::Error(AuthSecretError::Unknown);
  if (code.empty() || !submitFunc_) co_return AuthCodeResult::Error(AuthSecretError::Preconditions);
  Track(TrackPromptAction::Submit);
  auto submitting = submitFunc_(identity::LoginCredentials{authMethod_, identifier_, code});
  const CredentialsResult result = co_await submitting;
  if (!result.IsSuccessful()) {
    const AuthSecretError error = result.ErrorValue();
    Track(TrackPromptAction::Fail, core::ToText(error));
    const auto info = result.ErrorInfo();
    co_return AuthCodeResult::Error(error, info->Message(), info->InnerError());
  }
  Track(TrackPromptAction::Success);
  completion_.TrySetResult(result.SuccessValue());
  co_return AuthCodeResult::Success();
}

platform::Task<void> VarloAccountAuthCodeFlow::ResendCode() {
  if (Finished() || !requestAuthCode_) co_return;
  Track(TrackPromptAction::Resend);
  auto requesting = requestAuthCode_();
  const AuthCodeResult result = co_await requesting;
  if (!result.IsSuccessful()) {
    Log::Error("Auth code flow: resending the code failed with {0}", core::ToText(result.ErrorValue()));
  }
}

void VarloAccountAuthCodeFlow::Cancel() {
  if (Finished()) {
    Log::Error("Auth code flow: Cancel Return - Completed/Faulted/Canceled task");
    return;
  }
  Track(TrackPromptAction::Cancel);
  completion_.TrySetResult(std::nullopt);
}

// ---- EmailVerificationAuthCodeFlow ----

namespace {

using CredentialsResult = VarloAccountAuthCodeFlow::CredentialsResult;

// Coroutines take everything by value: the lambdas that start them are gone once they suspend.
platform::Task<CredentialsResult> ExchangeCode(std::shared_ptr<identity::IdentityServiceBase> service,
                                               std::string locale, identity::LoginCredentials entered) {
  auto verifying = service->VerifyEmailAuth(entered.Identifier, entered.Secret, locale);
  const auto verified = co_await verifying;
  if (!verified.IsSuccessful()) {
    const auto info = verified.ErrorInfo();
    const Category category = info->Error().Category;
    co_return CredentialsResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category),
                                       CategoryName(category), info);
  }
  const auto& token = verified.SuccessValue().Token;
  if (!token || token->empty()) {
    Log::Error("VerifyEmailAuth answered without an e-mail token");
    co_return CredentialsResult::Error(AuthSecretError::DataMalformed,
                                       "VerifyEmailAuth answered without an e-mail token");
  }
  Log::Trace("Auth code accepted for email: {0}", entered.Identifier.value_or(""));
  co_return CredentialsResult::Success(
      identity::LoginCredentials{identity::AuthenticationMethod::EmailToken, entered.Identifier, *token});
}

// Starting the e-mail authentication again makes the service send a new code.
platform::Task<AuthCodeResult> RestartEmailAuth(std::shared_ptr<identity::IdentityServiceBase> service,
                                                std::string locale, std::string email,
                                                identity::AuthContext authContext) {
  auto starting = service->InitEmailAuth(email, locale, std::nullopt, authContext);
  const auto started = co_await starting;
  if (started.IsSuccessful()) co_return AuthCodeResult::Success();
  const auto info = started.ErrorInfo();
  const Category category = info->Error().Category;
  co_return AuthCodeResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category),
                                  CategoryName(category), info);
}

}  // namespace

EmailVerificationAuthCodeFlow::EmailVerificationAuthCodeFlow(
    const std::shared_ptr<identity::IdentityServiceBase>& identityService,
    std::shared_ptr<AuthenticationFlowTrackingBase> tracking, const std::string& locale,
    const std::string& email, identity::AuthContext authContext)
    : VarloAccountAuthCodeFlow(
          identity::AuthenticationMethod::VarloEmailUnverified, std::move(tracking), email, authContext,
          [identityService, locale](const identity::LoginCredentials& entered) {
            return ExchangeCode(identityService, locale, entered);
          },
          [identityService, locale, email, authContext] {
            return RestartEmailAuth(identityService, locale, email, authContext);
          }) {}

// ---- EmailVerification ----

EmailVerification::EmailVerification(
    std::shared_ptr<identity::IdentityServiceBase> identityService,
    std::shared_ptr<kit::messaging::MessagingServiceBase> messagingService,
    std::shared_ptr<AuthenticationFlowSettings> settings,
    std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
    const std::shared_ptr<ISecurityChallengeResolver>& securityChallengeResolver) {
  core::MultiPreconditions checks;
  checks.NotNull(identityService, "IdentityService is null.");
  checks.NotNull(messagingService, "Messaging service is null");
  checks.NotNull(settings, "AuthenticationFlowSettings is null.");
  checks.NotNull(tracking, "AuthenticationFlowTrackingBase is null.");
  checks.NotNull(securityChallengeResolver, "Security challenge resolver is null.");
  if (!checks.IsSuccessful()) return;
  identityService_ = std::move(identityService);
  messagingService_ = std::move(messagingService);
  settings_ = std::move(settings);
  tracking_ = std::move(tracking);
  securityChallengeResolver_ = securityChallengeResolver;
}

void EmailVerification::Dispose(bool) { disposed_ = true; }

EmailVerification::VerificationTask EmailVerification::Login(const std::optional<std::string>& email) {
  return Verify(email, EmailAuthenticationAction::Login);
}

EmailVerification::VerificationTask EmailVerification::Attach(const std::optional<std::string>& email) {
  return Verify(email, EmailAuthenticationAction::Attach);
}

EmailVerification::VerificationTask EmailVerification::Verify(std::optional<std::string> email,
                                                              EmailAuthenticationAction action) {
  using R = core::Result<EmailVerificationResult, LoginErrorInfo>;
  if (!email || email->empty()) {
    core::MultiPreconditions checks;
    checks.NotNullOrEmpty(email, "Email is null or empty");
    co_return R::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  }
  if (!Usable()) co_return R::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  const identity::AuthContext authContext = action == EmailAuthenticationAction::Login
                                                ? identity::AuthContext::CreateOrRecover
                                                : identity::AuthContext::Recover;
  const identity::LoginCredentials unverified{AuthMethod::VarloEmailUnverified, *email, std::nullopt};
  auto starting = identityService_->InitEmailAuth(*email, settings_->Locale(), std::nullopt, authContext);
  const auto started = co_await starting;
  if (!started.IsSuccessful()) {
    const auto info = started.ErrorInfo();
    const Category category = info->Error().Category;
    co_return R::Error(
        LoginErrorInfo{AuthenticationFlowUtils::ToLoginError(category, LoginError::Unknown), unverified},
        core::Format("InitEmailAuth({0}) failed: {1}.",
                     action == EmailAuthenticationAction::Login ? "Login" : "Attach", CategoryName(category)),
        info);
  }
  bool creatingAccount = false;
  std::optional<bool> optInDecision;
  if (started.SuccessValue().RequireVerification) {
    Log::Trace("Check for existing VUA with email: {0}.", *email);
    auto asking = identityService_->UserAccountExists(unverified);
    const auto exists = co_await asking;
    if (!exists.IsSuccessful()) {
      const auto info = exists.ErrorInfo();
      const Category category = info->Error().Category;
      co_return R::Error(
          LoginErrorInfo{AuthenticationFlowUtils::ToLoginError(category, LoginError::Unknown), unverified},
          core::Format("UserAccountExists() request failed: {0}.", CategoryName(category)), info);
    }
    creatingAccount = !exists.SuccessValue();
    if (creatingAccount) {
      Log::Trace("VUA does not exist, confirming creating account with email: {0}.", *email);
      tracking_->FlowStep(AuthMethod::VarloEmailUnverified, TrackFlowState::CreateConfirm,
                          TrackPromptAction::View);
      auto confirming = settings_->AuthFlowCallbacks()->OnConfirmCreateAccount(*email, true);
      const ConfirmCreateResult confirmed = co_await confirming;
      if (!confirmed.Confirmed) {
        tracking_->FlowStep(AuthMethod::VarloEmailUnverified, TrackFlowState::CreateConfirm,
                            TrackPromptAction::Cancel);
        co_return R::Error(LoginErrorInfo{LoginError::SecuringCanceledLogin, unverified}, kCanceledCreation);
      }
      tracking_->FlowStep(AuthMethod::VarloEmailUnverified, TrackFlowState::CreateConfirm,
                          TrackPromptAction::Success, OptInDecisionContext(confirmed.OptIn));
      optInDecision = confirmed.OptIn;
    }
  }
  auto prompting = PromptCode(*email, authContext);
  const auto code = co_await prompting;
  if (!code.IsSuccessful()) {
    const auto info = code.ErrorInfo();
    co_return R::Error(info->Error(), info->Message(), info->InnerError());
  }
  co_return R::Success(EmailVerificationResult{code.SuccessValue(), creatingAccount, optInDecision});
}

EmailVerification::CodeTask EmailVerification::PromptCode(std::string email,
                                                          identity::AuthContext authContext) {
  using R = core::Result<identity::LoginCredentials, LoginErrorInfo>;
  const auto flow = std::make_shared<EmailVerificationAuthCodeFlow>(identityService_, tracking_,
                                                                    settings_->Locale(), email, authContext);
  settings_->AuthFlowCallbacks()->OnPromptAuthCode(flow);
  auto waiting = flow->CompletionTask();
  const VarloAccountAuthCodeFlow::Completion accepted = co_await waiting;
  if (!accepted) {
    co_return R::Error(
        LoginErrorInfo{LoginError::SecuringCanceledLogin,
                       identity::LoginCredentials{AuthMethod::VarloEmailUnverified, email, std::nullopt}},
        kCanceledCode);
  }
  co_return R::Success(*accepted);
}

EmailVerificationBase::SecurityTask EmailVerification::ResolveSecurityChallenge(
    const std::optional<std::string>& email) {
  using R = core::Result<identity::SecurityLoginCredentials, LoginErrorInfo>;
  if (!email || email->empty()) {
    core::MultiPreconditions checks;
    checks.NotNullOrEmpty(email, "Email is null or empty");
    co_return R::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  }
  if (!Usable()) co_return R::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  // A copy: `email` is the caller's and need not outlive the first suspension.
  const std::string address = *email;  // NOLINT(performance-unnecessary-copy-initialization)
  auto starting = identityService_->InitEmailAuth(address, settings_->Locale(), std::nullopt,
                                                  identity::AuthContext::SecurityChallenge);
  const auto started = co_await starting;
  if (!started.IsSuccessful()) {
    const auto info = started.ErrorInfo();
    const Category category = info->Error().Category;
    co_return R::Error(
        LoginErrorInfo{AuthenticationFlowUtils::ToLoginError(category, LoginError::Unknown),
                       identity::LoginCredentials{AuthMethod::VarloEmailUnverified, address, std::nullopt}},
        core::Format("InitEmailAuth(SecurityChallenge) failed: {0}.", CategoryName(category)), info);
  }
  auto prompting = PromptCode(address, identity::AuthContext::SecurityChallenge);
  const auto code = co_await prompting;
  if (!code.IsSuccessful()) {
    const auto info = code.ErrorInfo();
    co_return R::Error(info->Error(), info->Message(), info->InnerError());
  }
  co_return R::Success(identity::SecurityLoginCredentials{identity::SecurityLoginType::VarloEmailToken,
                                                          address, code.SuccessValue().Secret});
}

}  // namespace kavrik::login

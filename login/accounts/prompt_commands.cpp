// The commands that show the auth-code prompt and give it its submit and code request steps.
#include <algorithm>
#include <cctype>
#include <utility>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/text/to_text.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/command_helpers.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/email_verification.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Category = identity::IdentityServiceErrorCategory;
using Log = core::Log<AuthenticationFlow>;
using CredentialsResult = VarloAccountAuthCodeFlow::CredentialsResult;

using commands::CategoryName;

std::string MethodNameOf(identity::VerificationMethod method) {
  switch (method) {
    case identity::VerificationMethod::Code: return "Code";
    case identity::VerificationMethod::Link: return "Link";
  }
  return std::to_string(static_cast<std::int32_t>(method));
}

// What a prompt's steps need once the command that built them has finished.
struct PromptSteps {
  std::shared_ptr<identity::IdentityServiceBase> identity;
  std::string locale;
  std::optional<AuthenticationFlowSettings::CustomAttributeMap> customAttributes;
  identity::AuthContext authContext;
};

// Verification codes come from the verify call, every other code from the plain request.
identity::IdentityServiceBase::ResultTask<identity::VerificationMethod> SendCode(
    const PromptSteps& steps, const identity::LoginCredentials& credentials) {
  if (steps.authContext == identity::AuthContext::Verify) {
    return steps.identity->VerifyAccount(credentials, steps.locale, std::nullopt);
  }
  return steps.identity->RequestAuthCode(credentials, steps.locale, steps.authContext);
}

// Coroutines take their inputs by value: the lambdas that start them are gone once they suspend.
platform::Task<AuthCodeResult> RequestCode(PromptSteps steps, std::string email) {
  auto sending =
      SendCode(steps, identity::LoginCredentials{AuthMethod::VarloEmailUnverified, email, std::nullopt});
  const auto sent = co_await sending;
  if (!sent.IsSuccessful()) {
    const auto info = sent.ErrorInfo();
    const Category category = info->Error().Category;
    Log::Error("PromptAuthCodeLoop.RequestAuthCode failed with: {0}.", CategoryName(category));
    co_return AuthCodeResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category),
                                    CategoryName(category), info);
  }
  if (sent.SuccessValue() == identity::VerificationMethod::Code) co_return AuthCodeResult::Success();
  const std::string message = "Wrong Verification method in response: " + MethodNameOf(sent.SuccessValue());
  Log::Error("PromptAuthCodeLoop.RequestAuthCode: {0}.", message);
  co_return AuthCodeResult::Error(AuthSecretError::InvalidVerificationMethod, message);
}

platform::Task<CredentialsResult> CheckCode(PromptSteps steps, identity::LoginCredentials entered) {
  auto asking = steps.identity->Info(entered, steps.customAttributes);
  const auto info = co_await asking;
  if (info.IsSuccessful()) {
    Log::Trace("Successfully used auth token to get account info: {0}", CredentialsLogText(entered));
    co_return CredentialsResult::Success(entered);
  }
  const Category category = info.ErrorInfo()->Error().Category;
  if (category == Category::AuthMalformed || category == Category::MalformedRequest) {
    // The code can no longer be used: a fresh one is on its way, whatever the request answers.
    auto resending = SendCode(steps, entered);
    const auto resent = co_await resending;
    (void)resent;
    co_return CredentialsResult::Error(AuthSecretError::Expired);
  }
  co_return CredentialsResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category));
}

// What the e-mail change prompt's steps need once the command that built them has finished.
struct ConfirmSteps {
  std::shared_ptr<identity::IdentityServiceBase> identity;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking;
  std::weak_ptr<AuthenticationFlowContext> context;
  std::optional<identity::InstallCredentials> install;
  std::optional<AuthenticationFlowSettings::CustomAttributeMap> customAttributes;
};

platform::Task<CredentialsResult> ConfirmNewEmail(ConfirmSteps steps, identity::LoginCredentials entered) {
  steps.tracking->EmailEditVerifyAction(TrackPromptAction::Submit);
  auto confirming = steps.identity->ConfirmUpdateEmail(entered, steps.install, steps.customAttributes);
  const auto confirmed = co_await confirming;
  if (!confirmed.IsSuccessful()) {
    const auto info = confirmed.ErrorInfo();
    const Category category = info->Error().Category;
    steps.tracking->EmailEditVerifyAction(TrackPromptAction::Fail, CategoryName(category));
    co_return CredentialsResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category),
                                       CategoryName(category), info);
  }
  const auto context = steps.context.lock();
  const auto updated =
      AccountDetails::From(confirmed.SuccessValue(), context ? context->Account() : std::nullopt);
  Log::Info("account updated and verified: {0}", AccountLogText(updated));
  if (context && updated) context->SaveAndSetSession(*updated);
  Log::Trace("Successfully used auth token to change email: {0}", CredentialsLogText(entered));
  steps.tracking->EmailEditVerifyAction(TrackPromptAction::Success);
  co_return CredentialsResult::Success(entered);
}

platform::Task<AuthCodeResult> ResendNewEmailCode(ConfirmSteps steps, std::string email) {
  steps.tracking->EmailEditVerifyAction(TrackPromptAction::Resend, email);
  auto requesting = steps.identity->UpdateEmail(
      identity::LoginCredentials{AuthMethod::VarloEmailUnverified, email, std::nullopt}, steps.install);
  const auto requested = co_await requesting;
  if (requested.IsSuccessful()) co_return AuthCodeResult::Success();
  const auto info = requested.ErrorInfo();
  const Category category = info->Error().Category;
  const std::string message = "UpdateEmail failed with: " + CategoryName(category);
  Log::Error("PromptConfirmAuthCodeLoop.{0}.", message);
  co_return AuthCodeResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category), message, info);
}

VerifyAccountCommand::ResultType VerifyFailure(VerifyError error, std::string text) {
  return VerifyAccountCommand::ResultType::Error(VerifyErrorInfo{error, text}, text);
}

}  // namespace

PromptAuthCodeLoopCommand::ResultTask PromptAuthCodeLoopCommand::OnExecute() {
  const std::string email = emailAddress_.value_or("");
  const PromptSteps steps{IdentityService(), Settings()->Locale(), Settings()->CustomAttributes(),
                          authContext_};
  const auto flow = std::make_shared<VarloAccountAuthCodeFlow>(
      AuthMethod::VarloEmailUnverified, Tracking(), email, authContext_,
      [steps](const identity::LoginCredentials& entered) { return CheckCode(steps, entered); },
      [steps, email] { return RequestCode(steps, email); });
  Settings()->AuthFlowCallbacks()->OnPromptAuthCode(flow);
  auto waiting = flow->CompletionTask();
  const VarloAccountAuthCodeFlow::Completion accepted = co_await waiting;
  co_return ResultType::Success(accepted);
}

PromptConfirmAuthCodeLoopCommand::ResultTask PromptConfirmAuthCodeLoopCommand::OnExecute() {
  const std::optional<AccountDetails> current = Account();
  if (!static_cast<bool>(core::Preconditions::NotNullStruct(current, "Account"))) {
    co_return co_await PreconditionErrorReturn();
  }
  const std::string email = emailAddress_.value_or("");
  const ConfirmSteps steps{IdentityService(), Tracking(), Context(), current->InstallCredentials(),
                           Settings()->CustomAttributes()};
  const auto flow = std::make_shared<VarloAccountAuthCodeFlow>(
      AuthMethod::VarloEmailUnverified, Tracking(), email, identity::AuthContext::ChangeEmail,
      [steps](const identity::LoginCredentials& entered) { return ConfirmNewEmail(steps, entered); },
      [steps, email] { return ResendNewEmailCode(steps, email); });
  Tracking()->EmailEditVerifyAction(TrackPromptAction::View, email);
  Settings()->AuthFlowCallbacks()->OnPromptAuthCode(flow);
  auto waiting = flow->CompletionTask();
  const VarloAccountAuthCodeFlow::Completion accepted = co_await waiting;
  co_return ResultType::Success(accepted);
}

// ---- VerifyAccountCommand ----

VerifyAccountCommand::ResultTask VerifyAccountCommand::OnExecute() {
  const std::optional<AccountDetails> current = Account();
  const auto& user = current ? current->UserAccount() : std::nullopt;
  core::MultiPreconditions checks;
  checks.NotNullStruct(current, "Account");
  checks.NotNullStruct(user, "UserAccount");
  checks.NotNullStruct(user ? user->Email : std::nullopt, "User Email");
  if (!checks.IsSuccessful()) co_return co_await PreconditionErrorReturn();
  if (user->Email->Verified) {
    co_return ResultType::Error(VerifyErrorInfo{VerifyError::AlreadyVerified, std::nullopt});
  }
  Tracking()->FlowStep(TrackVisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Submit);
  const std::string email = user->Email->Id.value_or("");
  const std::optional<std::string> ssoToken = current->SsoToken() ? current->SsoToken()->Token : std::nullopt;
  auto verifying = IdentityService()->VerifyAccount(
      identity::LoginCredentials{AuthMethod::VarloEmailAuthCode, email, std::nullopt}, Settings()->Locale(),
      ssoToken);
  const auto verified = co_await verifying;
  if (verified.IsSuccessful()) {
    const identity::VerificationMethod method = verified.SuccessValue();
    Tracking()->FlowStep(TrackVisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Success,
                         MethodNameOf(method));
    switch (method) {
      case identity::VerificationMethod::Link: {
        Tracking()->EmailLink(TrackEmailLinkReason::ManualVerification, TrackPromptAction::View);
        auto sent = Settings()->AuthFlowCallbacks()->OnVerificationLinkSent(email);
        co_await sent;
        Tracking()->EmailLink(TrackEmailLinkReason::ManualVerification, TrackPromptAction::Success);
        co_return ResultType::Success(Account().value_or(AccountDetails()));
      }
      case identity::VerificationMethod::Code: co_return co_await ByCode(email);
    }
    co_return VerifyFailure(VerifyError::Unknown, "Unknown verification method");
  }
  const auto info = verified.ErrorInfo();
  const std::string prefix = "Verify account failed at requesting AuthCode - ";
  VerifyError error = VerifyError::ServiceError;
  std::string text = prefix + info->Message();
  switch (info->Error().Category) {
    case Category::InvalidEmailAddress:
      text = prefix + "invalid email address.";
      Log::Error("{0}({1}).", text, email);
      error = VerifyError::NotVerifiable;
      break;
    case Category::AlreadyVerified: error = VerifyError::AlreadyVerified; break;
    case Category::UndeliverableEmailAddress:
      text = prefix + "undeliverable email address.";
      Log::Error("{0}({1}).", text, email);
      error = VerifyError::UndeliverableEmailAddress;
      break;
    case Category::AccountVerificationFailed: error = VerifyError::NotVerifiable; break;
    default: break;
  }
  Tracking()->FlowStep(TrackVisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Fail, text);
  co_return VerifyFailure(error, text);
}

VerifyAccountCommand::ResultTask VerifyAccountCommand::ByCode(std::string email) {
  auto prompt = Launcher()->PromptAuthCodeLoop(email, identity::AuthContext::Verify);
  const auto code = co_await prompt;
  if (!code.IsSuccessful() || !code.SuccessValue()) {
    co_return ResultType::Error(VerifyErrorInfo{VerifyError::Cancelled, std::nullopt});
  }
  const identity::SecurityLoginCredentials security{identity::SecurityLoginType::VarloEmailAuth, email,
                                                    code.SuccessValue()->Secret};
  auto login = Launcher()->LoginAccount(Account(), security);
  const LoginResult refreshed = co_await login;
  if (refreshed.IsSuccessful()) co_return ResultType::Success(refreshed.SuccessValue());
  co_return VerifyFailure(VerifyError::ServiceError, refreshed.ErrorInfo()->ToString());
}

// ---- ResolveSecurityChallengeCommand ----

bool ResolveSecurityChallengeCommand::IsAbsoluteHttpsAddress(const std::optional<std::string>& address) {
  constexpr std::string_view scheme = "https://";
  if (!address || address->size() <= scheme.size()) return false;
  std::string lowered = address->substr(0, scheme.size());
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (lowered != scheme) return false;
  const std::string rest = address->substr(scheme.size());
  const std::string host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty() || host.find('@') != std::string::npos) return false;
  return std::none_of(address->begin(), address->end(),
                      [](unsigned char c) { return std::isspace(c) != 0 || std::iscntrl(c) != 0; });
}

ResolveSecurityChallengeCommand::ResultTask ResolveSecurityChallengeCommand::OnExecute() {
  Tracking()->SecurityChallengePrompt(TrackPromptAction::View, std::nullopt);
  const std::string identifier =
      loginCredentials_ ? loginCredentials_->Identifier.value_or("") : std::string();
  auto asking =
      Settings()->AuthFlowCallbacks()->OnHandleSecurityChallenge(identifier, securityChallengeInfo_);
  const auto asked =
      co_await asking.ContinueWith([](const platform::Task<SecurityMethodChoice>& done) { return done; });
  if (asked.IsCanceled() || asked.IsFaulted()) {
    // Nobody chose a way: the challenge stays unresolved, as a cancelled resolution.
    if (asked.IsFaulted()) asked.MarkExceptionObserved();
    Tracking()->SecurityChallengePrompt(TrackPromptAction::Cancel, std::nullopt);
    co_return ResultType::Error(LoginErrorInfo{LoginError::SecuringCanceledLogin, loginCredentials_},
                                "User canceled resolving the security challenge.");
  }
  const SecurityMethodChoice choice = asked.Result();
  Tracking()->SecurityChallengePrompt(TrackPromptAction::Submit, choice);
  switch (choice) {
    case SecurityMethodChoice::EmailAuth: co_return co_await ByEmail();
    case SecurityMethodChoice::Captcha: co_return co_await ByCaptcha();
    default: co_return co_await Unsupported(choice);
  }
}

ResolveSecurityChallengeCommand::ResultTask ResolveSecurityChallengeCommand::ByEmail() {
  const auto& option = securityChallengeInfo_.EmailAuthId;
  if (!option || !option->Id) {
    co_return ResultType::Error(
        LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt},
        "No email id found in securityChallengeInfo, resulution: SecurityMethodChoice.EmailAuth");
  }
  const auto verification = EmailVerification();
  if (!verification) co_return co_await PreconditionErrorReturn();
  auto resolving = verification->ResolveSecurityChallenge(*option->Id);
  const auto resolved = co_await resolving;
  if (resolved.IsSuccessful()) {
    Tracking()->SecurityChallengePrompt(TrackPromptAction::Success, std::nullopt);
    co_return ResultType::Success(resolved.SuccessValue());
  }
  const auto info = resolved.ErrorInfo();
  Tracking()->SecurityChallengePrompt(TrackPromptAction::Fail, SecurityMethodChoice::EmailAuth,
                                      info->Message());
  co_return ResultType::Error(info);
}

ResolveSecurityChallengeCommand::ResultTask ResolveSecurityChallengeCommand::ByCaptcha() {
  const auto& option = securityChallengeInfo_.Captcha;
  const std::optional<std::string> address = option ? option->Label : std::nullopt;
  // Only an absolute https page is shown: the game opens it in a web view that may run script.
  if (!IsAbsoluteHttpsAddress(address)) {
    const std::string text = "SecurityMethodChoice.Captcha: Uri is not valid.";
    Log::Error(text);
    co_return ResultType::Error(LoginErrorInfo{LoginError::Unknown, loginCredentials_}, text);
  }
  const auto flow = std::make_shared<CaptchaChallengeFlow>(address, Tracking());
  Settings()->AuthFlowCallbacks()->OnPromptCaptcha(flow);
  auto waiting = flow->CompletionTask();
  const CaptchaChallengeFlow::CaptchaResult captcha = co_await waiting;
  if (captcha.IsSuccessful()) {
    co_return ResultType::Success(identity::SecurityLoginCredentials{identity::SecurityLoginType::Captcha,
                                                                     option->Id, captcha.SuccessValue()});
  }
  const CaptchaChallengeFlowError error = captcha.ErrorValue();
  const bool cancelled = error == CaptchaChallengeFlowError::Cancel;
  const std::string text =
      cancelled ? "User canceled resolving the captcha challenge." : "Captcha flow failed.";
  Tracking()->SecurityChallengePrompt(cancelled ? TrackPromptAction::Cancel : TrackPromptAction::Fail,
                                      SecurityMethodChoice::Captcha);
  const auto inner = std::make_shared<core::ErrorInfo<std::string>>(core::ToText(error), text);
  co_return ResultType::Error(
      LoginErrorInfo{cancelled ? LoginError::SecuringCanceledLogin : LoginError::CaptchaVerificationFailed,
                     loginCredentials_},
      text, inner);
}

ResolveSecurityChallengeCommand::ResultTask ResolveSecurityChallengeCommand::Unsupported(
    SecurityMethodChoice choice) {
  const std::string name = core::ToText(choice);
  std::string text;
  std::string context;
  switch (choice) {
    case SecurityMethodChoice::Facebook:
      text = core::Format("Fb security challenge not implemented {0}.", name);
      context = "not implemented";
      break;
    case SecurityMethodChoice::EmailPassword:
      text = core::Format("Password not implemented enum: {0}.", name);
      context = "not implemented";
      break;
    default: text = core::Format("Unknown SecurityMethodChoice enum: {0}.", name); context = "unknown";
  }
  Tracking()->SecurityChallengePrompt(TrackPromptAction::Fail, choice, context);
  co_return ResultType::Error(LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt}, text);
}

}  // namespace kavrik::login

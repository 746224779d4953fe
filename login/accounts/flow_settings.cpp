#include "login/accounts/flow_settings.h"

#include <utility>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "login/accounts/account_prompts.h"

namespace kavrik::login {

namespace {

using NoOpLog = core::Log<AuthenticationFlowCallbacksNoOp>;
using CaptchaLog = core::Log<CaptchaChallengeFlow>;

void WarnNotImplemented() { NoOpLog::Warn(AuthenticationFlowCallbacksNoOp::kWarning); }

}  // namespace

// --- callbacks ---

platform::Task<ConfirmCreateResult> AuthenticationFlowCallbacksBase::OnConfirmCreateAccount(
    const std::string&, bool) {
  return platform::Task<ConfirmCreateResult>::FromResult(ConfirmCreateResult{true, std::nullopt});
}

platform::Task<void> AuthenticationFlowCallbacksBase::OnVerificationLinkSent(const std::string&) {
  return platform::Task<void>::CompletedTask();
}

void AuthenticationFlowCallbacksNoOp::OnPromptUserAccountLogin(
    std::shared_ptr<VarloAccountLoginFlowBase> flow) {
  WarnNotImplemented();
  // Nobody will answer the prompt: cancelling it lets the step that waits for it end.
  if (flow) flow->Cancel();
}

platform::Task<SecurityMethodChoice> AuthenticationFlowCallbacksNoOp::OnHandleSecurityChallenge(
    const std::string&, const kit::identity::SecurityChallengeInfo&) {
  WarnNotImplemented();
  return platform::Task<SecurityMethodChoice>::FromCanceled();
}

void AuthenticationFlowCallbacksNoOp::OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> flow) {
  WarnNotImplemented();
  // Nobody will answer the prompt: cancelling it lets the step that waits for it end.
  if (flow) flow->Cancel();
}

void AuthenticationFlowCallbacksNoOp::OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> flow) {
  WarnNotImplemented();
  // Nobody will answer the prompt: cancelling it lets the step that waits for it end.
  if (flow) flow->Cancel();
}

void AuthenticationFlowCallbacksNoOp::OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase>) {
  WarnNotImplemented();
}

platform::Task<ConfirmCreateResult> AuthenticationFlowCallbacksNoOp::OnConfirmCreateAccount(
    const std::string&, bool) {
  WarnNotImplemented();
  return platform::Task<ConfirmCreateResult>::FromResult(ConfirmCreateResult{false, false});
}

platform::Task<void> AuthenticationFlowCallbacksNoOp::OnVerificationLinkSent(const std::string&) {
  WarnNotImplemented();
  return platform::Task<void>::CompletedTask();
}

// --- settings ---

AuthenticationFlowSettings::RecoveryHandler AuthenticationFlowSettings::DefaultRecoveryHandler() {
  return [](const FrictionlessRecovery&) {
    return platform::Task<FrictionlessRecoveryChoice>::FromResult(
        FrictionlessRecoveryChoice::RecoverOrCreateAttached);
  };
}

AuthenticationFlowSettings::Builder::Builder(std::shared_ptr<AuthenticationFlowCallbacksBase> callbacks)
    : HandleFrictionlessRecovery(DefaultRecoveryHandler()), AuthFlowCallbacks(std::move(callbacks)) {}

AuthenticationFlowSettings::Builder::Builder(
    const std::shared_ptr<const AuthenticationFlowSettings>& settings)
    : HandleFrictionlessRecovery(DefaultRecoveryHandler()) {
  if (!settings || settings->locale_.empty()) return;
  AuthFlowCallbacks = settings->authFlowCallbacks_;
  HandleFrictionlessRecovery = settings->handleFrictionlessRecovery_;
  Locale = settings->locale_;
  DisableSso = settings->disableSso_;
  VerifyOnCreate = settings->verifyOnCreate_;
  CustomAttributes = settings->customAttributes_;
}

std::shared_ptr<AuthenticationFlowSettings> AuthenticationFlowSettings::Builder::Build() const {
  std::shared_ptr<AuthenticationFlowSettings> settings(new AuthenticationFlowSettings());
  settings->handleFrictionlessRecovery_ = HandleFrictionlessRecovery;
  settings->locale_ = Locale;
  settings->verifyOnCreate_ = VerifyOnCreate;
  settings->disableSso_ = DisableSso;
  settings->customAttributes_ = CustomAttributes;
  settings->authFlowCallbacks_ = AuthFlowCallbacks;
  return settings;
}

// --- captcha ---

CaptchaChallengeFlow::CaptchaChallengeFlow(std::optional<std::string> captchaUri,
                                           std::shared_ptr<AuthenticationFlowTrackingBase> tracking) {
  if (!captchaUri) {
    CaptchaLog::Error("Captcha flow: constuctor Return - Preconditions check failed");
    return;
  }
  captchaUri_ = std::move(captchaUri);
  tracking_ = std::move(tracking);
  Track(TrackPromptAction::View, std::nullopt);
}

void CaptchaChallengeFlow::CompleteChallenge(const std::optional<std::string>& token) {
  if (!token || token->empty()) {
    completion_.TrySetResult(CaptchaResult::Error(CaptchaChallengeFlowError::Preconditions));
    Track(TrackPromptAction::Fail, CaptchaChallengeFlowError::Preconditions);
    return;
  }
  if (!completion_.TrySetResult(CaptchaResult::Success(*token))) {
    CaptchaLog::Error("Captcha flow: CompleteChallenge Return - TrySetResult returned false");
    return;
  }
  Track(TrackPromptAction::Submit, std::nullopt);
}

void CaptchaChallengeFlow::Cancel() {
  if (!completion_.TrySetResult(CaptchaResult::Error(CaptchaChallengeFlowError::Cancel))) {
    CaptchaLog::Error("Captcha flow: Cancel Return - Completed/Faulted/Canceled task");
  }
  Track(TrackPromptAction::Cancel, CaptchaChallengeFlowError::Cancel);
}

void CaptchaChallengeFlow::Fail(CaptchaChallengeFlowError error) {
  if (!completion_.TrySetResult(CaptchaResult::Error(error))) {
    CaptchaLog::Error("Captcha flow: Fail with {0} error Return - Completed/Faulted/Canceled task.", error);
  }
  Track(TrackPromptAction::Fail, error);
}

void CaptchaChallengeFlow::Track(TrackPromptAction action,
                                 std::optional<CaptchaChallengeFlowError> error) const {
  if (tracking_) tracking_->CaptchaChallengePrompt(action, error);
}

}  // namespace kavrik::login

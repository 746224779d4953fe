// The game's side of the account flows: AuthenticationFlowCallbacksBase (the prompts the game
// shows), its no-op form, AuthenticationFlowSettings with its Builder, and CaptchaChallengeFlow,
// the object the game answers a captcha prompt through.
//
// Main thread: the game answers the prompts from its screens on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "kit/identity/identity_records.h"
#include "kit/identity/identity_service.h"
#include "login/accounts/account_errors.h"
#include "login/accounts/flow_tracking.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::login {

class VarloAccountLoginFlowBase;
class VarloAccountAuthCodeFlowBase;
class CaptchaChallengeFlowBase;

class AuthenticationFlowCallbacksBase {
 public:
  virtual ~AuthenticationFlowCallbacksBase() = default;
  // Ask for a user-account identifier (e-mail address); answered through `loginFlow`.
  virtual void OnPromptUserAccountLogin(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) = 0;
  virtual platform::Task<SecurityMethodChoice> OnHandleSecurityChallenge(
      const std::string& identifier, const kit::identity::SecurityChallengeInfo& info) = 0;
  virtual void OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> authCodeFlow) = 0;
  virtual void OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) = 0;
  // Show the page at flow->CaptchaUrl() and report through the flow.
  virtual void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) = 0;
  // Confirmed, with no opt-in decision.
  virtual platform::Task<ConfirmCreateResult> OnConfirmCreateAccount(const std::string& emailAddress,
                                                                     bool displayOptIn);
  // A completed task.
  virtual platform::Task<void> OnVerificationLinkSent(const std::string& emailAddress);
};

// Logs a Warn on every call; cancels every prompt and refuses the security challenge (canceled
// task) and the creation.
class AuthenticationFlowCallbacksNoOp final : public AuthenticationFlowCallbacksBase {
 public:
  static constexpr std::string_view kWarning =
      "Implement AuthenticationFlowCallbacksBase and pass to AuthenticationFlowSettings";

  void OnPromptUserAccountLogin(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) override;
  platform::Task<SecurityMethodChoice> OnHandleSecurityChallenge(
      const std::string& identifier, const kit::identity::SecurityChallengeInfo& info) override;
  void OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> authCodeFlow) override;
  void OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) override;
  void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) override;
  platform::Task<ConfirmCreateResult> OnConfirmCreateAccount(const std::string& emailAddress,
                                                             bool displayOptIn) override;
  platform::Task<void> OnVerificationLinkSent(const std::string& emailAddress) override;
};

class AuthenticationFlowSettings {
 public:
  using RecoveryHandler =
      std::function<platform::Task<FrictionlessRecoveryChoice>(const FrictionlessRecovery&)>;
  using CustomAttributeMap = kit::identity::CustomAttributes;

  static constexpr std::string_view kDefaultLocale = "en_US";

  class Builder {
   public:
    // The defaults, with `callbacks` when present.
    explicit Builder(std::shared_ptr<AuthenticationFlowCallbacksBase> callbacks);
    // The defaults, then the fields of `settings` when they are present and have a locale.
    explicit Builder(const std::shared_ptr<const AuthenticationFlowSettings>& settings);

    std::shared_ptr<AuthenticationFlowSettings> Build() const;

    RecoveryHandler HandleFrictionlessRecovery;
    std::string Locale{kDefaultLocale};
    bool VerifyOnCreate = true;
    bool DisableSso = false;
    std::optional<CustomAttributeMap> CustomAttributes;
    std::shared_ptr<AuthenticationFlowCallbacksBase> AuthFlowCallbacks;
  };

  // Answers RecoverOrCreateAttached at once.
  static RecoveryHandler DefaultRecoveryHandler();

  const RecoveryHandler& HandleFrictionlessRecovery() const { return handleFrictionlessRecovery_; }
  const std::string& Locale() const { return locale_; }
  void ChangeLocale(std::string locale) { locale_ = std::move(locale); }
  bool VerifyOnCreate() const { return verifyOnCreate_; }
  bool DisableSso() const { return disableSso_; }
  const std::optional<CustomAttributeMap>& CustomAttributes() const { return customAttributes_; }
  const std::shared_ptr<AuthenticationFlowCallbacksBase>& AuthFlowCallbacks() const {
    return authFlowCallbacks_;
  }

 private:
  AuthenticationFlowSettings() = default;

  RecoveryHandler handleFrictionlessRecovery_;
  std::string locale_;
  bool verifyOnCreate_ = true;
  bool disableSso_ = false;
  std::optional<CustomAttributeMap> customAttributes_;
  std::shared_ptr<AuthenticationFlowCallbacksBase> authFlowCallbacks_;
};

class CaptchaChallengeFlowBase {
 public:
  virtual ~CaptchaChallengeFlowBase() = default;
  virtual const std::optional<std::string>& CaptchaUrl() const = 0;
  virtual void Cancel() = 0;
  virtual void Fail(CaptchaChallengeFlowError error) = 0;
  virtual void CompleteChallenge(const std::optional<std::string>& token) = 0;
};

// Completes once: with the token, or with an error; later calls log (and track where noted).
class CaptchaChallengeFlow final : public CaptchaChallengeFlowBase {
 public:
  using CaptchaResult = core::Result<std::string, CaptchaChallengeFlowError>;

  // An absent address logs an Error and keeps neither part (nothing is tracked then).
  CaptchaChallengeFlow(std::optional<std::string> captchaUri,
                       std::shared_ptr<AuthenticationFlowTrackingBase> tracking);

  const std::optional<std::string>& CaptchaUrl() const override { return captchaUri_; }
  platform::Task<CaptchaResult> CompletionTask() const { return completion_.Task(); }

  void Cancel() override;
  void Fail(CaptchaChallengeFlowError error) override;
  void CompleteChallenge(const std::optional<std::string>& token) override;

 private:
  void Track(TrackPromptAction action, std::optional<CaptchaChallengeFlowError> error) const;

  std::optional<std::string> captchaUri_;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking_;
  platform::TaskCompletionSource<CaptchaResult> completion_;
};

}  // namespace kavrik::login

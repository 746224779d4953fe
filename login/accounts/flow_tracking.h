// AuthenticationFlowTrackingBase and AuthenticationFlowTracking: every step of the account flows
// (prompts shown, submitted, cancelled, succeeded, failed; methods tried; settings actions) sent
// as one count of "vis_auth" or "vis_update" through the tracking service.
//
// Each operation sends exactly one count (RecoverPrompt without a conflict sends none) whose value
// is the session counter, starting at 1 and shared by both counters, so the counts of a run are
// numbered 1, 2, 3 ... in the order sent. The returned task is not awaited. A value outside an
// enumeration's range is tracked with its fixed "unknown_..." text and logged at Error.
// `contextOrError` is free text (an error name or a context word) and may be absent.
//
// Main thread only; the counter is a plain field. Tracking goes on after Dispose.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/identity/identity_enums.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_service_base.h"
#include "login/accounts/account_errors.h"

namespace kavrik::login {

enum class TrackPromptAction : std::int32_t {
  View = 0,
  Cancel = 1,
  Submit = 2,
  Success = 3,
  Fail = 4,
  Resend = 5
};
enum class TrackFlowState : std::int32_t {
  Refresh = 0,
  Connect = 1,
  ConnectFrictionless = 2,
  CreateConfirm = 3,
  FrictionlessChoice = 4,
  Create = 5,
  RecoverWithCredentials = 6,
  AccountRecovery = 7,
  Logout = 8,
  Verify = 9,
};
enum class TrackAuthCodeReason : std::int32_t {
  OptionalVerification = 0,
  LoginExisting = 1,
  SecurityChallenge = 2,
  UpdateEmail = 3,
  VerificationRequired = 4,
};
enum class TrackEmailLinkReason : std::int32_t { OptionalVerification = 0, ManualVerification = 1 };
enum class TrackVisAccount : std::int32_t { GameAccount = 0, UserAccount = 1 };
enum class TrackAuthenticationPromptSource : std::int32_t {
  TitleScreen = 0,
  SettingsPage = 1,
  FriendsList = 2,
  Inbox = 3,
  Interstitial = 4,
  LevelLeaderboard = 5,
  Ftue = 6,
  Reauthentication = 7,
};
enum class TrackSettingsAction : std::int32_t {
  Logout = 0,
  FacebookDisconnect = 1,
  EmailVerify = 2,
  EmailUpdate = 3,
  PasswordChange = 4,
};

using ContextOrError = std::optional<std::string>;

// "optin", "optout", or "na" without a decision.
std::string OptInDecisionContext(std::optional<bool> optIn);

class AuthenticationFlowTrackingBase {
 public:
  using AuthenticationMethod = kit::identity::AuthenticationMethod;

  virtual ~AuthenticationFlowTrackingBase() = default;
  void Dispose() { Dispose(true); }

  virtual void FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState,
                        TrackPromptAction promptAction,
                        const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void FlowStep(TrackVisAccount visAccount, TrackFlowState flowState, TrackPromptAction promptAction,
                        const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction,
                        const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) = 0;
  virtual void RecoverPrompt(const std::optional<AttachConflict>& attachConflict,
                             TrackPromptAction promptAction,
                             const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void SecurityChallengePrompt(TrackPromptAction promptAction,
                                       std::optional<SecurityMethodChoice> choice,
                                       const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void CaptchaChallengePrompt(TrackPromptAction promptAction,
                                      std::optional<CaptchaChallengeFlowError> error) = 0;
  virtual void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) = 0;
  virtual void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                                    std::optional<AuthenticationMethod> method) = 0;
  virtual void SettingsAction(TrackSettingsAction settingsAction) = 0;
  virtual void SettingsAction(TrackSettingsAction settingsAction, TrackPromptAction promptAction,
                              const ContextOrError& contextOrError) = 0;
  virtual void EmailEditAction(TrackPromptAction action,
                               const ContextOrError& contextOrError = std::nullopt) = 0;
  virtual void EmailEditVerifyAction(TrackPromptAction action,
                                     const ContextOrError& contextOrError = std::nullopt) = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class AuthenticationFlowTracking final : public AuthenticationFlowTrackingBase {
 public:
  static constexpr std::string_view CounterAuth = "vis_auth";
  static constexpr std::string_view CounterUpdate = "vis_update";
  static constexpr std::string_view KingdomSettings = "settings_manage";

  explicit AuthenticationFlowTracking(std::shared_ptr<kit::track::TrackServiceBase> trackService);

  using AuthenticationFlowTrackingBase::AuthenticationPrompt;
  using AuthenticationFlowTrackingBase::Dispose;
  using AuthenticationFlowTrackingBase::FlowStep;
  using AuthenticationFlowTrackingBase::SettingsAction;

  void FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState, TrackPromptAction promptAction,
                const ContextOrError& contextOrError) override;
  void FlowStep(TrackVisAccount visAccount, TrackFlowState flowState, TrackPromptAction promptAction,
                const ContextOrError& contextOrError) override;
  void AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction,
                const ContextOrError& contextOrError) override;
  void EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) override;
  void RecoverPrompt(const std::optional<AttachConflict>& attachConflict, TrackPromptAction promptAction,
                     const ContextOrError& contextOrError) override;
  void SecurityChallengePrompt(TrackPromptAction promptAction, std::optional<SecurityMethodChoice> choice,
                               const ContextOrError& contextOrError) override;
  void CaptchaChallengePrompt(TrackPromptAction promptAction,
                              std::optional<CaptchaChallengeFlowError> error) override;
  void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) override;
  void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                            std::optional<AuthenticationMethod> method) override;
  void SettingsAction(TrackSettingsAction settingsAction) override;
  void SettingsAction(TrackSettingsAction settingsAction, TrackPromptAction promptAction,
                      const ContextOrError& contextOrError) override;
  void EmailEditAction(TrackPromptAction action, const ContextOrError& contextOrError) override;
  void EmailEditVerifyAction(TrackPromptAction action, const ContextOrError& contextOrError) override;

  // The tracking texts; an out-of-range value gives its "unknown_..." text and an Error line.
  static std::string ToText(TrackPromptAction value);
  static std::string ToText(TrackFlowState value);
  static std::string ToText(TrackAuthCodeReason value);
  static std::string ToText(TrackEmailLinkReason value);
  static std::string ToText(TrackVisAccount value);
  static std::string ToText(TrackAuthenticationPromptSource value);
  static std::string ToText(TrackSettingsAction value);
  static std::string ToText(SecurityMethodChoice value);
  static std::string ToText(AuthenticationMethod value);
  // Base of the state plus offset of the action, as decimal text.
  static std::string StepNumber(TrackFlowState state, TrackPromptAction action);
  static std::string EmailStepNumber(TrackPromptAction action);

 protected:
  void Dispose(bool disposing) override;

 private:
  void Send(std::string_view counter, kit::track::Taxonomy taxonomy);

  std::shared_ptr<kit::track::TrackServiceBase> trackService_;
  bool isDisposed_ = false;
  std::uint32_t sessionCounter_ = 1;
};

}  // namespace kavrik::login

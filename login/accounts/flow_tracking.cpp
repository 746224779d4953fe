#include "login/accounts/flow_tracking.h"

#include <array>
#include <span>
#include <type_traits>
#include <utility>

#include "core/logging/log.h"

namespace kavrik::login {

namespace {

using Log = core::Log<AuthenticationFlowTracking>;

// The text of `value` in `texts` (indexed by value), or `unknown` with the Error `message`.
template <typename E>
std::string TextOf(E value, std::span<const std::string_view> texts, std::string_view unknown,
                   std::string_view message) {
  const auto index = static_cast<std::underlying_type_t<E>>(value);
  if (index >= 0 && static_cast<std::size_t>(index) < texts.size()) return std::string(texts[index]);
  Log::Error(message, index);
  return std::string(unknown);
}

constexpr std::array<std::string_view, 6> kPromptActions = {"view",    "cancel", "submit",
                                                            "success", "fail",   "resend"};
constexpr std::array<std::string_view, 10> kFlowStates = {"refresh",
                                                          "connect",
                                                          "connect_frictionless",
                                                          "create_confirm",
                                                          "frictionless_choice",
                                                          "create",
                                                          "recover_with_creds",
                                                          "account_recovery",
                                                          "logout",
                                                          "verify"};
constexpr std::array<int, 10> kFlowStateBases = {0, 3, 3, 6, 6, 9, 12, 12, 15, 18};
constexpr std::array<std::string_view, 5> kAuthCodeReasons = {
    "verification", "verification_existing", "security_challenge", "email_update", "verification_required"};
constexpr std::array<std::string_view, 2> kEmailLinkReasons = {"verification", "manual_verification"};
constexpr std::array<std::string_view, 2> kVisAccounts = {"game_account", "user_account"};
constexpr std::array<std::string_view, 8> kPromptSources = {
    "title_screen", "settings_page",     "friends_list", "inbox",
    "interstitial", "level_leaderboard", "ftue",         "reauthentication"};
constexpr std::array<std::string_view, 5> kSettingsActions = {"logout", "fb_disconnect", "email_verify",
                                                              "email_update", "password_change"};
constexpr std::array<std::string_view, 4> kSecurityMethodChoices = {"facebook_auth", "auth_code", "password",
                                                                    "captcha"};
constexpr std::array<std::string_view, 16> kAuthenticationMethods = {
    "sso",         "email",      "email",     "email", "phone",       "facebook_auth",   "apple_auth",
    "google_auth", "tarn5_anon", "siwa_auth", "line",  "web_session", "linking_session", "steam_auth",
    "email",       "snuid"};

constexpr std::string_view kUnexpectedAction = "Unexpected TrackPromptAction: {0}";
constexpr std::string_view kUnexpectedState = "Unexpected TrackFlowState: {0}";

}  // namespace

std::string OptInDecisionContext(std::optional<bool> optIn) {
  if (!optIn) return "na";
  return *optIn ? "optin" : "optout";
}

AuthenticationFlowTracking::AuthenticationFlowTracking(
    std::shared_ptr<kit::track::TrackServiceBase> trackService)
    : trackService_(std::move(trackService)) {}

std::string AuthenticationFlowTracking::ToText(TrackPromptAction value) {
  return TextOf(value, kPromptActions, "unknown_action", kUnexpectedAction);
}
std::string AuthenticationFlowTracking::ToText(TrackFlowState value) {
  return TextOf(value, kFlowStates, "unknown_state", kUnexpectedState);
}
std::string AuthenticationFlowTracking::ToText(TrackAuthCodeReason value) {
  return TextOf(value, kAuthCodeReasons, "unknown_auth_code_reason", "Unexpected TrackAuthCodeReason: {0}");
}
std::string AuthenticationFlowTracking::ToText(TrackEmailLinkReason value) {
  return TextOf(value, kEmailLinkReasons, "unknown_email_link_reason",
                "Unexpected TrackEmailLinkReason: {0}");
}
std::string AuthenticationFlowTracking::ToText(TrackVisAccount value) {
  return TextOf(value, kVisAccounts, "unknown_vis_account", "Unexpected TrackVisAccount: {0}");
}
std::string AuthenticationFlowTracking::ToText(TrackAuthenticationPromptSource value) {
  return TextOf(value, kPromptSources, "unknown_authentication_prompt_source",
                "Unexpected TrackAuthenticationPromptSource: {0}");
}
std::string AuthenticationFlowTracking::ToText(TrackSettingsAction value) {
  return TextOf(value, kSettingsActions, "unknown_settings_action", "Unexpected TrackSettingsAction: {0}");
}
std::string AuthenticationFlowTracking::ToText(SecurityMethodChoice value) {
  return TextOf(value, kSecurityMethodChoices, "unknown_security_method_choice",
                "Unexpected SecurityMethodChoice: {0}");
}
std::string AuthenticationFlowTracking::ToText(AuthenticationMethod value) {
  return TextOf(value, kAuthenticationMethods, "unknown_auth", "Unexpected AuthenticationMethod: {0}");
}

std::string AuthenticationFlowTracking::StepNumber(TrackFlowState state, TrackPromptAction action) {
  const auto index = static_cast<std::int32_t>(state);
  int base = -9;
  if (index >= 0 && static_cast<std::size_t>(index) < kFlowStateBases.size()) {
    base = kFlowStateBases[index];
  } else {
    Log::Error(kUnexpectedState, index);
  }
  // View counts none, Cancel and Submit one, every later action two.
  const auto step = static_cast<std::int32_t>(action);
  const int offset = step <= 0 ? 0 : (step <= static_cast<std::int32_t>(TrackPromptAction::Submit) ? 1 : 2);
  return std::to_string(base + offset);
}

std::string AuthenticationFlowTracking::EmailStepNumber(TrackPromptAction action) {
  static constexpr std::array<std::string_view, 6> kSteps = {"1", "2", "2", "3", "3", "2"};
  return TextOf(action, kSteps, "unknown_action", kUnexpectedAction);
}

void AuthenticationFlowTracking::Send(std::string_view counter, kit::track::Taxonomy taxonomy) {
  const std::uint32_t value = sessionCounter_++;
  if (!trackService_) return;
  // Not awaited: a count that fails is the track service's to report.
  (void)trackService_->LogCount(std::string(counter), std::int64_t{value},
                                std::make_shared<const kit::track::Taxonomy>(std::move(taxonomy)),
                                std::nullopt, false, std::nullopt, std::nullopt, std::nullopt);
}

void AuthenticationFlowTracking::FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState,
                                          TrackPromptAction promptAction,
                                          const ContextOrError& contextOrError) {
  Send(CounterAuth, {ToText(authMethod), ToText(flowState), ToText(promptAction), contextOrError,
                     StepNumber(flowState, promptAction)});
}

void AuthenticationFlowTracking::FlowStep(TrackVisAccount visAccount, TrackFlowState flowState,
                                          TrackPromptAction promptAction,
                                          const ContextOrError& contextOrError) {
  Send(CounterAuth, {ToText(visAccount), ToText(flowState), ToText(promptAction), contextOrError,
                     StepNumber(flowState, promptAction)});
}

void AuthenticationFlowTracking::AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction,
                                          const ContextOrError& contextOrError) {
  Send(CounterAuth, {"auth_code", ToText(reason), ToText(promptAction), contextOrError, std::nullopt});
}

void AuthenticationFlowTracking::EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) {
  Send(CounterAuth, {"email_link", ToText(reason), ToText(promptAction), std::nullopt, std::nullopt});
}

void AuthenticationFlowTracking::RecoverPrompt(const std::optional<AttachConflict>& attachConflict,
                                               TrackPromptAction promptAction,
                                               const ContextOrError& contextOrError) {
  if (!attachConflict) return;
  Send(CounterAuth, {ToText(attachConflict->LoginCredentials().Type), "confirmation_switch_existing",
                     ToText(promptAction), contextOrError, std::nullopt});
}

void AuthenticationFlowTracking::SecurityChallengePrompt(TrackPromptAction promptAction,
                                                         std::optional<SecurityMethodChoice> choice,
                                                         const ContextOrError& contextOrError) {
  if (choice) {
    Send(CounterAuth,
         {"security_challenge", "todo_reason", ToText(promptAction), ToText(*choice), contextOrError});
  } else {
    Send(CounterAuth,
         {"security_challenge", "todo_reason", ToText(promptAction), contextOrError, std::nullopt});
  }
}

void AuthenticationFlowTracking::CaptchaChallengePrompt(TrackPromptAction promptAction,
                                                        std::optional<CaptchaChallengeFlowError> error) {
  std::optional<std::string> code;
  if (error) code = std::to_string(static_cast<std::int32_t>(*error));
  Send(CounterAuth, {"captcha", std::nullopt, ToText(promptAction), code, code});
}

void AuthenticationFlowTracking::AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) {
  Send(CounterAuth, {"signup", std::nullopt, "view", ToText(promptSource), "2"});
}

void AuthenticationFlowTracking::AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                                                      std::optional<AuthenticationMethod> method) {
  Send(CounterAuth, {"signup", method ? ToText(*method) : std::string("guest_login"), "submit",
                     ToText(promptSource), "2"});
}

void AuthenticationFlowTracking::SettingsAction(TrackSettingsAction settingsAction) {
  Send(CounterUpdate, {std::string(KingdomSettings), ToText(settingsAction), "submit", std::nullopt, "2"});
}

void AuthenticationFlowTracking::SettingsAction(TrackSettingsAction settingsAction,
                                                TrackPromptAction promptAction,
                                                const ContextOrError& contextOrError) {
  Send(CounterUpdate,
       {std::string(KingdomSettings), ToText(settingsAction), ToText(promptAction), contextOrError, "2"});
}

void AuthenticationFlowTracking::EmailEditAction(TrackPromptAction action,
                                                 const ContextOrError& contextOrError) {
  Send(CounterUpdate, {"email_edit", "update", ToText(action), contextOrError, EmailStepNumber(action)});
}

void AuthenticationFlowTracking::EmailEditVerifyAction(TrackPromptAction action,
                                                       const ContextOrError& contextOrError) {
  Send(CounterUpdate, {"email_edit", "email_updated", ToText(action), contextOrError, "4"});
}

void AuthenticationFlowTracking::Dispose(bool disposing) {
  if (disposing) isDisposed_ = true;
}

}  // namespace kavrik::login

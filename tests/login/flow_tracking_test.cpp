#include "login/accounts/flow_tracking.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {
using kit::track::Taxonomy;

using kit::identity::AuthenticationMethod;

using testing::Count;
using testing::RecordingTrackService;

class FlowTrackingTest : public testing::LoginLogTest {
 protected:
  const Count& Last() const { return service_->counts.back(); }

  std::shared_ptr<RecordingTrackService> service_ = std::make_shared<RecordingTrackService>();
  AuthenticationFlowTracking tracking_{service_};
  AuthenticationFlowTrackingBase& base_ = tracking_;
};

const std::nullopt_t kNone = std::nullopt;

TEST_F(FlowTrackingTest, EveryOperationSendsItsTaxonomy) {
  struct Case {
    const char* name;
    std::function<void(AuthenticationFlowTrackingBase&)> send;
    std::string counter;
    Taxonomy taxonomy;
  };
  const auto conflict = AttachConflict::Create(
      kit::identity::LoginCredentials{AuthenticationMethod::Facebook, {}, {}}, std::nullopt);
  const std::vector<Case> cases = {
      {"flow step, e-mail create success",
       [](auto& t) {
         t.FlowStep(AuthenticationMethod::VarloEmailAuthCode, TrackFlowState::Create,
                    TrackPromptAction::Success);
       },
       "vis_auth",
       {"email", "create", "success", kNone, "11"}},
      {"flow step, facebook connect cancel",
       [](auto& t) {
         t.FlowStep(AuthenticationMethod::Facebook, TrackFlowState::Connect, TrackPromptAction::Cancel, "x");
       },
       "vis_auth",
       {"facebook_auth", "connect", "cancel", "x", "4"}},
      {"flow step, apple verify resend",
       [](auto& t) {
         t.FlowStep(AuthenticationMethod::SignInWithApple, TrackFlowState::Verify, TrackPromptAction::Resend);
       },
       "vis_auth",
       {"siwa_auth", "verify", "resend", kNone, "20"}},
      {"flow step, game account refresh submit",
       [](auto& t) {
         t.FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Submit);
       },
       "vis_auth",
       {"game_account", "refresh", "submit", kNone, "1"}},
      {"auth code",
       [](auto& t) { t.AuthCode(TrackAuthCodeReason::UpdateEmail, TrackPromptAction::View, "c"); },
       "vis_auth",
       {"auth_code", "email_update", "view", "c", kNone}},
      {"e-mail link",
       [](auto& t) { t.EmailLink(TrackEmailLinkReason::ManualVerification, TrackPromptAction::Success); },
       "vis_auth",
       {"email_link", "manual_verification", "success", kNone, kNone}},
      {"recover prompt",
       [&](auto& t) { t.RecoverPrompt(conflict, TrackPromptAction::Submit, "ctx"); },
       "vis_auth",
       {"facebook_auth", "confirmation_switch_existing", "submit", "ctx", kNone}},
      {"security challenge with a choice",
       [](auto& t) {
         t.SecurityChallengePrompt(TrackPromptAction::Success, SecurityMethodChoice::Captcha, "c");
       },
       "vis_auth",
       {"security_challenge", "todo_reason", "success", "captcha", "c"}},
      {"security challenge without a choice",
       [](auto& t) { t.SecurityChallengePrompt(TrackPromptAction::Cancel, std::nullopt, "c"); },
       "vis_auth",
       {"security_challenge", "todo_reason", "cancel", "c", kNone}},
      {"captcha with an error",
       [](auto& t) { t.CaptchaChallengePrompt(TrackPromptAction::Fail, CaptchaChallengeFlowError::Network); },
       "vis_auth",
       {"captcha", kNone, "fail", "-2", "-2"}},
      {"captcha without an error",
       [](auto& t) { t.CaptchaChallengePrompt(TrackPromptAction::View, std::nullopt); },
       "vis_auth",
       {"captcha", kNone, "view", kNone, kNone}},
      {"authentication prompt shown",
       [](auto& t) { t.AuthenticationPrompt(TrackAuthenticationPromptSource::Ftue); },
       "vis_auth",
       {"signup", kNone, "view", "ftue", "2"}},
      {"authentication prompt as guest",
       [](auto& t) { t.AuthenticationPrompt(TrackAuthenticationPromptSource::SettingsPage, std::nullopt); },
       "vis_auth",
       {"signup", "guest_login", "submit", "settings_page", "2"}},
      {"authentication prompt with a method",
       [](auto& t) {
         t.AuthenticationPrompt(TrackAuthenticationPromptSource::TitleScreen, AuthenticationMethod::VarloSso);
       },
       "vis_auth",
       {"signup", "sso", "submit", "title_screen", "2"}},
      {"settings action",
       [](auto& t) { t.SettingsAction(TrackSettingsAction::FacebookDisconnect); },
       "vis_update",
       {"settings_manage", "fb_disconnect", "submit", kNone, "2"}},
      {"settings action with prompt action",
       [](auto& t) { t.SettingsAction(TrackSettingsAction::PasswordChange, TrackPromptAction::Fail, "e"); },
       "vis_update",
       {"settings_manage", "password_change", "fail", "e", "2"}},
      {"e-mail edit",
       [](auto& t) { t.EmailEditAction(TrackPromptAction::Success, "e"); },
       "vis_update",
       {"email_edit", "update", "success", "e", "3"}},
      {"e-mail edit verify",
       [](auto& t) { t.EmailEditVerifyAction(TrackPromptAction::View); },
       "vis_update",
       {"email_edit", "email_updated", "view", kNone, "4"}},
  };
  std::int64_t expected = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(base_);
    ASSERT_EQ(service_->counts.size(), static_cast<std::size_t>(expected));
    EXPECT_EQ(Last().counter, c.counter);
    EXPECT_EQ(Last().value, expected) << "one session counter across both counters";
    EXPECT_EQ(Last().taxonomy, c.taxonomy);
    ++expected;
  }
}

TEST_F(FlowTrackingTest, AbsentConflictSendsNothingAndKeepsTheCounter) {
  base_.RecoverPrompt(std::nullopt, TrackPromptAction::View);
  EXPECT_TRUE(service_->counts.empty());
  base_.EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::View);
  EXPECT_EQ(Last().value, 1);
}

TEST_F(FlowTrackingTest, StepNumbersOfEveryStateAndAction) {
  const std::vector<std::pair<TrackFlowState, int>> bases = {{TrackFlowState::Refresh, 0},
                                                             {TrackFlowState::Connect, 3},
                                                             {TrackFlowState::ConnectFrictionless, 3},
                                                             {TrackFlowState::CreateConfirm, 6},
                                                             {TrackFlowState::FrictionlessChoice, 6},
                                                             {TrackFlowState::Create, 9},
                                                             {TrackFlowState::RecoverWithCredentials, 12},
                                                             {TrackFlowState::AccountRecovery, 12},
                                                             {TrackFlowState::Logout, 15},
                                                             {TrackFlowState::Verify, 18}};
  const std::vector<std::pair<TrackPromptAction, int>> offsets = {
      {TrackPromptAction::View, 0},    {TrackPromptAction::Cancel, 1}, {TrackPromptAction::Submit, 1},
      {TrackPromptAction::Success, 2}, {TrackPromptAction::Fail, 2},   {TrackPromptAction::Resend, 2}};
  for (const auto& [state, base] : bases) {
    for (const auto& [action, offset] : offsets) {
      SCOPED_TRACE(static_cast<int>(state) * 10 + static_cast<int>(action));
      EXPECT_EQ(AuthenticationFlowTracking::StepNumber(state, action), std::to_string(base + offset));
    }
  }
  EXPECT_EQ(AuthenticationFlowTracking::StepNumber(static_cast<TrackFlowState>(40), TrackPromptAction::View),
            "-9");
  EXPECT_EQ(CountLogs("Unexpected TrackFlowState: 40"), 1u);
}

TEST_F(FlowTrackingTest, OutOfRangeValuesGiveTheirUnknownTextAndLog) {
  struct Case {
    std::string text;
    std::string expected;
    const char* log;
  };
  const Case cases[] = {
      {AuthenticationFlowTracking::ToText(static_cast<TrackPromptAction>(9)), "unknown_action",
       "Unexpected TrackPromptAction: 9"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackFlowState>(-1)), "unknown_state",
       "Unexpected TrackFlowState: -1"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackAuthCodeReason>(5)), "unknown_auth_code_reason",
       "Unexpected TrackAuthCodeReason: 5"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackEmailLinkReason>(2)), "unknown_email_link_reason",
       "Unexpected TrackEmailLinkReason: 2"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackVisAccount>(2)), "unknown_vis_account",
       "Unexpected TrackVisAccount: 2"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackAuthenticationPromptSource>(8)),
       "unknown_authentication_prompt_source", "Unexpected TrackAuthenticationPromptSource: 8"},
      {AuthenticationFlowTracking::ToText(static_cast<TrackSettingsAction>(5)), "unknown_settings_action",
       "Unexpected TrackSettingsAction: 5"},
      {AuthenticationFlowTracking::ToText(static_cast<SecurityMethodChoice>(4)),
       "unknown_security_method_choice", "Unexpected SecurityMethodChoice: 4"},
      {AuthenticationFlowTracking::ToText(static_cast<AuthenticationMethod>(16)), "unknown_auth",
       "Unexpected AuthenticationMethod: 16"},
      {AuthenticationFlowTracking::EmailStepNumber(static_cast<TrackPromptAction>(6)), "unknown_action",
       "Unexpected TrackPromptAction: 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(CountLogs(c.log), 1u);
  }
}

TEST_F(FlowTrackingTest, EveryEmailMethodTracksAsEmail) {
  for (const auto method :
       {AuthenticationMethod::VarloEmailUnverified, AuthenticationMethod::VarloEmailAuthCode,
        AuthenticationMethod::VarloEmailPassword, AuthenticationMethod::EmailToken}) {
    EXPECT_EQ(AuthenticationFlowTracking::ToText(method), "email");
  }
  EXPECT_EQ(AuthenticationFlowTracking::ToText(AuthenticationMethod::LegacyAnon), "tarn5_anon");
  EXPECT_EQ(OptInDecisionContext(true), "optin");
  EXPECT_EQ(OptInDecisionContext(false), "optout");
  EXPECT_EQ(OptInDecisionContext(std::nullopt), "na");
}

TEST_F(FlowTrackingTest, TrackingGoesOnAfterDispose) {
  base_.Dispose();
  base_.SettingsAction(TrackSettingsAction::Logout);
  EXPECT_EQ(service_->counts.size(), 1u);
}

}  // namespace
}  // namespace kavrik::login

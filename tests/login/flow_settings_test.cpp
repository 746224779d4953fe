#include "login/accounts/flow_settings.h"

#include <gtest/gtest.h>

#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using Settings = AuthenticationFlowSettings;

class FlowSettingsTest : public testing::LoginLogTest {
 protected:
  std::shared_ptr<testing::RecordingTrackService> service_ =
      std::make_shared<testing::RecordingTrackService>();
  std::shared_ptr<AuthenticationFlowTracking> tracking_ =
      std::make_shared<AuthenticationFlowTracking>(service_);

  // (class, family) of each captcha count sent so far.
  std::vector<std::pair<std::string, std::optional<std::string>>> Tracked() const {
    std::vector<std::pair<std::string, std::optional<std::string>>> tracked;
    for (const auto& count : service_->counts) {
      tracked.emplace_back(count.taxonomy.Class().value_or(""), count.taxonomy.Family());
    }
    return tracked;
  }
};

TEST_F(FlowSettingsTest, BuilderDefaults) {
  const auto callbacks = std::make_shared<AuthenticationFlowCallbacksNoOp>();
  const auto settings = Settings::Builder(callbacks).Build();
  EXPECT_EQ(settings->Locale(), "en_US");
  EXPECT_TRUE(settings->VerifyOnCreate());
  EXPECT_FALSE(settings->DisableSso());
  EXPECT_FALSE(settings->CustomAttributes());
  EXPECT_EQ(settings->AuthFlowCallbacks(), callbacks);
  const auto choice = settings->HandleFrictionlessRecovery()(FrictionlessRecovery{});
  ASSERT_TRUE(choice.IsCompletedSuccessfully());
  EXPECT_EQ(choice.Result(), FrictionlessRecoveryChoice::RecoverOrCreateAttached);
}

TEST_F(FlowSettingsTest, BuilderCopiesSettingsOnlyWhenTheyHaveALocale) {
  Settings::Builder builder(std::make_shared<AuthenticationFlowCallbacksNoOp>());
  builder.Locale = "de_DE";
  builder.DisableSso = true;
  builder.VerifyOnCreate = false;
  builder.CustomAttributes = Settings::CustomAttributeMap{{"request.client.disableCaptcha", "True"}};
  const std::shared_ptr<const Settings> original = builder.Build();
  const auto copy = Settings::Builder(original).Build();
  EXPECT_EQ(copy->Locale(), "de_DE");
  EXPECT_TRUE(copy->DisableSso());
  EXPECT_FALSE(copy->VerifyOnCreate());
  EXPECT_EQ(copy->CustomAttributes(), original->CustomAttributes());
  EXPECT_EQ(copy->AuthFlowCallbacks(), original->AuthFlowCallbacks());

  builder.Locale = "";
  const auto fromNoLocale = Settings::Builder(std::shared_ptr<const Settings>(builder.Build())).Build();
  EXPECT_EQ(fromNoLocale->Locale(), "en_US");
  EXPECT_FALSE(fromNoLocale->DisableSso());
  EXPECT_FALSE(fromNoLocale->AuthFlowCallbacks());
  EXPECT_EQ(Settings::Builder(std::shared_ptr<const Settings>()).Build()->Locale(), "en_US");
}

TEST_F(FlowSettingsTest, NoOpCallbacksWarnAndRefuse) {
  AuthenticationFlowCallbacksNoOp callbacks;
  EXPECT_TRUE(callbacks.OnHandleSecurityChallenge("id", {}).IsCanceled());
  const auto confirm = callbacks.OnConfirmCreateAccount("a@b.c", true);
  EXPECT_EQ(confirm.Result(), (ConfirmCreateResult{false, false}));
  EXPECT_TRUE(callbacks.OnVerificationLinkSent("a@b.c").IsCompletedSuccessfully());
  callbacks.OnPromptCaptcha(nullptr);
  EXPECT_EQ(CountLogs("Implement AuthenticationFlowCallbacksBase and pass to AuthenticationFlowSettings"),
            4u);
}

TEST_F(FlowSettingsTest, CaptchaTokenCompletesOnceAndLaterCancelStillTracks) {
  CaptchaChallengeFlow flow("https://captcha", tracking_);
  flow.CompleteChallenge("tok");
  flow.CompleteChallenge("again");
  flow.Cancel();
  const auto result = flow.CompletionTask().Result();
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.SuccessValue(), "tok");
  using P = std::pair<std::string, std::optional<std::string>>;
  EXPECT_EQ(Tracked(), (std::vector<P>{{"view", std::nullopt}, {"submit", std::nullopt}, {"cancel", "-3"}}));
  EXPECT_EQ(CountLogs("Captcha flow: CompleteChallenge Return - TrySetResult returned false"), 1u);
  EXPECT_EQ(CountLogs("Captcha flow: Cancel Return - Completed/Faulted/Canceled task"), 1u);
}

TEST_F(FlowSettingsTest, CaptchaErrorsComplete) {
  struct Case {
    const char* name;
    std::function<void(CaptchaChallengeFlow&)> act;
    CaptchaChallengeFlowError error;
    std::string trackedClass;
  };
  const Case cases[] = {
      {"empty token", [](auto& f) { f.CompleteChallenge(""); }, CaptchaChallengeFlowError::Preconditions,
       "fail"},
      {"absent token", [](auto& f) { f.CompleteChallenge(std::nullopt); },
       CaptchaChallengeFlowError::Preconditions, "fail"},
      {"cancel", [](auto& f) { f.Cancel(); }, CaptchaChallengeFlowError::Cancel, "cancel"},
      {"fail", [](auto& f) { f.Fail(CaptchaChallengeFlowError::Network); },
       CaptchaChallengeFlowError::Network, "fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_->counts.clear();
    CaptchaChallengeFlow flow("u", tracking_);
    c.act(flow);
    const auto result = flow.CompletionTask().Result();
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue(), c.error);
    ASSERT_EQ(service_->counts.size(), 2u);
    EXPECT_EQ(service_->counts[1].taxonomy.Class(), c.trackedClass);
  }
  CaptchaChallengeFlow done("u", tracking_);
  done.Cancel();
  done.Fail(CaptchaChallengeFlowError::Internal);
  EXPECT_EQ(done.CompletionTask().Result().ErrorValue(), CaptchaChallengeFlowError::Cancel);
  EXPECT_EQ(CountLogs("Captcha flow: Fail with Internal error Return - Completed/Faulted/Canceled task."),
            1u);
}

TEST_F(FlowSettingsTest, CaptchaWithoutAddressLogsAndTracksNothing) {
  CaptchaChallengeFlow flow(std::nullopt, tracking_);
  flow.Cancel();
  EXPECT_TRUE(service_->counts.empty());
  EXPECT_EQ(CountLogs("Captcha flow: constuctor Return - Preconditions check failed"), 1u);
  EXPECT_EQ(flow.CompletionTask().Result().ErrorValue(), CaptchaChallengeFlowError::Cancel);
}

}  // namespace
}  // namespace kavrik::login

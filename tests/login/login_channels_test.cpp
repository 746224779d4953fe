#include "login/accounts/login_channels.h"

#include <gtest/gtest.h>

#include "core/storage/in_memory_preferences.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "kit/common/services_settings.h"
#include "login/accounts/facebook_channel.h"
#include "login/accounts/siwa_channel.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/timer_service.h"
#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using kit::identity::AuthenticationMethod;
using kit::identity::LoginCredentials;

// A channel whose steps answer what the test sets.
class ScriptedChannel final : public LoginChannelBase {
 public:
  kit::identity::AuthenticationMethod AuthenticationMethod() const override {
    return AuthenticationMethod::Line;
  }
  bool SupportsFrictionless() const override { return true; }
  platform::Task<bool> IsAuthenticated() override { return platform::Task<bool>::FromResult(true); }
  ChannelLoginTask Login() override { return login.Task(); }
  ChannelLoginTask LoginFrictionless() override { return login.Task(); }
  ChannelLogoutTask Logout() override { return logout.Task(); }

  platform::TaskCompletionSource<ChannelLoginResult> login;
  platform::TaskCompletionSource<ChannelLogoutResult> logout;
};

class ChannelsTest : public testing::LoginLogTest {
 protected:
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& count : service_->counts) {
      const auto& t = count.taxonomy;
      steps.push_back(t.Phylum().value_or("") + "/" + t.Class().value_or("") + "/" + t.Family().value_or(""));
    }
    return steps;
  }

  std::shared_ptr<testing::RecordingTrackService> service_ =
      std::make_shared<testing::RecordingTrackService>();
  std::shared_ptr<AuthenticationFlowTracking> tracking_ =
      std::make_shared<AuthenticationFlowTracking>(service_);
};

TEST_F(ChannelsTest, TrackedChannelTracksEachOutcome) {
  struct Case {
    const char* name;
    bool frictionless;
    std::optional<LoginChannelFailure> failure;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"login success", false, std::nullopt, {"connect/submit/", "connect/success/"}},
      {"frictionless cancel counts as connect",
       true,
       LoginChannelFailure::Canceled,
       {"connect_frictionless/submit/", "connect/cancel/"}},
      {"frictionless failure",
       true,
       LoginChannelFailure::ResponseParsing,
       {"connect_frictionless/submit/", "connect_frictionless/fail/ResponseParsing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_->counts.clear();
    auto inner = std::make_shared<ScriptedChannel>();
    LoginChannelTracked tracked(inner, tracking_);
    const auto task = c.frictionless ? tracked.LoginFrictionless() : tracked.Login();
    const LoginCredentials credentials{AuthenticationMethod::Line, "id", "s"};
    inner->login.SetResult(c.failure
                               ? ChannelLoginResult::Error(LoginChannelErrorInfo{*c.failure, credentials})
                               : ChannelLoginResult::Success(credentials));
    EXPECT_EQ(task.Result().IsSuccessful(), !c.failure);
    EXPECT_EQ(Steps(), c.steps);
  }
}

TEST_F(ChannelsTest, TrackedChannelForwardsAFaultWithoutTrackingIt) {
  auto inner = std::make_shared<ScriptedChannel>();
  LoginChannelTracked tracked(inner, tracking_);
  const auto task = tracked.Logout();
  inner->logout.SetException(std::runtime_error("sdk"));
  EXPECT_TRUE(task.IsFaulted());
  task.MarkExceptionObserved();
  EXPECT_EQ(Steps(), (std::vector<std::string>{"logout/submit/"}));
}

// --- Facebook ---

class FakeFacebook final : public FacebookWrapperBase {
 public:
  bool IsInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return loggedIn; }
  std::optional<FacebookAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  platform::Task<void> Init(const std::string& appId, const std::optional<std::string>&) override {
    ++inits;
    lastAppId = appId;
    initialized = initWorks;
    return initWorks
               ? platform::Task<void>::CompletedTask()
               : platform::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("init")));
  }
  platform::Task<FacebookLoginResult> Login(const std::vector<std::string>& permissions) override {
    lastPermissions = permissions;
    return platform::Task<FacebookLoginResult>::FromResult(answer);
  }
  void Logout() override {
    ++logouts;
    loggedIn = stickyLogin;
  }

  bool initialized = false;
  bool initWorks = true;
  bool loggedIn = false;
  bool stickyLogin = false;
  int inits = 0;
  int logouts = 0;
  std::string lastAppId;
  std::vector<std::string> lastPermissions;
  FacebookLoginResult answer;
};

class FacebookTest : public ChannelsTest {
 protected:
  std::shared_ptr<FakeFacebook> facebook_ = std::make_shared<FakeFacebook>();
  std::shared_ptr<core::threading::ImmediateThreadDispatcher> dispatcher_ =
      std::make_shared<core::threading::ImmediateThreadDispatcher>();
  LoginChannelFacebook channel_{facebook_, std::make_shared<LoginChannelFacebookSettings>("fb-app"),
                                dispatcher_};
};

TEST_F(FacebookTest, LoginAnswers) {
  FacebookAccessToken token;
  token.TokenString = "fb-token";
  struct Case {
    const char* name;
    FacebookLoginResult answer;
    std::optional<LoginChannelFailure> failure;
  };
  const Case cases[] = {
      {"error wins over a token",
       {token, "boom", std::nullopt, std::nullopt, false},
       LoginChannelFailure::Unknown},
      {"cancelled",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
       LoginChannelFailure::Canceled},
      {"token", {token, std::nullopt, std::nullopt, std::nullopt, false}, std::nullopt},
      {"nothing", {}, LoginChannelFailure::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    facebook_->answer = c.answer;
    const auto result = channel_.Login().Result();
    ASSERT_EQ(result.IsSuccessful(), !c.failure);
    if (c.failure) {
      EXPECT_EQ(
          result.ErrorValue(),
          (LoginChannelErrorInfo{*c.failure, LoginCredentials{AuthenticationMethod::Facebook, {}, {}}}));
    } else {
      EXPECT_EQ(result.SuccessValue(),
                (LoginCredentials{AuthenticationMethod::Facebook, std::nullopt, "fb-token"}));
    }
  }
  EXPECT_EQ(facebook_->lastAppId, "fb-app");
  EXPECT_EQ(facebook_->lastPermissions, (std::vector<std::string>{"email"}));
  EXPECT_EQ(CountLogs("Facebook login Failure boom"), 1u);
}

TEST_F(FacebookTest, FailedInitIsLoggedAndLoginGoesOn) {
  facebook_->initWorks = false;
  facebook_->answer.AccessToken = FacebookAccessToken{"t", {}, {}, "u", std::nullopt};
  EXPECT_TRUE(channel_.Login().Result().IsSuccessful());
  EXPECT_EQ(CountLogs("ExecuteLogin(Facebook): facebook.Init() failed."), 1u);
}

TEST_F(FacebookTest, FrictionlessLoginNeedsAnAuthenticatedSdk) {
  facebook_->answer.AccessToken = FacebookAccessToken{"t", {}, {}, "u", std::nullopt};
  const auto notLoggedIn = channel_.LoginFrictionless().Result();
  ASSERT_FALSE(notLoggedIn.IsSuccessful());
  EXPECT_EQ(notLoggedIn.ErrorValue(), (LoginChannelErrorInfo{LoginChannelFailure::Canceled, std::nullopt}));
  facebook_->loggedIn = true;
  EXPECT_TRUE(channel_.LoginFrictionless().Result().IsSuccessful());
}

TEST_F(FacebookTest, LogoutInitialisesFirstAndFailsOnlyWhenInitFails) {
  facebook_->loggedIn = true;
  EXPECT_TRUE(channel_.Logout().Result().IsSuccessful());
  EXPECT_EQ(facebook_->inits, 1);
  EXPECT_EQ(facebook_->logouts, 1);
  EXPECT_TRUE(channel_.Logout().Result().IsSuccessful());
  EXPECT_EQ(CountLogs("Facebook Not logged in"), 1u);

  auto broken = std::make_shared<FakeFacebook>();
  broken->initWorks = false;
  LoginChannelFacebook channel(broken, std::make_shared<LoginChannelFacebookSettings>("fb-app"), dispatcher_);
  const auto result = channel.Logout().Result();
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorValue().LoginChannelFailure, LoginChannelFailure::Unknown);
  EXPECT_EQ(CountLogs("Failed to init Facebook plugin"), 1u);
}

TEST_F(FacebookTest, StickyLoginIsCheckedTenTimesAndLogoutStillSucceeds) {
  auto timers = std::make_shared<platform::ManualTimerService>();
  const auto previous = platform::SetDefaultTimerService(timers);
  facebook_->initialized = true;
  facebook_->loggedIn = true;
  facebook_->stickyLogin = true;
  const auto task = channel_.Logout();
  for (int i = 0; i < 9; ++i) timers->AdvanceBy(std::chrono::milliseconds(100));
  EXPECT_FALSE(task.IsCompleted()) << "nine checks are not all";
  timers->AdvanceBy(std::chrono::milliseconds(100));
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result().IsSuccessful());
  EXPECT_EQ(CountLogs("Facebook logged in After max attempts of delay logout"), 1u);

  // The SDK lets go at the third check.
  const auto second = channel_.Logout();
  timers->AdvanceBy(std::chrono::milliseconds(200));
  facebook_->loggedIn = false;
  timers->AdvanceBy(std::chrono::milliseconds(100));
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(CountLogs("Facebook Logged out"), 1u);
  platform::SetDefaultTimerService(previous);
}

TEST_F(FacebookTest, NoOpWrapperAndMissingPartsFail) {
  LoginChannelFacebook noOp(std::make_shared<FacebookWrapperNoOp>(),
                            std::make_shared<LoginChannelFacebookSettings>("fb-app"), dispatcher_);
  EXPECT_EQ(noOp.Login().Result().ErrorValue().LoginChannelFailure, LoginChannelFailure::Unknown);
  EXPECT_EQ(CountLogs("Facebook login Failure You cannot use FacebookWrapper in this mode."), 1u);
  LoginChannelFacebook empty(nullptr, nullptr);
  EXPECT_FALSE(empty.Login().Result().IsSuccessful());
  EXPECT_FALSE(empty.IsAuthenticated().Result());
  EXPECT_EQ(CountLogs("Facebook wrapper and settings cannot be null"), 1u);
  LoginChannelFacebookSettings noApp(std::string(""));
  EXPECT_TRUE(noApp.FacebookAppId().empty());
  EXPECT_EQ(CountLogs("Facebook AppId cannot be null"), 1u);
}

// --- Sign in with Apple ---

class FakeApple final : public SignInWithAppleWrapperBase {
 public:
  platform::Task<SiwaAuthenticateResult> Authenticate() override { return answer; }
  platform::Task<SignInWithAppleCredentialState> GetCredentialState(
      const std::optional<std::string>& userId) override {
    askedFor = userId;
    return platform::Task<SignInWithAppleCredentialState>::FromResult(state);
  }
  platform::Task<SiwaAuthenticateResult> answer;
  SignInWithAppleCredentialState state = SignInWithAppleCredentialState::Authorized;
  std::optional<std::string> askedFor;
};

// Answers every plain request with `reply` and keeps what it was asked.
class FakeServiceClient final : public kit::ServiceClientBase {
 public:
  SettingsPtr Settings() const override { return settings; }
  StringTask DoSimpleRequest(const std::string& uri, net::WebMethod method,
                             const std::optional<std::string>& json, const std::optional<HeaderMap>& headers,
                             SettingsPtr) override {
    lastUri = uri;
    lastMethod = method;
    lastBody = json;
    lastHeaders = headers.value_or(HeaderMap{});
    return StringTask::FromResult(reply);
  }
  SettingsPtr settings =
      std::make_shared<kit::ServicesSettings>(std::string("5001"), std::string("https://x/"), 10.0f,
                                              std::nullopt, kit::VarloServicesEnvironment::Production);
  kit::ServiceClientStringResult reply =
      kit::ServiceClientStringResult::Success(R"({"accessToken":"vis-access"})", nullptr, nullptr);
  std::string lastUri;
  net::WebMethod lastMethod = net::WebMethod::Post;
  std::optional<std::string> lastBody;
  HeaderMap lastHeaders;
};

class AppleTest : public ChannelsTest {
 protected:
  LoginChannelSignInWithApple Channel(std::optional<std::string> networkAppId = std::nullopt) {
    return LoginChannelSignInWithApple(apple_, client_, prefs_,
                                       std::string(LoginChannelSignInWithApple::kDefaultPreferencesKey),
                                       std::move(networkAppId), keys_);
  }
  static platform::Task<SiwaAuthenticateResult> Apple() {
    return platform::Task<SiwaAuthenticateResult>::FromResult(SiwaAuthenticateResult::Success(
        SiwaLoginInfo{"Ann", "a@b.c", "apple-code", "apple-id-token", "apple-user"}));
  }

  testing::TempDir dir_;
  std::shared_ptr<platform::SecureKeys> keys_ = std::make_shared<platform::SecureKeys>(dir_.Path());
  std::shared_ptr<FakeApple> apple_ = std::make_shared<FakeApple>();
  std::shared_ptr<FakeServiceClient> client_ = std::make_shared<FakeServiceClient>();
  std::shared_ptr<core::InMemoryPreferences> prefs_ = std::make_shared<core::InMemoryPreferences>();
  const std::string key_ = "varlo_siwa_token_v2_5001";
};

TEST_F(AppleTest, LoginTradesAppleCodeForAnAccessTokenAndSealsIt) {
  apple_->answer = Apple();
  auto channel = Channel();
  const auto result = channel.Login().Result();
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.SuccessValue(),
            (LoginCredentials{AuthenticationMethod::SignInWithApple, "apple-user", "vis-access"}));
  EXPECT_EQ(client_->lastUri, "issuetoken");
  EXPECT_EQ(client_->lastMethod, net::WebMethod::Get);
  EXPECT_FALSE(client_->lastBody);
  EXPECT_EQ(client_->lastHeaders,
            (kit::ServiceClientBase::HeaderMap{
                {"app-id", "5001"}, {"auth-code", "apple-code"}, {"network-id", "54"}}));
  const std::string stored = prefs_->GetString(key_);
  EXPECT_TRUE(stored.starts_with("v1:"));
  EXPECT_EQ(stored.find("vis-access"), std::string::npos);
  ASSERT_TRUE(channel.StoredLogin());
  EXPECT_EQ(channel.StoredLogin()->AccessToken, "vis-access");
  for (const auto* secret : {"apple-code", "apple-id-token", "vis-access"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(AllLogs().find(secret), std::string::npos);
  }

  EXPECT_TRUE(channel.IsAuthenticated().Result());
  EXPECT_EQ(apple_->askedFor, "apple-user");
  apple_->state = SignInWithAppleCredentialState::Revoked;
  EXPECT_FALSE(channel.IsAuthenticated().Result());
  EXPECT_EQ(CountLogs("SignInWithAppleCredentialState, not authorized with state: 0"), 1u);

  EXPECT_TRUE(channel.Logout().Result().IsSuccessful());
  EXPECT_FALSE(prefs_->HasKey(key_));
}

TEST_F(AppleTest, NetworkAppIdIsSentOnlyWhenConfigured) {
  apple_->answer = Apple();
  ASSERT_TRUE(Channel("net-app").Login().Result().IsSuccessful());
  EXPECT_EQ(client_->lastHeaders.at("network-app-id"), "net-app");
  ASSERT_TRUE(Channel("").Login().Result().IsSuccessful());
  EXPECT_FALSE(client_->lastHeaders.contains("network-app-id"));
}

TEST_F(AppleTest, FailuresOfAppleAndOfTheTokenRequest) {
  const LoginCredentials withUser{AuthenticationMethod::SignInWithApple, "apple-user", std::nullopt};
  struct Case {
    const char* name;
    platform::Task<SiwaAuthenticateResult> answer;
    std::optional<kit::ServiceClientStringResult> reply;
    LoginChannelFailure failure;
    std::optional<LoginCredentials> credentials;
  };
  const Case cases[] = {
      {"apple faulted",
       platform::Task<SiwaAuthenticateResult>::FromException(
           std::make_exception_ptr(std::runtime_error("x"))),
       std::nullopt, LoginChannelFailure::Unknown, std::nullopt},
      {"apple canceled", platform::Task<SiwaAuthenticateResult>::FromCanceled(), std::nullopt,
       LoginChannelFailure::Canceled, std::nullopt},
      {"not supported", SignInWithAppleWrapperNonApple().Authenticate(), std::nullopt,
       LoginChannelFailure::NotSupported, std::nullopt},
      {"other apple failure",
       platform::Task<SiwaAuthenticateResult>::FromResult(
           SiwaAuthenticateResult::Error(LoginChannelFailure::Canceled)),
       std::nullopt, LoginChannelFailure::Unknown, std::nullopt},
      {"token request failed", Apple(),
       kit::ServiceClientStringResult::Error(kit::TransportError::InternalError, nullptr, nullptr, "down",
                                             nullptr, false),
       LoginChannelFailure::Unknown, withUser},
      {"no access token", Apple(),
       kit::ServiceClientStringResult::Success(R"({"token":"x"})", nullptr, nullptr),
       LoginChannelFailure::ResponseParsing, withUser},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apple_->answer = c.answer;
    if (c.reply) client_->reply = *c.reply;
    const auto result = Channel().Login().Result();
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue(), (LoginChannelErrorInfo{c.failure, c.credentials}));
    EXPECT_FALSE(prefs_->HasKey(key_));
  }
  EXPECT_EQ(Channel().LoginFrictionless().Result().ErrorValue().LoginChannelFailure,
            LoginChannelFailure::NotImplemented);
  EXPECT_EQ(CountLogs("Signing in with apple id for other than iOS platforms"), 1u);
}

TEST_F(AppleTest, SiwaRecordsJsonForms) {
  const SiwaLoginInfo info{"Ann", "", "code", std::nullopt, "u"};
  EXPECT_EQ(info.ToJson().ToString(), R"({"name":"Ann","userId":"u","authCode":"code"})");
  EXPECT_EQ(info.ToString(), R"({"name":"Ann","userId":"u","authCode":"***"})");
  const auto back =
      SiwaVisLoginInfo::Parse(R"({"loginInfo":{"name":"","mail":"m","x":1},"accessToken":"","y":2})");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->AccessToken);
  ASSERT_TRUE(back->LoginInfo);
  EXPECT_FALSE(back->LoginInfo->Name);
  EXPECT_EQ(back->LoginInfo->Email, "m");
  EXPECT_EQ(CountLogs("Unknown key 'x' in parsing SiwaLoginInfo"), 1u);
  EXPECT_EQ(CountLogs("Unknown key 'y' in parsing SiwaVisLoginInfo"), 1u);
  EXPECT_FALSE(SiwaVisLoginInfo::Parse("{\"loginInfo\":"));
  const SiwaVisLoginInfo vis{SiwaLoginInfo{"Ann", std::nullopt, "code", "id", "u"}, "secret-access"};
  EXPECT_EQ(SiwaVisLoginInfo::Parse(vis.ToJson().ToString()), vis);
  EXPECT_EQ(vis.ToString().find("secret-access"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::login

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "login/accounts/channel_registrations.h"

namespace kavrik::login {
namespace {

class ChannelRegistrationTest : public testing::LoginLogTest {};

TEST_F(ChannelRegistrationTest, FacebookChannelIsAppendedOnceAndAppleInstallsNothing) {
  for (const bool alreadyThere : {false, true}) {
    SCOPED_TRACE(alreadyThere);
    core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
    auto initial = std::make_shared<LoginChannels>();
    if (alreadyThere) {
      initial->Add(std::make_shared<LoginChannelFacebook>(
          std::make_shared<FacebookWrapperNoOp>(), std::make_shared<LoginChannelFacebookSettings>("mine")));
    }
    builder.Set<LoginChannels>(initial);
    builder.Set<LoginChannelFacebookSettings>(std::make_shared<LoginChannelFacebookSettings>("fb-app"));
    builder.Register<VdkDependencyAuthenticationFacebook>();
    builder.Register<VdkDependencyAuthenticationSignInWithApple>();
    auto vdk = builder.Build(true);
    const auto channels = vdk->Get<LoginChannels>();
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->Channels().size(), 1u);
    EXPECT_EQ(channels->Channels()[0]->AuthenticationMethod(), AuthenticationMethod::Facebook);
    EXPECT_EQ(channels->Channels()[0] == vdk->Get<LoginChannelFacebook>(), !alreadyThere);
    EXPECT_FALSE(channels->Contains(AuthenticationMethod::SignInWithApple));
    vdk->Dispose();
  }
  EXPECT_EQ(
      CountLogs("VdkDependencyAuthenticationSignInWithApple not installing channel on non-ios platform"), 2u);
}

}  // namespace
}  // namespace kavrik::login

// The game's Facebook controller over the headless Facebook SDK, alone and behind the kit's Facebook
// channel signing in at the loopback identity service.
#include "login/game/facebook_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/logging/secret_masker.h"
#include "tests/login/flow_test_fixture.h"

namespace kavrik::login {
namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using testing::CountPath;
using testing::CreatedAccount;
using testing::IdentityRoutes;

platform::FacebookSdkAccessToken Token(const std::string& text) {
  platform::FacebookSdkAccessToken token;
  token.TokenString = text;
  token.ExpirationTime = std::chrono::system_clock::from_time_t(2000000000);
  token.Permissions = {"public_profile", "email"};
  token.UserId = "fb-user-1";
  return token;
}

class FacebookControllerTest : public testing::LoginLogTest {
 protected:
  std::shared_ptr<platform::ScriptedFacebookSdk> sdk_ = std::make_shared<platform::ScriptedFacebookSdk>();
  std::shared_ptr<testing::NotingCrashReporter> crash_ = std::make_shared<testing::NotingCrashReporter>();
  FacebookController controller_{sdk_, [this] { return crash_; }};
};

TEST_F(FacebookControllerTest, InitStartsTheSdkOnceWithTheApplicationIdOnly) {
  const auto first = controller_.Init("app-1", "CLIENT-TOKEN");
  const auto second = controller_.Init("app-2", std::nullopt);
  ASSERT_EQ(sdk_->Inits().size(), 1U);
  const auto& options = sdk_->Inits()[0];
  EXPECT_EQ(options.AppId, "app-1");
  EXPECT_FALSE(options.ClientToken);
  EXPECT_EQ(options.JavascriptSdkLocale, "en_US");
  EXPECT_TRUE(options.Cookie && options.Logging && options.Status && options.FrictionlessRequests);
  EXPECT_FALSE(options.Xfbml);
  EXPECT_FALSE(options.AuthResponse || options.OnHideUnity);
  EXPECT_FALSE(first.IsCompleted());
  sdk_->DeliverPending();
  EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(controller_.IsInitialized());
  EXPECT_NO_THROW(controller_.Init("app-3", std::nullopt).Wait());
  EXPECT_EQ(sdk_->Inits().size(), 1U);

  // Initialised elsewhere: done at once, the SDK left alone.
  const auto elsewhere = std::make_shared<platform::ScriptedFacebookSdk>();
  elsewhere->SetInitialized(true);
  FacebookController other(elsewhere, nullptr);
  EXPECT_TRUE(other.Init("app-1", std::nullopt).IsCompleted());
  EXPECT_TRUE(elsewhere->Inits().empty());
}

TEST_F(FacebookControllerTest, LoginAnswersAreConvertedAndOnlyErrorsReachTheCrashReporter) {
  // Logged in with a token: no SDK login.
  sdk_->SetCurrentAccessToken(Token("ACCESS-TOKEN-PLANTED-0"));
  const auto already = controller_.Login({"email"});
  ASSERT_TRUE(already.IsCompleted());
  ASSERT_TRUE(already.Result().AccessToken);
  EXPECT_EQ(already.Result().AccessToken->UserId, "fb-user-1");
  EXPECT_FALSE(already.Result().Error || already.Result().RawResult || already.Result().Cancelled);
  EXPECT_TRUE(sdk_->Logins().empty());
  EXPECT_EQ(CountLogs("FacebookWrapper.Login(): already logged-in."), 1U);
  sdk_->SetCurrentAccessToken(std::nullopt);

  struct Case {
    const char* name;
    platform::FacebookSdkLoginResult answer;
    bool cancelled;
    std::optional<std::string> error;
    std::size_t notes;
  };
  platform::FacebookSdkLoginResult failed;
  failed.Error = "session lost";
  failed.AccessToken = Token("ACCESS-TOKEN-PLANTED-1");
  failed.RawResult =
      R"({"error":"session lost","access_token":"ACCESS-TOKEN-PLANTED-1","note":"ACCESS-TOKEN-PLANTED-1"})";
  platform::FacebookSdkLoginResult cancelled;
  cancelled.Cancelled = true;
  cancelled.RawResult = R"({"cancelled":true})";
  platform::FacebookSdkLoginResult granted;
  granted.AccessToken = Token("ACCESS-TOKEN-PLANTED-2");
  granted.ResultDictionary = {{"granted_permissions", "email"}};
  granted.RawResult = R"({"access_token":"ACCESS-TOKEN-PLANTED-2"})";
  const std::vector<Case> cases = {
      {"error", failed, false, "session lost", 1},
      {"cancel", cancelled, true, std::nullopt, 0},
      {"granted", granted, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crash_->notes.clear();
    sdk_->ScriptLogin(c.answer);
    const auto login = controller_.Login({"public_profile", "email"});
    EXPECT_FALSE(login.IsCompleted());
    sdk_->DeliverPending();
    ASSERT_TRUE(login.IsCompleted());
    const FacebookLoginResult& result = login.Result();
    EXPECT_EQ(result.Cancelled, c.cancelled);
    EXPECT_EQ(result.Error, c.error);
    EXPECT_EQ(result.RawResult, std::optional<std::string>(c.answer.RawResult));
    EXPECT_EQ(result.AccessToken.has_value(), c.answer.AccessToken.has_value());
    EXPECT_EQ(crash_->notes.size(), c.notes);
    if (c.notes) {
      EXPECT_EQ(crash_->notes[0], "Facebook Login Error: session lost");
    }
  }
  EXPECT_EQ(sdk_->Logins().back(), (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(CountLogs("FacebookWrapper.Login(): cancelled."), 1U);
  EXPECT_EQ(CountLogs("FacebookWrapper.Login(): failed with error= session lost raw= "), 1U);
  for (const char* token : {"ACCESS-TOKEN-PLANTED-0", "ACCESS-TOKEN-PLANTED-1", "ACCESS-TOKEN-PLANTED-2"}) {
    EXPECT_EQ(AllLogs().find(token), std::string::npos) << token;
  }
  EXPECT_TRUE(controller_.IsLoggedIn());
  // A logout the SDK fails leaves only its line.
  sdk_->FailLogOut(true);
  controller_.Logout();
  EXPECT_EQ(CountLogs("Couldn't log out of facebook"), 1U);
}

TEST_F(FacebookControllerTest, AThousandLoginsKeepTheMaskersSecretListBounded) {
  using core::logging::SecretMasker;
  const std::size_t before = SecretMasker::SecretCount();
  std::string last;
  for (int i = 0; i < 1000; ++i) {
    last = "ACCESS-TOKEN-" + std::to_string(100000 + i);
    platform::FacebookSdkLoginResult granted;
    granted.AccessToken = Token(last);
    sdk_->ScriptLogin(granted);
    sdk_->SetCurrentAccessToken(std::nullopt);
    const auto login = controller_.Login({"email"});
    sdk_->DeliverPending();
    ASSERT_TRUE(login.IsCompleted());
    ASSERT_LE(SecretMasker::SecretCount(), before + FacebookController::kMaskedTokens) << "login " << i;
  }
  EXPECT_EQ(SecretMasker::Mask("raw " + last), "raw " + std::string(SecretMasker::kMask))
      << "the latest is masked";
}

class FacebookSignInTest : public testing::FlowTest {};

TEST_F(FacebookSignInTest, AGrantedTokenSignsInAtTheIdentityService) {
  const auto sdk = std::make_shared<platform::ScriptedFacebookSdk>();
  const auto controller = std::make_shared<FacebookController>(sdk, nullptr);
  channels_->Add(std::make_shared<LoginChannelFacebook>(
      controller, std::make_shared<LoginChannelFacebookSettings>(std::string("fb-app-1"))));
  platform::FacebookSdkLoginResult granted;
  granted.AccessToken = Token("ACCESS-TOKEN-PLANTED-3");
  granted.RawResult = R"({"access_token":"ACCESS-TOKEN-PLANTED-3"})";
  sdk->ScriptLogin(granted);
  routes_.Set("game_account/exists", IdentityRoutes::Data(R"({"game_account_exists":false})"));
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(1501, "vis-1501").ToJson().ToString()));
  const LoginTask login = Flow().Login(AuthMethod::Facebook, true);
  testing::PumpUntil(dispatcher_, [&] {
    sdk->DeliverPending();
    return login.IsCompleted();
  });
  const LoginResult result = login.Result();
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  EXPECT_EQ(result.SuccessValue().InstallCredentials()->Identifier, 1501);
  ASSERT_EQ(sdk->Inits().size(), 1U);
  EXPECT_EQ(sdk->Inits()[0].AppId, "fb-app-1");
  ASSERT_EQ(CountPath(Requests(), "account/create"), 1U);
  EXPECT_NE(Requests().back().body.find("ACCESS-TOKEN-PLANTED-3"), std::string::npos)
      << Requests().back().body;
  EXPECT_EQ(AllLogs().find("ACCESS-TOKEN-PLANTED-3"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::login

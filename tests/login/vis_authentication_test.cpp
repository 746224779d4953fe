// The game's login facade over a scripted account flow; the player-summary request of an attach
// conflict goes to a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "core/storage/in_memory_preferences.h"
#include "core/util/crypto_util.h"
#include "login/game/vis_authentication.h"
#include "login_test_util.h"
#include "net/rest/rest_service.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::login {
namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using testing::MakeAccount;
using testing::MakeUser;

AccountDetails WithUser(const AccountDetails& account, bool emailVerified = false) {
  identity::UserAccount user = MakeUser(900);
  user.Email = identity::EmailState{"a@b.c", emailVerified, false};
  return AccountDetails(account.InstallCredentials(), account.GameAccount(), account.VisToken(), user,
                        std::nullopt, Metadata());
}

LoginResult Fails(LoginError error) {
  return LoginResult::Error(LoginErrorInfo{error, std::nullopt}, "kit says no");
}

AttachResult AttachFails(LoginError error) {
  return AttachResult::Error(AttachError(LoginErrorInfo{error, std::nullopt}));
}

class ScriptedFlow final : public AuthenticationFlowBase {
 public:
  LoginTask Login(bool frictionless) override {
    return Next("Login(" + std::string(frictionless ? "true" : "false") + ")");
  }
  LoginTask Login(const std::optional<AccountDetails>& account) override {
    return Next("Login(account " + std::to_string(account->InstallCredentials()->Identifier) + ")");
  }
  LoginTask Login(AuthMethod method, bool create) override {
    return Next("Login(method " + MethodName(method) + (create ? ", true)" : ", false)"));
  }
  LoginTask Login(const std::optional<identity::SsoToken>& token, bool) override {
    return Next("Login(sso " + (token ? token->Token.value_or("") : std::string("none")) + ")");
  }
  LoginTask Login(const std::optional<identity::LoginCredentials>& credentials, bool) override {
    return Next("Login(credentials " + credentials->Identifier.value_or("") + ")");
  }
  LoginTask LoginNew(bool) override { return Next("LoginNew"); }
  LoginTask LoginExisting() override { return Next("LoginExisting"); }
  AttachTask Attach(AuthMethod method) override {
    calls.push_back("Attach(" + MethodName(method) + ")");
    return AttachTask::FromResult(attach);
  }
  AttachTask Attach(const std::optional<identity::SsoToken>&) override {
    calls.push_back("Attach(sso)");
    return AttachTask::FromResult(attach);
  }
  ImpersonateTask Impersonate(const std::optional<identity::AccountImpersonated>&) override {
    return ImpersonateTask::FromResult(
        core::Result<AccountDetails, ImpersonateError>::Error(ImpersonateError::Preconditions));
  }
  LoginTask RecoverWithCredentials(const std::optional<identity::InstallCredentials>&) override {
    return Next("RecoverWithCredentials");
  }
  AttachTask UpdateEmail() override { return AttachTask::FromResult(attach); }
  VerifyTask VerifyAccount() override {
    return VerifyTask::FromResult(core::Result<AccountDetails, VerifyErrorInfo>::Error(
        VerifyErrorInfo{VerifyError::Preconditions, std::nullopt}));
  }
  platform::Task<LogoutResult> Logout() override {
    calls.push_back("Logout");
    return platform::Task<LogoutResult>::FromResult(logout);
  }
  ChannelList LoginChannels() const override { return {}; }
  std::optional<AccountDetails> Account() const override { return current; }

  LoginTask Next(std::string call) {
    calls.push_back(std::move(call));
    LoginResult outcome = logins.empty() ? LoginResult::Success(MakeAccount(99, 1)) : logins.front();
    if (!logins.empty()) logins.erase(logins.begin());
    return LoginTask::FromResult(outcome);
  }

  std::vector<std::string> calls;
  std::vector<LoginResult> logins;
  AttachResult attach = AttachResult::Success(MakeAccount(99, 1));
  LogoutResult logout = LogoutResult::Success();
  std::optional<AccountDetails> current;

 protected:
  void Dispose(bool) override {}
};

class ListStore final : public AccountStoreBase {
 public:
  std::optional<AccountDetails> GetLastUsedAccount() override {
    return accounts.empty() ? std::nullopt : std::optional(accounts.back());
  }
  std::vector<AccountDetails> GetAccounts() override { return accounts; }
  void Save(const std::optional<AccountDetails>&) override {}
  void Delete(std::int64_t) override {}
  void DeleteAll() override { accounts.clear(); }
  std::vector<AccountDetails> accounts;

 protected:
  void Dispose(bool) override {}
};

class FakeLoginPrompt final : public VarloAccountLoginFlowBase {
 public:
  AttachTask SubmitIdentifier(const std::string&) override { return AttachTask::FromResult(answer); }
  void Fail(std::shared_ptr<core::ErrorInfo<AttachError>> error) override {
    failures.push_back(error->Message());
  }
  void Cancel() override { ++cancels; }
  AttachResult answer = AttachResult::Success(MakeAccount(99, 1));
  std::vector<std::string> failures;
  int cancels = 0;
};

class FakeCodePrompt final : public VarloAccountAuthCodeFlowBase {
 public:
  std::string Identifier() const override { return "a@b.c"; }
  bool Optional() const override { return false; }
  identity::AuthContext AuthContext() const override { return identity::AuthContext::Create; }
  bool RequestAuthCodeIsNull() const override { return false; }
  identity::AuthenticationMethod AuthMethod() const override {
    return identity::AuthenticationMethod::VarloEmailAuthCode;
  }
  platform::Task<AuthCodeResult> SubmitCode(const std::string&) override {
    return platform::Task<AuthCodeResult>::FromResult(answer);
  }
  platform::Task<void> ResendCode() override {
    ++resends;
    return platform::Task<void>::CompletedTask();
  }
  void Cancel() override {}
  AuthCodeResult answer = AuthCodeResult::Success();
  int resends = 0;
};

class VisAuthenticationTest : public net::testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    auto client = MakeClient(std::chrono::seconds(2));
    kavrik::tests::RedirectToServer(
        *client, net::rest::EnvironmentExtension::BaseUrl(net::rest::Environment::Production), server_);
    rest_ = std::make_shared<net::rest::RestService>(client);
    previousLocalize_ = AuthenticationHelpers::Localize();
    AuthenticationHelpers::Localize() = [](const std::string& key) { return "<" + key + " {0}>"; };
    VisAuthenticationDependencies deps;
    deps.Flow = [this] { return flow_; };
    deps.AccountStore = [this] { return store_; };
    deps.SsoTokenInfo = [this] { return sso_; };
    deps.LoginChannels = [this] { return std::vector<std::shared_ptr<LoginChannelBase>>{facebook_, apple_}; };
    deps.Preferences = [this] { return prefs_; };
    deps.WebService = [this] { return rest_; };
    deps.DeviceUniqueIdentifier = [] { return std::string("device-1"); };
    deps.LoginHash = LoginHashRule("salt-setting");
    deps.CrashReporter = [this] { return crash_; };
    service_ = std::make_shared<VisAuthenticationService>(std::move(deps));
  }
  void TearDown() override {
    AuthenticationHelpers::Localize() = previousLocalize_;
    WebTest::TearDown();
  }
  AttachResult Conflict(std::optional<std::int64_t> playerId, std::string identifier = "") {
    identity::LoginCredentials credentials{
        AuthMethod::Facebook, identifier.empty() ? std::nullopt : std::optional(identifier), "secret"};
    return AttachResult::Error(
        AttachError(*AttachConflict::Create(credentials,
                                            playerId ? std::optional(kit::Pid(*playerId)) : std::nullopt)),
        "conflict");
  }

  tests::WebTestServer server_{[](const tests::RecordedRequest&) {
    return tests::TestReply{200, R"({"level":12,"chips":500,"name":"Other"})", {}, {}, false};
  }};
  std::shared_ptr<net::rest::RestService> rest_;
  std::shared_ptr<ScriptedFlow> flow_ = std::make_shared<ScriptedFlow>();
  std::shared_ptr<ListStore> store_ = std::make_shared<ListStore>();
  std::optional<SsoTokenInfo> sso_;
  std::shared_ptr<testing::AnsweringChannel> facebook_ =
      std::make_shared<testing::AnsweringChannel>(AuthMethod::Facebook);
  std::shared_ptr<testing::AnsweringChannel> apple_ =
      std::make_shared<testing::AnsweringChannel>(AuthMethod::SignInWithApple);
  std::shared_ptr<core::PreferencesBase> prefs_ = std::make_shared<core::InMemoryPreferences>();
  std::shared_ptr<testing::NotingCrashReporter> crash_ = std::make_shared<testing::NotingCrashReporter>();
  std::shared_ptr<VisAuthenticationService> service_;
  std::function<std::string(const std::string&)> previousLocalize_;
};

TEST_F(VisAuthenticationTest, GuestSignInReusesTheLatestAnonymousAccountOrCreatesOne) {
  store_->accounts = {MakeAccount(1, 100), MakeAccount(2, 300), WithUser(MakeAccount(3, 900)),
                      MakeAccount(4, 300)};
  EXPECT_TRUE(Await(service_->LoginAnonymous()).IsSuccessful());
  store_->accounts = {WithUser(MakeAccount(3, 900))};
  EXPECT_TRUE(Await(service_->LoginAnonymous()).IsSuccessful());
  EXPECT_EQ(flow_->calls, (std::vector<std::string>{"Login(account 2)", "LoginNew"}));
}

TEST_F(VisAuthenticationTest, GuestSignInClearsTheStoreOnlyForErrorsThatMakeItUseless) {
  store_->accounts = {MakeAccount(1, 100)};
  flow_->logins = {Fails(LoginError::AccountBanned)};
  EXPECT_TRUE(Await(service_->LoginAnonymous()).IsSuccessful());
  EXPECT_TRUE(store_->accounts.empty());
  EXPECT_EQ(flow_->calls, (std::vector<std::string>{"Login(account 1)", "Login(false)"}));

  store_->accounts = {MakeAccount(1, 100)};
  flow_->logins = {Fails(LoginError::NoConnection)};
  const auto result = Await(service_->LoginAnonymous());
  EXPECT_EQ(result.State, AuthenticationResultState::Error);
  ASSERT_TRUE(result.ErrorMessage);
  EXPECT_EQ(result.ErrorMessage->FormattedErrorMessage(), "<login_unknown_error {0}>");
  EXPECT_EQ(store_->accounts.size(), 1U);
}

TEST_F(VisAuthenticationTest, MethodSignInMapsMethodsAndMessages) {
  flow_->logins = {Fails(LoginError::ChannelFailedLogin), Fails(LoginError::SecuringCanceledLogin)};
  const auto failed = Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::Facebook));
  EXPECT_EQ(failed.State, AuthenticationResultState::Error);
  EXPECT_EQ(failed.ErrorMessage->RawErrorMessage(), "ChannelFailedLogin using Facebook");
  EXPECT_EQ(failed.ErrorMessage->FormattedErrorMessage(), "<channel_failed_login Facebook>");
  EXPECT_EQ(Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::SignInWithApple)).State,
            AuthenticationResultState::Cancelled);

  sso_ = testing::MakeSso(5, 100);
  EXPECT_TRUE(Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::VarloPhone)).IsSuccessful());
  EXPECT_TRUE(Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::VarloSso)).IsSuccessful());
  EXPECT_EQ(flow_->calls,
            (std::vector<std::string>{"Login(method Facebook, true)", "Login(method SignInWithApple, true)",
                                      "Login(method VarloSso, true)", "Login(sso sso-secret-5)"}));
}

TEST_F(VisAuthenticationTest, AttachErrorsBecomeAttachStates) {
  flow_->attach = AttachFails(LoginError::SecuringCanceledLogin);
  auto result = Await(service_->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr, nullptr));
  EXPECT_EQ(result.State, AccountAttachState::CancelLogin);
  EXPECT_FALSE(result.ErrorMessage);
  flow_->attach = AttachFails(LoginError::AuthMethodAlreadyAttached);
  result = Await(service_->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr, nullptr));
  EXPECT_EQ(result.State, AccountAttachState::ErrorLogin);
  EXPECT_EQ(result.ErrorMessage->FormattedErrorMessage(), "<auth_method_already_attached Facebook>");
}

TEST_F(VisAuthenticationTest, RefusedSwitchSignsOutOfTheAttachedChannelOnly) {
  flow_->current = WithUser(MakeAccount(1, 100));
  flow_->attach = Conflict(4242);
  std::string shownName, shownPlayer;
  std::shared_ptr<net::rest::FetchPlayerSummaryResponse> summary;
  const auto result = Await(service_->AttachAccount(
      LoginAuthenticationMethod::Facebook, [&](const auto& response) { summary = response; },
      [&](auto source, const std::string& playerId, const std::string& name) {
        shownPlayer = playerId;
        shownName = name;
        source->TrySetResult(false);
      }));
  EXPECT_EQ(result.State, AccountAttachState::KeepPlayingCurrentAccount);
  EXPECT_EQ(facebook_->logouts, 1);
  EXPECT_EQ(apple_->logouts, 0);
  EXPECT_EQ(flow_->calls, (std::vector<std::string>{"Attach(Facebook)"}));
  EXPECT_EQ(shownPlayer, "4242");
  EXPECT_EQ(shownName, "Other");
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->level, 12);

  ASSERT_EQ(server_.RequestCount(), 1U);
  const auto request = server_.Requests()[0];
  EXPECT_EQ(request.method, "GET");
  const std::string salted = "device-1salt-setting";
  const auto digest = core::CryptoUtil::ComputeSHA256Hash(
      {reinterpret_cast<const std::uint8_t*>(salted.data()), salted.size()});
  EXPECT_NE(request.target.find("/user/summary?"), std::string::npos) << request.target;
  EXPECT_NE(request.target.find("player_id=4242"), std::string::npos);
  EXPECT_NE(request.target.find("identifier=device-1"), std::string::npos);
  EXPECT_NE(request.target.find("hash=" + core::CryptoUtil::ToHex(digest)), std::string::npos);
  EXPECT_EQ(AllLogs().find("salt-setting"), std::string::npos);
  EXPECT_EQ(AllLogs().find("secret"), std::string::npos) << "credentials and tokens must not be logged";
}

TEST_F(VisAuthenticationTest, ConflictWithoutPlayerAsksNothingAndKeepsTheCurrentAccount) {
  flow_->attach = Conflict(std::nullopt);
  bool asked = false;
  const auto result =
      Await(service_->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr,
                                    [&](auto, const std::string&, const std::string&) { asked = true; }));
  EXPECT_EQ(result.State, AccountAttachState::KeepPlayingCurrentAccount);
  EXPECT_FALSE(asked);
  ASSERT_EQ(server_.RequestCount(), 1U);
  EXPECT_NE(server_.Requests()[0].target.find("player_id=&"), std::string::npos)
      << server_.Requests()[0].target;
}

TEST_F(VisAuthenticationTest, RecoveringLogsOutFirstUnlessTheCurrentAccountIsAnonymous) {
  struct Case {
    std::optional<AccountDetails> current;
    std::vector<LoginResult> login;
    std::vector<std::string> calls;
    AccountAttachState state;
  };
  const std::vector<Case> cases = {
      {MakeAccount(1, 100),
       {},
       {"Attach(Facebook)", "Login(credentials fb@x)"},
       AccountAttachState::LoginWithRecoveredAccount},
      {WithUser(MakeAccount(1, 100)),
       {},
       {"Attach(Facebook)", "Logout", "Login(credentials fb@x)"},
       AccountAttachState::LoginWithRecoveredAccount},
      {MakeAccount(1, 100),
       {Fails(LoginError::NoConnection)},
       {"Attach(Facebook)", "Login(credentials fb@x)"},
       AccountAttachState::LoginErrorWithRecoveredAccount},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    flow_->calls.clear();
    flow_->current = cases[i].current;
    flow_->logins = cases[i].login;
    flow_->attach = Conflict(4242, "fb@x");
    std::string shownName;
    const auto result =
        Await(service_->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr,
                                      [&](auto source, const std::string&, const std::string& name) {
                                        shownName = name;
                                        source->TrySetResult(true);
                                      }));
    EXPECT_EQ(result.State, cases[i].state) << i;
    EXPECT_FALSE(result.ErrorMessage) << i;
    EXPECT_EQ(flow_->calls, cases[i].calls) << i;
    EXPECT_EQ(shownName, "fb@x") << i;
  }
  EXPECT_EQ(facebook_->logouts, 0);
}

TEST_F(VisAuthenticationTest, PromptAnswersMapToResults) {
  auto prompt = std::make_shared<FakeLoginPrompt>();
  int prompted = 0;
  const auto token = service_->OnPromptUserAccountLoginTriggered().Subscribe([&] { ++prompted; });
  service_->OnPromptUserAccountLogin(prompt);
  EXPECT_EQ(prompted, 1);
  service_->OnPromptUserAccountLoginTriggered().Unsubscribe(token);

  prompt->answer = Conflict(4242);
  auto result = Await(service_->SubmitEmail("a@b.c"));
  EXPECT_EQ(result.State, AuthenticationResultState::Cancelled);
  EXPECT_EQ(result.ErrorMessage->FormattedErrorMessage(), "conflict");
  EXPECT_EQ(prompt->failures, (std::vector<std::string>{"conflict"}));
  prompt->answer = AttachFails(LoginError::CaptchaVerificationFailed);
  EXPECT_EQ(Await(service_->SubmitEmail("a@b.c")).ErrorMessage->FormattedErrorMessage(),
            "Failed to validate user with captcha.");

  auto code = std::make_shared<FakeCodePrompt>();
  service_->OnPromptAuthCode(code);
  EXPECT_EQ(service_->AuthCodeIdentifier(), "a@b.c");
  const std::vector<std::pair<AuthSecretError, std::string>> codes = {
      {AuthSecretError::Expired, "<submit_code_expired {0}>"}, {AuthSecretError::NoConnection, ""}};
  for (const auto& [error, text] : codes) {
    code->answer = AuthCodeResult::Error(error, "kit");
    result = Await(service_->SubmitCode("123456"));
    EXPECT_EQ(result.State, AuthenticationResultState::Error);
    EXPECT_EQ(result.ErrorMessage->FormattedErrorMessage(), text);
  }
}

TEST_F(VisAuthenticationTest, AnswersBeforeAnyPromptFailWithoutSending) {
  EXPECT_TRUE(service_->ResendAuthCode().IsCompletedSuccessfully());
  EXPECT_EQ(Await(service_->SubmitEmail("a@b.c")).State, AuthenticationResultState::Error);
  EXPECT_EQ(Await(service_->SubmitCode("1")).ErrorMessage->FormattedErrorMessage(),
            "<login_unknown_error {0}>");
  auto code = std::make_shared<FakeCodePrompt>();
  service_->OnPromptAuthCode(code);
  EXPECT_TRUE(service_->ResendAuthCode().IsCompletedSuccessfully());
  EXPECT_EQ(code->resends, 1);
}

TEST_F(VisAuthenticationTest, SsoOfferIsDueOnlyForAFreshInstallWithAToken) {
  EXPECT_FALSE(service_->ShouldShowSsoPopup());
  sso_ = testing::MakeSso(5, 100);
  EXPECT_TRUE(service_->ShouldShowSsoPopup());
  EXPECT_EQ(service_->SsoTokenIdentifier(), std::optional<std::string>("user5"));
  store_->accounts = {MakeAccount(1, 100)};
  EXPECT_FALSE(service_->ShouldShowSsoPopup());
  store_->accounts.clear();
  prefs_->SetBool("SsoLoginCheckKey", true);
  EXPECT_FALSE(service_->ShouldShowSsoPopup());
}

TEST_F(VisAuthenticationTest, ConfirmationWaitsForTheFirstAnswer) {
  std::shared_ptr<ConfirmEmailFlowBase> pending;
  service_->OnConfirmEmailTriggered().Subscribe([&](auto flow, const std::string&) { pending = flow; });
  auto task = service_->OnConfirmCreateAccount("a@b.c", false);
  EXPECT_FALSE(task.IsCompleted());
  ASSERT_TRUE(pending);
  pending->SetConfirmResult(true);
  pending->SetConfirmResult(false);
  EXPECT_TRUE(task.Result().Confirmed);
}

TEST_F(VisAuthenticationTest, LogoutFailureIsReportedAsFalse) {
  flow_->logout = LogoutResult::Error(LogoutError::NotLoggedIn, "nobody");
  EXPECT_FALSE(Await(service_->Logout()));
  EXPECT_EQ(crash_->notes, (std::vector<std::string>{"VIS Logout Error: Logout Error: nobody"}));
  flow_->logout = LogoutResult::Success();
  EXPECT_TRUE(Await(service_->Logout()));
  EXPECT_EQ(crash_->notes.size(), 1U);
}

TEST_F(VisAuthenticationTest, WithoutAFlowEveryOperationAnswersAnErrorWithALogLine) {
  flow_.reset();
  EXPECT_EQ(Await(service_->LoginWithLastUsedAccountOrCreateNewAnonymous()).State,
            AuthenticationResultState::Error);
  EXPECT_EQ(Await(service_->LoginAnonymous()).State, AuthenticationResultState::Error);
  EXPECT_EQ(Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::Facebook)).State,
            AuthenticationResultState::Error);
  EXPECT_EQ(Await(service_->LoginWithAuthMethod(LoginAuthenticationMethod::VarloSso)).State,
            AuthenticationResultState::Error);
  EXPECT_EQ(Await(service_->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr, nullptr)).State,
            AccountAttachState::ErrorLogin);
  EXPECT_FALSE(Await(service_->Logout()));
  const std::string logs = AllLogs();
  std::size_t lines = 0;
  for (auto at = logs.find("the account kit has no flow"); at != std::string::npos;
       at = logs.find("the account kit has no flow", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 6U);
}

}  // namespace
}  // namespace kavrik::login

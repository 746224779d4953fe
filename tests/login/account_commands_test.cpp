// The attach, recovery, verification, security-challenge, e-mail update and logout commands over
// the real identity client and a loopback identity service, the stores on a real preferences file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <vector>

#include <filesystem>
#include <fstream>

#include "app/reporting/crash_reporter.h"
#include "app/reporting/json_file_crash_sdk.h"
#include "core/logging/config.h"
#include "core/logging/log_config.h"
#include "core/logging/vtr/logger_config.h"
#include "core/logging/vtr/vtr_logger.h"
#include "kit/remotelog/batched_log_service.h"
#include "kit/remotelog/log_service_appender.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/migration_flow.h"
#include "login/game/facebook_controller.h"
#include "net/rest/environment.h"
#include "net/rest/rest_service.h"
#include "tests/core/temp_folder.h"
#include "tests/login/flow_test_fixture.h"
#include "tests/net/web_redirect.h"

namespace kavrik::login {
namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using testing::CountPath;
using testing::CreatedAccount;
using testing::IdentityRoutes;
using ScriptedChannel = testing::AnsweringChannel;

// Callbacks a test scripts: the security choice, the captcha answer; prompts are kept for the test.
class ScriptedCallbacks final : public AuthenticationFlowCallbacksBase {
 public:
  // The flow is only stored. The prompt stays open until the test submits an address through it,
  // which lets a test look at the state in between.
  void OnPromptUserAccountLogin(std::shared_ptr<VarloAccountLoginFlowBase> flow) override {
    loginFlow = flow;
  }
  // The task is already completed and ignores which options the challenge offers, so a test can
  // also pick a method that the challenge or the kit does not support.
  platform::Task<SecurityMethodChoice> OnHandleSecurityChallenge(
      const std::string&, const identity::SecurityChallengeInfo&) override {
    return platform::Task<SecurityMethodChoice>::FromResult(choice);
  }
  void OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> flow) override { codeFlow = flow; }
  void OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> flow) override { emailChange = flow; }
  void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) override {
    captchas.push_back(flow->CaptchaUrl().value_or(""));
    // Runs before the challenge is completed, because completing it lets the command repeat its
    // call. A test that needs the service to answer differently the second time changes the route
    // here.
    if (beforeAnswer) beforeAnswer();
    if (captchaToken) {
      flow->CompleteChallenge(captchaToken);
    } else {
      // Without a token the captcha is cancelled, so a test that forgets to set captchaToken sees
      // a cancelled login and not a success.
      flow->Cancel();
    }
  }

  SecurityMethodChoice choice = SecurityMethodChoice::Captcha;
  std::optional<std::string> captchaToken;
  std::function<void()> beforeAnswer;
  std::vector<std::string> captchas;
  // Each prompt overwrites the flow kept from the one before. A test that waits for a second
  // prompt resets the pointer first, or its wait would end at once on the old flow.
  std::shared_ptr<VarloAccountLoginFlowBase> loginFlow;
  std::shared_ptr<VarloAccountLoginFlowBase> emailChange;
  std::shared_ptr<VarloAccountAuthCodeFlowBase> codeFlow;
};

class CommandTest : public testing::FlowTest {
 protected:
  // Replaces the fixture's whole settings builder, so the callbacks returned here take the place
  // of those set before. The tests call it before they first use Flow().
  std::shared_ptr<ScriptedCallbacks> UseScriptedCallbacks() {
    auto callbacks = std::make_shared<ScriptedCallbacks>();
    AuthenticationFlowSettings::Builder builder(callbacks);
    builder.Locale = "fr_FR";
    settingsBuilder_ = builder;
    return callbacks;
  }
  // Runs a command directly on the flow's own context, so a test can pass credentials or options
  // of its own while sharing the flow's stores and session.
  CommandLauncher& Launcher() { return *Flow().Context()->CommandLauncher(); }
  // Signs `account` in as the current one (stored, session set).
  void SignIn(const AccountDetails& account) { Flow().SaveAndSetSession(account); }
  // The account keeps its install credentials, game account, token and metadata and gets a user.
  // Without this step the accounts from MakeAccount serve as anonymous ones in these tests.
  static AccountDetails WithUser(const AccountDetails& account, identity::UserAccount user) {
    return AccountDetails(account.InstallCredentials(), account.GameAccount(), account.VisToken(), user,
                          std::nullopt, account.Metadata());
  }
  // `options` is pasted in as raw JSON and has to be a complete object; "{}" makes a challenge
  // that offers nothing.
  static std::string Challenge(const std::string& options) {
    return R"({"security_challenge_options":)" + options + "}";
  }
  // Counts since the start of the test. A test with several cases takes the difference between two
  // calls.
  std::size_t Count(const std::string& suffix) const { return CountPath(Requests(), suffix); }
};

TEST_F(CommandTest, AnAttachConflictKeepsTheChannelAndOffersTheOtherAccount) {
  const auto facebook = std::make_shared<ScriptedChannel>(AuthMethod::Facebook);
  facebook->login =
      ChannelLoginResult::Success(identity::LoginCredentials{AuthMethod::Facebook, "fb-1", "FB-SECRET"});
  channels_->Add(facebook);
  const auto facade = FacadeAsCallbacks();
  SignIn(testing::MakeAccount(9, 100));
  // The failure's data is a JSON text that itself contains JSON, and the player id in it is a text
  // too. It has to be unpacked twice before "77" can become the player id 77 expected below.
  routes_.Set("account/attach", IdentityRoutes::Failure(9, "vis.account.extLoginAttachedToDifferentAccount",
                                                        R"("{\"game_account_id\":\"77\"}")"));

  const AttachResult direct = Run(Launcher().Attach(AuthMethod::Facebook));
  ASSERT_FALSE(direct.IsSuccessful());
  ASSERT_TRUE(direct.ErrorInfo()->Error().IsLeft());
  // The error is one of two kinds, a conflict on the left or a login error on the right. The check
  // above has ruled out the right side, so the default conflict only satisfies the compiler.
  const AttachConflict conflict = direct.ErrorInfo()->Error().Match(
      [](const AttachConflict& c) { return c; }, [](const LoginErrorInfo&) { return AttachConflict(); });
  EXPECT_EQ(conflict.PlayerId(), std::optional(kit::Pid(77)));
  EXPECT_EQ(conflict.LoginCredentials().Identifier, std::optional<std::string>("fb-1"));
  EXPECT_EQ(direct.ErrorInfo()->Message(),
            "Attach failed due to conflicting game state with ExtLoginAttachedToDifferentAccount");
  // After a bare attach the channel stays logged in, because the conflict is still undecided. The
  // logout comes further down, once the player has chosen to keep the current account.
  EXPECT_EQ(facebook->logouts, 0);
  EXPECT_EQ(CountLogs("Attach failed due to conflicting game state for player ID: 77"), 1U);

  // Through the facade: the other player's summary is fetched, the player keeps the current account
  // and only that channel is logged out.
  auto client = MakeClient(std::chrono::seconds(5));
  // The REST service addresses the production base URL. The redirect brings its calls to the
  // loopback server, where they are answered from routes_ and show up in Requests().
  kavrik::tests::RedirectToServer(
      *client, net::rest::EnvironmentExtension::BaseUrl(net::rest::Environment::Production), *server_);
  auto rest = std::make_shared<net::rest::RestService>(client);
  VisAuthenticationDependencies deps;
  deps.Flow = [this]() -> std::shared_ptr<AuthenticationFlowBase> { return flow_; };
  deps.WebService = [rest] { return rest; };
  deps.LoginChannels = [this] { return Flow().LoginChannels(); };
  const auto game = std::make_shared<VisAuthenticationService>(std::move(deps));
  routes_.Set("user/summary", tests::TestReply{200, R"({"name":"Other","level":3})", {}, {}, false});
  // This second channel takes no part in the attach. It is here to show that giving up the
  // conflict logs out Facebook alone.
  const auto apple = std::make_shared<ScriptedChannel>(AuthMethod::SignInWithApple);
  channels_->Add(apple);
  std::string promptedPlayer;
  const VisAccountAttachResult kept =
      Run(game->AttachAccount(LoginAuthenticationMethod::Facebook, nullptr,
                              [&](const std::shared_ptr<platform::TaskCompletionSource<bool>>& answer,
                                  std::string player, const std::string&) {
                                promptedPlayer = std::move(player);
                                // The prompt is answered inside the callback. False means the
                                // player declines the other account, which leads to
                                // KeepPlayingCurrentAccount.
                                answer->SetResult(false);
                              }));
  EXPECT_EQ(kept.State, AccountAttachState::KeepPlayingCurrentAccount);
  EXPECT_EQ(promptedPlayer, "77");
  EXPECT_EQ(facebook->logouts, 1);
  EXPECT_EQ(apple->logouts, 0);
  const auto requests = Requests();
  // Exactly one summary is fetched, and for the other player, whose id came from the conflict. The
  // query is matched in pieces so that the order of its members does not matter.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const auto& r) {
                            return r.method == "GET" &&
                                   r.target.find("/user/summary?") != std::string::npos &&
                                   r.target.find("player_id=77") != std::string::npos;
                          }),
            1);
  EXPECT_TRUE(facade != nullptr);
}

TEST_F(CommandTest, AnAttachRefusalLogsTheChannelOutUnlessTheMethodIsAlreadyOnThisAccount) {
  const auto facebook = std::make_shared<ScriptedChannel>(AuthMethod::Facebook);
  facebook->login =
      ChannelLoginResult::Success(identity::LoginCredentials{AuthMethod::Facebook, "fb-2", "FB-SECRET"});
  channels_->Add(facebook);
  SignIn(WithUser(testing::MakeAccount(9, 100), testing::MakeUser(42)));
  // Both replies to account/info differ only in the user id. The signed-in account has user 42, so
  // `mine` describes that account and `theirs` somebody else's.
  identity::AccountInfo mine;
  mine.UserAccount = testing::MakeUser(42);
  identity::AccountInfo theirs;
  theirs.UserAccount = testing::MakeUser(43);
  struct Case {
    const char* name;
    tests::TestReply attach;
    std::string info;
    bool succeeds;
    LoginError error;
    std::string message;
  };
  // The first two cases get the same refusal from account/attach and are told apart only by the
  // account/info that follows: user 42 turns the refusal into a success, user 43 makes it an
  // error.
  const std::vector<Case> cases = {
      {"already on this account",
       IdentityRoutes::Failure(10, "vis.account.sameProviderExtLoginAlreadyAttached"),
       mine.ToJson().ToString(), true, LoginError::Unknown, ""},
      {"already on another account",
       IdentityRoutes::Failure(10, "vis.account.sameProviderExtLoginAlreadyAttached"),
       theirs.ToJson().ToString(), false, LoginError::AuthMethodAlreadyAttached,
       "Login already bound to account under different snuid."},
      {"another failure", IdentityRoutes::Failure(500, "vis.server.internalError"), "{}", false,
       LoginError::ServerInternal, "Attach failed with: refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one channel object, so its counter starts from 0 for each of them.
    facebook->logouts = 0;
    routes_.Set("account/attach", c.attach);
    routes_.Set("account/info", IdentityRoutes::Data(c.info));
    const AttachResult result = Run(Flow().Attach(AuthMethod::Facebook));
    EXPECT_EQ(result.PeekSuccessful(), c.succeeds);
    // A successful attach must leave the player logged in to Facebook, while a refused one logs
    // the channel out exactly once.
    EXPECT_EQ(facebook->logouts, c.succeeds ? 0 : 1);
    if (c.succeeds) continue;
    // These refusals have to arrive as login errors. On the conflict side the game would offer the
    // player another account that the service never named.
    ASSERT_FALSE(result.ErrorInfo()->Error().IsLeft());
    const LoginErrorInfo error = result.ErrorInfo()->Error().Match(
        [](const AttachConflict&) { return LoginErrorInfo{}; }, [](const LoginErrorInfo& e) { return e; });
    EXPECT_EQ(error.LoginError, c.error);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
  }
  // An absent account impersonates nobody; while impersonating nothing is asked of the channel or
  // the service, and nothing of the impersonated account is stored.
  const std::size_t before = Requests().size();
  // Kept for comparison: a refused impersonation must leave the current account as it was.
  const auto current = Flow().Account();
  EXPECT_EQ(Run(Flow().Impersonate(std::nullopt)).ErrorValue(), ImpersonateError::Preconditions);
  EXPECT_EQ(Flow().Account(), current);
  identity::AccountImpersonated other;
  other.GameAccount = identity::GameAccount{5001, kit::Pid(5), true, {}};
  other.Token = testing::MakeAccount(5, 100).VisToken();
  ASSERT_TRUE(Run(Flow().Impersonate(other)).IsSuccessful());
  EXPECT_EQ(Flow().Account()->GameAccount()->PlayerId, kit::Pid(5));
  // The two stores now disagree on purpose. The flow's current account is player 5, while the last
  // used account on disk is still install 9, so a later run comes back to the player's own
  // account.
  EXPECT_EQ(accounts_->GetLastUsedAccount()->InstallCredentials()->Identifier, 9);
  const AttachResult refused = Run(Flow().Attach(AuthMethod::Facebook));
  EXPECT_EQ(refused.ErrorInfo()->Error(),
            AttachError(LoginErrorInfo{LoginError::Impersonating, std::nullopt}));
  // `before` was taken ahead of both Impersonate calls, so this shows that neither they nor the
  // refused attach reached the service.
  EXPECT_EQ(Requests().size(), before);
}

// An address attached by e-mail is proven by its code first; an unverified address whose attach
// asks for a code waits for the prompt, and a cancelled prompt still leaves it attached.
TEST_F(CommandTest, AnEmailIsAttachedOnceItsCodeProvesIt) {
  const auto callbacks = UseScriptedCallbacks();
  SignIn(testing::MakeAccount(9, 100));
  // No confirmation is asked for here, so the flow goes straight from the address to the code
  // prompt.
  routes_.Set("email_auth/initialize",
              IdentityRoutes::Data(R"({"verification_required":false,"method":"code"})"));
  routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":"EMAIL-TOKEN-PLANTED"})"));
  identity::AccountUpdated attached = testing::RefreshedAccount("vis-attached");
  attached.UserAccount = testing::MakeUser(42);
  routes_.Set("account/attach", IdentityRoutes::Data(attached.ToJson().ToString()));
  // The task is held and not run to its end, because it cannot finish before the address and the
  // code are in. The login prompt already arrives during this call, as the next check requires.
  const AttachTask attach = Flow().Attach(AuthMethod::VarloEmailUnverified);
  ASSERT_TRUE(callbacks->loginFlow);
  // Left pending as well: the code prompt appears while the address is still being processed, and
  // the pump below drives the flow to that point.
  const AttachTask submitted = callbacks->loginFlow->SubmitIdentifier("me@player.test");
  testing::PumpUntil(dispatcher_, [&] { return callbacks->codeFlow != nullptr; });
  // At the moment of the prompt the last request is the one that had the code sent. It names
  // RECOVER as its context although the player is attaching.
  EXPECT_NE(Requests().back().body.find(R"("context":"RECOVER")"), std::string::npos)
      << Requests().back().body;
  EXPECT_TRUE(Run(callbacks->codeFlow->SubmitCode("918273")).IsSuccessful());
  const AttachResult result = Run(attach);
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  EXPECT_EQ(result.SuccessValue().UserAccount()->Id, kit::Vid(std::int64_t{42}));
  EXPECT_EQ(accounts_->GetLastUsedAccount()->VisToken()->Token, std::optional<std::string>("vis-attached"));
  ASSERT_EQ(Count("account/attach"), 1U);
  // The attach itself carries the token the service gave in exchange for the code.
  EXPECT_NE(Requests().back().body.find("EMAIL-TOKEN-PLANTED"), std::string::npos) << Requests().back().body;
  const auto steps = Steps();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "email/create/success"), steps.end())
      << ::testing::PrintToString(steps);

  // Cleared so that the pump below waits for the second prompt instead of finding the flow of the
  // first.
  callbacks->codeFlow.reset();
  std::string asksForCode = attached.ToJson().ToString();
  // size() - 1 is the position of the closing brace, so the text lands inside the object: {"a":1}
  // would become {"a":1,"verification_method":"code"}. The leading comma relies on the object
  // already having a member.
  asksForCode.insert(asksForCode.size() - 1, R"(,"verification_method":"code")");
  routes_.Set("account/attach", IdentityRoutes::Data(asksForCode));
  const AttachTask unverified = Launcher().AttachByCredentials(
      identity::LoginCredentials{AuthMethod::VarloEmailUnverified, "me@player.test", "pw"}, std::nullopt);
  testing::PumpUntil(dispatcher_, [&] { return callbacks->codeFlow != nullptr; });
  // This time the address is already attached and the code merely verifies it, so the context is
  // Create and not the one used for signing in by e-mail.
  EXPECT_EQ(callbacks->codeFlow->AuthContext(), identity::AuthContext::Create);
  // The service has answered the attach, yet the task stays open until the prompt is closed, by a
  // code or by a cancel.
  EXPECT_FALSE(unverified.IsCompleted());
  callbacks->codeFlow->Cancel();
  EXPECT_TRUE(Run(unverified).IsSuccessful());
  EXPECT_EQ(CountLogs("918273") + CountLogs("EMAIL-TOKEN-PLANTED"), 0U);
}

TEST_F(CommandTest, RecoveryMapsTheServicesRefusalsAndRefusesAnEmailWithoutSecret) {
  // This route is answered in all four cases, though one alone should use it. An account created
  // by mistake then shows up in the count of creations below.
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(1201, "vis-1201").ToJson().ToString()));
  const identity::LoginCredentials facebook{AuthMethod::Facebook, "fb-3", "FB-SECRET"};
  struct Case {
    const char* name;
    identity::LoginCredentials credentials;
    tests::TestReply reply;
    bool create;
    bool succeeds;
    LoginError error;
    std::string message;
    std::size_t recovers;
  };
  // `create` decides what an unknown account means: an error without it, a new account with it.
  // `recovers` is the number of recover requests expected. It is 0 for the e-mail without a
  // secret, which is refused before anything is sent, even with `create` set.
  const std::vector<Case> cases = {
      {"not found", facebook, IdentityRoutes::Failure(7, "vis.account.accountNotFound"), false, false,
       LoginError::AccountNotFound, "Error while attempting to recover the account:NotFound", 1},
      {"not found, creating", facebook, IdentityRoutes::Failure(7, "vis.account.accountNotFound"), true, true,
       LoginError::Unknown, "", 1},
      {"undeliverable address", facebook,
       IdentityRoutes::Failure(44, "vis.userAccount.undeliverableEmailAddress"), false, false,
       LoginError::RecoveringUndeliverableEmailAddress,
       "Error while attempting to recover the account:UndeliverableEmailAddress", 1},
      {"e-mail without secret", identity::LoginCredentials{AuthMethod::VarloEmailAuthCode, "a@b.c", ""},
       IdentityRoutes::Data("{}"), true, false, LoginError::Unknown,
       "Invalid login credentials for account recovery.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routes_.Set("account/recover", c.reply);
    // Requests add up over the cases, so each case compares with the counts taken just before its
    // own call.
    const std::size_t recovers = Count("account/recover");
    const std::size_t creates = Count("account/create");
    const LoginResult result = Run(Launcher().RecoverExistingAccount(c.credentials, std::nullopt, c.create));
    EXPECT_EQ(result.PeekSuccessful(), c.succeeds);
    EXPECT_EQ(Count("account/recover") - recovers, c.recovers);
    // In this table the single success is the case that creates an account, so `succeeds` doubles
    // as the expected number of creations.
    EXPECT_EQ(Count("account/create") - creates, c.succeeds ? 1U : 0U);
    if (c.succeeds) continue;
    EXPECT_EQ(result.ErrorValue().LoginError, c.error);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
  }
  // An anonymous account recovered by its install credentials; a challenge means it is not anonymous.
  routes_.Set("account/recover_with_credentials",
              IdentityRoutes::Data(CreatedAccount(1202, "vis-1202").ToJson().ToString()));
  const LoginResult anonymous = Run(Flow().RecoverWithCredentials(identity::InstallCredentials{1202, "s"}));
  ASSERT_TRUE(anonymous.IsSuccessful()) << anonymous.ToString();
  EXPECT_EQ(anonymous.SuccessValue().InstallCredentials()->Identifier, 1202);
  // The two stored accounts are 1201, created in the loop, and 1202, recovered here. The refused
  // cases stored nothing.
  EXPECT_EQ(accounts_->GetAccounts().size(), 2U);
  routes_.Set("account/recover_with_credentials",
              IdentityRoutes::Failure(14, "vis.auth.securityChallenge", Challenge("{}")));
  const LoginResult challenged = Run(Flow().RecoverWithCredentials(identity::InstallCredentials{1202, "s"}));
  // This path does not try to resolve a challenge. It ends with Preconditions and tells the caller
  // to log in instead, and no prompt is opened.
  EXPECT_EQ(challenged.ErrorValue().LoginError, LoginError::Preconditions);
  EXPECT_EQ(challenged.ErrorInfo()->Message(),
            "Received Security Challenge. The account is not anonymous. Call Login method instead.");
}

// The game's facade answers a challenge with the e-mail: the code sent to the address proves it
// and the challenged call is made again with the security credentials.
TEST_F(CommandTest, AChallengedRefreshOrRecoveryIsResolvedByTheEmailCode) {
  const auto facade = FacadeAsCallbacks();
  int codePrompts = 0;
  facade->OnPromptAuthCodeTriggered().Subscribe([&] { ++codePrompts; });
  const auto challenge =
      IdentityRoutes::Failure(14, "vis.auth.securityChallenge",
                              Challenge(R"({"email_authcode":{"id":"me@player.test","label":"me"}})"));
  routes_.Set("email_auth/initialize",
              IdentityRoutes::Data(R"({"verification_required":false,"method":"code"})"));
  routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":"EMAIL-TOKEN-PLANTED"})"));
  const identity::LoginCredentials facebook{AuthMethod::Facebook, "fb-4", "FB-SECRET"};
  struct Case {
    const char* name;
    const char* route;
    std::function<LoginTask()> run;
  };
  // The lambdas run when a case calls them, after its route has been set. `refresh` works on the
  // stored account 9 saved below, `recovery` on the Facebook credentials above.
  const std::vector<Case> cases = {
      {"refresh", "token/refresh/v2", [&] { return Flow().Login(false); }},
      {"recovery", "account/recover",
       [&] { return Launcher().RecoverExistingAccount(facebook, std::nullopt, true); }},
  };
  accounts_->Save(testing::MakeAccount(9, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the route of the current case is challenged; the other one keeps its earlier answer.
    routes_.Set(c.route, challenge);
    const std::size_t before = Requests().size();
    const int prompts = codePrompts;
    const LoginTask login = c.run();
    // The prompt proves that the first call has already met the challenge. If the routes changed
    // earlier, that call could succeed at once and the test would no longer cover the retry.
    testing::PumpUntil(dispatcher_, [&] { return codePrompts == prompts + 1; });
    // The service now takes the call made with the security credentials.
    routes_.Set("token/refresh/v2",
                IdentityRoutes::Data(testing::RefreshedAccount("vis-9b").ToJson().ToString()));
    routes_.Set("account/recover",
                IdentityRoutes::Data(CreatedAccount(1301, "vis-1301").ToJson().ToString()));
    EXPECT_TRUE(Run(facade->SubmitCode("918273")).IsSuccessful());
    const LoginResult result = Run(login);
    ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
    const auto requests = Requests();
    ASSERT_GT(requests.size(), before);
    // The last request has to be the repeated call: same route, now with a security login whose
    // secret is the token earned by the code.
    const std::string retried = requests.back().body;
    EXPECT_NE(requests.back().target.find(c.route), std::string::npos);
    EXPECT_NE(retried.find("security_challenge_login"), std::string::npos) << retried;
    EXPECT_NE(retried.find("EMAIL-TOKEN-PLANTED"), std::string::npos) << retried;
  }
  // The recovery ran with creation allowed, but a challenge is not an unknown account and must not
  // lead to a new one.
  EXPECT_EQ(Count("account/create"), 0U);
  for (const char* secret : {"918273", "EMAIL-TOKEN-PLANTED"}) EXPECT_EQ(CountLogs(secret), 0U) << secret;
}

TEST_F(CommandTest, ACaptchaIsShownOnlyFromAnAbsoluteHttpsAddress) {
  const auto callbacks = UseScriptedCallbacks();
  struct Case {
    const char* label;
    std::optional<std::string> token;
    bool shown;
    bool succeeds;
    LoginError error;
  };
  // The first three addresses are refused for their scheme, for being relative and for having no
  // host. The last two are both shown and differ in the player's answer: a token or a cancel.
  const std::vector<Case> cases = {
      {"http://x/c", "CAPTCHA-PLANTED", false, false, LoginError::Unknown},
      {"/captcha/relative", "CAPTCHA-PLANTED", false, false, LoginError::Unknown},
      {"https://", "CAPTCHA-PLANTED", false, false, LoginError::Unknown},
      {"https://captcha.test/c?x=1", "CAPTCHA-PLANTED", true, true, LoginError::Unknown},
      {"https://captcha.test/c", std::nullopt, true, false, LoginError::SecuringCanceledLogin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    callbacks->captchas.clear();
    // No token makes the scripted callbacks cancel, which is how the last case gets its
    // SecuringCanceledLogin.
    callbacks->captchaToken = c.token;
    identity::SecurityChallengeInfo info;
    // The option's label is the address to show and its id names the captcha. In the resulting
    // security login the id becomes the identifier and the player's token the secret.
    info.Captcha = identity::SecurityChallengeInfo::Option{"captcha-7", std::string(c.label)};
    const auto result = Run(Launcher().ResolveSecurityChallenge(info, std::nullopt));
    EXPECT_EQ(callbacks->captchas.size(), c.shown ? 1U : 0U);
    ASSERT_EQ(result.PeekSuccessful(), c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(result.SuccessValue().Type, identity::SecurityLoginType::Captcha);
      EXPECT_EQ(result.SuccessValue().Identifier, std::optional<std::string>("captcha-7"));
      EXPECT_EQ(result.SuccessValue().Secret, c.token);
      continue;
    }
    EXPECT_EQ(result.ErrorValue().LoginError, c.error);
  }
  // One line for each of the three refused addresses; the two shown ones add none.
  EXPECT_EQ(CountLogs("SecurityMethodChoice.Captcha: Uri is not valid."), 3U);
  EXPECT_EQ(CountLogs("CAPTCHA-PLANTED"), 0U);
  // The choices the kit cannot serve.
  for (const auto choice : {SecurityMethodChoice::Facebook, SecurityMethodChoice::EmailPassword,
                            static_cast<SecurityMethodChoice>(9)}) {
    callbacks->choice = choice;
    const auto result =
        Run(Launcher().ResolveSecurityChallenge(identity::SecurityChallengeInfo{}, std::nullopt));
    EXPECT_EQ(result.ErrorValue().LoginError, LoginError::NoLoginAvailable);
  }
  // Resolving a challenge produces credentials and sends nothing. Repeating the challenged call is
  // left to the command that asked.
  EXPECT_TRUE(Requests().empty());
}

TEST_F(CommandTest, VerificationAnswersByTheAccountsStateAndTheServicesRefusal) {
  identity::UserAccount verified = testing::MakeUser(42);
  verified.Email = identity::EmailState{"me@player.test", true, false};
  // A copy that differs only in the Verified flag set below, so the answers depend on that flag
  // and not on the address.
  identity::UserAccount unverified = verified;
  unverified.Email->Verified = false;
  SignIn(WithUser(testing::MakeAccount(9, 100), verified));
  EXPECT_EQ(Run(Flow().VerifyAccount()).ErrorValue().Error, VerifyError::AlreadyVerified);
  // This account has no user and therefore no address to verify. Like the verified one before it,
  // it is refused without a request.
  SignIn(testing::MakeAccount(9, 100));
  EXPECT_EQ(Run(Flow().VerifyAccount()).ErrorValue().Error, VerifyError::Preconditions);
  EXPECT_TRUE(Requests().empty());

  SignIn(WithUser(testing::MakeAccount(9, 100), unverified));
  routes_.Set("auth_code/request", IdentityRoutes::Failure(44, "vis.userAccount.undeliverableEmailAddress"));
  const auto undeliverable = Run(Flow().VerifyAccount());
  EXPECT_EQ(undeliverable.ErrorValue(),
            (VerifyErrorInfo{VerifyError::UndeliverableEmailAddress,
                             "Verify account failed at requesting AuthCode - undeliverable email address."}));
  ASSERT_EQ(Count("auth_code/request"), 1U);
  // The code is requested with the context VERIFY, which sets it apart from the e-mail sign-in and
  // its RECOVER.
  EXPECT_NE(Requests().back().body.find(R"("context":"VERIFY")"), std::string::npos)
      << Requests().back().body;
  // A link: the game is told and the account stays signed in.
  routes_.Set("auth_code/request", IdentityRoutes::Data(R"({"method":"link"})"));
  // With a link there is no code to enter, so the task ends successfully as soon as the service
  // has accepted the request.
  EXPECT_TRUE(Run(Flow().VerifyAccount()).IsSuccessful());
  EXPECT_EQ(Steps().back(), "email_link/manual_verification/success");
}

TEST_F(CommandTest, AnEmailUpdateIsConfirmedByTheCodeOrRefusedForAnUnverifiedAddress) {
  const auto callbacks = UseScriptedCallbacks();
  SignIn(WithUser(testing::MakeAccount(9, 100), testing::MakeUser(42)));
  routes_.Set("user_account/email/update", IdentityRoutes::Failure(28, "vis.auth.accessDenied"));
  // The refusal below is read from the task of the submitted address. This outer task is kept to
  // the end of the test, where it must not have succeeded.
  const AttachTask refusedTask = Flow().UpdateEmail();
  ASSERT_TRUE(callbacks->emailChange);
  const AttachResult refused = Run(callbacks->emailChange->SubmitIdentifier("new@player.test"));
  ASSERT_FALSE(refused.IsSuccessful());
  // The service's accessDenied is turned into Preconditions and carries no credentials, unlike the
  // cancelled confirmation at the end, which gives the new address back.
  EXPECT_EQ(refused.ErrorInfo()->Error(),
            AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
  EXPECT_EQ(refused.ErrorInfo()->Message(), "UpdateEmail failed: Attempt to update an unverified email.");

  // Accepted: the code sent to the new address moves the account there and stores it.
  callbacks->emailChange.reset();
  routes_.Set("user_account/email/update", IdentityRoutes::Data("{}"));
  // The answer to confirm_update holds the complete moved account. The address checked in the
  // store below comes from here and not from the one the player typed.
  identity::AccountUpdated moved = testing::RefreshedAccount("vis-moved");
  moved.UserAccount = testing::MakeUser(42);
  moved.UserAccount->Email = identity::EmailState{"new@player.test", true, false};
  routes_.Set("user_account/email/confirm_update", IdentityRoutes::Data(moved.ToJson().ToString()));
  const AttachTask update = Flow().UpdateEmail();
  ASSERT_TRUE(callbacks->emailChange);
  const AttachTask submitted = callbacks->emailChange->SubmitIdentifier("new@player.test");
  testing::PumpUntil(dispatcher_, [&] { return callbacks->codeFlow != nullptr; });
  EXPECT_EQ(callbacks->codeFlow->AuthContext(), identity::AuthContext::ChangeEmail);
  EXPECT_TRUE(Run(callbacks->codeFlow->SubmitCode("918273")).IsSuccessful());
  // A single code finishes two tasks: the update started by the game and the submitted address
  // that was waiting for its confirmation.
  ASSERT_TRUE(Run(update).IsSuccessful());
  EXPECT_TRUE(Run(submitted).IsSuccessful());
  ASSERT_TRUE(accounts_->GetLastUsedAccount());
  EXPECT_EQ(accounts_->GetLastUsedAccount()->UserAccount()->Email->Id,
            std::optional<std::string>("new@player.test"));
  EXPECT_EQ(CountLogs("918273"), 0U);
  // A cancelled confirmation answers SecuringCanceledLogin with the new address.
  callbacks->emailChange.reset();
  callbacks->codeFlow.reset();
  // The routes still answer as for the accepted update, so the cancel alone makes the difference.
  const AttachTask cancelled = Flow().UpdateEmail();
  const AttachTask cancelledSubmit = callbacks->emailChange->SubmitIdentifier("other@player.test");
  testing::PumpUntil(dispatcher_, [&] { return callbacks->codeFlow != nullptr; });
  callbacks->codeFlow->Cancel();
  const AttachResult outcome = Run(cancelledSubmit);
  // The credentials name the unverified e-mail method and the address the player entered, with no
  // secret, so the caller still knows which address was left unconfirmed.
  EXPECT_EQ(outcome.ErrorInfo()->Error(),
            AttachError(LoginErrorInfo{LoginError::SecuringCanceledLogin,
                                       identity::LoginCredentials{AuthMethod::VarloEmailUnverified,
                                                                  "other@player.test", std::nullopt}}));
  // Result() is read only when the task has completed; a task that is still pending passes as
  // well.
  EXPECT_FALSE(refusedTask.IsCompleted() && refusedTask.Result().IsSuccessful());
}

TEST_F(CommandTest, LogoutSignsOutOfTheChannelsTheAccountUsesAndForgetsItAcrossARestart) {
  const auto email = std::make_shared<ScriptedChannel>(AuthMethod::VarloEmailUnverified);
  const auto facebook = std::make_shared<ScriptedChannel>(AuthMethod::Facebook);
  const auto apple = std::make_shared<ScriptedChannel>(AuthMethod::SignInWithApple);
  // The three channels differ in how the accounts below use them: e-mail and Facebook are linked
  // to the secured user, Apple to neither account.
  for (const auto& channel : {email, facebook, apple}) channels_->Add(channel);
  // Nobody is signed in yet, so logout has nothing to end and says so.
  EXPECT_EQ(Run(Flow().Logout()).ErrorValue(), LogoutError::NotLoggedIn);

  identity::UserAccount secured = testing::MakeUser(42);
  secured.Email = identity::EmailState{"me@player.test", true, false};
  secured.Facebook = identity::FacebookState{true, "me"};
  struct Case {
    const char* name;
    AccountDetails account;
    // The user the stored single sign-on token belongs to. The secured accounts have user 42, so
    // 42 is their own token and 43 another user's.
    std::int64_t ssoVid;
    std::vector<int> logouts;  // e-mail, Facebook, Apple
    bool ssoKept;
  };
  // Apple is logged out in each case, linked or not, while e-mail and Facebook follow the account.
  // The token is dropped only when its user is the account's own: 42 against 42 removes it, 43
  // stays, and an anonymous account has no user to match.
  const std::vector<Case> cases = {
      {"anonymous", testing::MakeAccount(9, 100), 42, {0, 0, 1}, true},
      {"secured, another user's token",
       WithUser(testing::MakeAccount(10, 100), secured),
       43,
       {1, 1, 1},
       true},
      {"secured, its own token", WithUser(testing::MakeAccount(11, 100), secured), 42, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& channel : {email, facebook, apple}) channel->logouts = 0;
    StoreSso(c.ssoVid);
    SignIn(c.account);
    // Makes sure the account really was stored, or its absence after the logout would prove
    // nothing.
    ASSERT_TRUE(accounts_->GetLastUsedAccount());
    ASSERT_TRUE(Run(Flow().Logout()).IsSuccessful());
    EXPECT_EQ((std::vector<int>{email->logouts, facebook->logouts, apple->logouts}), c.logouts);
    EXPECT_FALSE(Flow().Account());
    // Logout has three places to empty: the flow's current account, the client's session and the
    // stored last used account.
    EXPECT_FALSE(client_->Session());
    EXPECT_FALSE(accounts_->GetLastUsedAccount());
    EXPECT_EQ(sso_->Get().has_value(), c.ssoKept);
    // The next run finds nobody to sign in.
    Restart();
    EXPECT_FALSE(accounts_->GetLastUsedAccount());
    EXPECT_EQ(Run(Flow().LoginExisting()).ErrorValue().LoginError, LoginError::NoLoginAvailable);
    // Two of the cases keep the token on purpose; it is deleted here so that it does not carry
    // over into the next case.
    sso_->Delete();
  }
  // Logout works on this device alone: none of the cases, nor the failed login after the restart,
  // sent anything to the identity service.
  EXPECT_TRUE(Requests().empty());
}

// Joins the contents of the files below `folder`, with a line break after each so that a search
// cannot match across two files. A missing folder gives an empty text, which the test's check for
// empty output turns into a failure.
std::string ReadFolder(const std::filesystem::path& folder) {
  std::string all;
  if (!std::filesystem::exists(folder)) return all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).append("\n");
  }
  return all;
}

// Every logger at Trace into the capture, the log file, the crash reporter's breadcrumbs and a
// remote log collector; the stores on the preferences file.
class PlantedSecretsTest : public CommandTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: the configuration at the end names the appender "capture",
    // which is not registered in this method.
    CommandTest::SetUp();
    using namespace core::logging;
    std::filesystem::create_directories(sinks_.Path() / "logs");
    vtr::VtrLogger::Initialize(vtr::LoggerConfig::Builder()
                                   .SetPath((sinks_.Path() / "logs").string())
                                   .Prefix("KP-")
                                   .AutoSaveInterval(std::chrono::milliseconds(0))
                                   .SkipDebugLogsInProduction(false)
                                   .EnableConsoleLogs(false)
                                   .Build());
    // The reports go to a folder of their own below sinks_, next to "logs", so the test can search
    // the two outputs separately.
    crash_ = std::make_shared<app::reporting::BugSnagCrashReporter>(
        std::make_shared<app::reporting::JsonFileCrashSdk>(sinks_.Path()),
        app::reporting::CrashReporterSettings{});
    crash_->Init(std::make_shared<kit::testing::FakeDevice>());
    // The crash reporter has no appender of its own and is fed by the lines of the file logger.
    // The lambda holds its own pointer to the reporter and does not depend on the fixture's
    // member.
    crashLines_ = vtr::VtrLogger::Subscribe(
        [crash = crash_](LogLevel level, const std::string& line) { crash->Trace(level, line); });
    // The remote log has its own client and its own server. Sharing server_ would mix the log
    // batches with the identity requests, where the secrets are expected to appear.
    collectorClient_ =
        std::make_shared<kit::ServiceClient>(MakeClient(),
                                             kit::ServicesSettings::Builder()
                                                 .SetVarloAppId("app-1")
                                                 .SetVarloServiceUrl(collector_.BaseUrl() + "/")
                                                 .SetAllowCustomServiceUrl(true)
                                                 .SetThreadDispatcher(dispatcher_)
                                                 .SetMinimumCompressionLength(std::nullopt)
                                                 .Build(),
                                             std::make_shared<kit::testing::FakeDevice>());
    remote_ = std::make_shared<kit::remotelog::BatchedLogService>(
        collectorClient_, "app-1", dispatcher_,
        std::make_shared<kit::remotelog::BatchLogSettings>(10000, 1, 500, 600.0f, 2));
    Config::RegisterAppender("file", vtr::VtrLogger::GetVLoggerAppender(LogLevel::Trace));
    Config::RegisterAppender("remote", std::make_shared<kit::remotelog::LogServiceAppender>(
                                           nullptr, remote_, std::make_shared<kit::testing::FakeDevice>(),
                                           kit::remotelog::LogServiceAppender::Modifiers{}));
    // One rule takes every logger from Trace upwards to the three appenders, so even the most
    // detailed lines are searched for secrets.
    Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{
        LogConfig::Create(true, LogLevel::Trace, ".*", {"capture", "file", "remote"})}));
  }
  void TearDown() override {
    // The log service stops first, while its client and dispatcher still exist. The check covers a
    // set-up that ended before the service was made.
    if (remote_) remote_->Dispose();
    // The test has already ended the logger itself before reading the files, so this can be the
    // second call.
    core::logging::vtr::VtrLogger::Terminate();
    crash_.reset();
    collectorClient_.reset();
    CommandTest::TearDown();
  }

  void RunUntilCollected() {
    // Waits for the first batch alone, so the test flushes the log service before it calls this.
    testing::PumpUntil(dispatcher_, [this] { return collector_.RequestCount() > 0; });
  }

  core::testing::TempFolder sinks_;
  tests::WebTestServer collector_;
  std::shared_ptr<app::reporting::BugSnagCrashReporter> crash_;
  platform::SubscriptionToken crashLines_{};
  std::shared_ptr<kit::ServiceClient> collectorClient_;
  std::shared_ptr<kit::remotelog::BatchedLogService> remote_;
};

TEST_F(PlantedSecretsTest, NoPlantedSecretReachesALogTheCrashReportTheRemoteLogOrThePreferences) {
  const std::string code = "918273";
  const std::string emailToken = "EMAIL-TOKEN-PLANTED-7";
  const std::string captchaToken = "CAPTCHA-TOKEN-PLANTED-8";
  const std::string password = "ROLLBACK-PASSWORD-PLANTED-9";
  const std::string accessToken = "ACCESS-TOKEN-PLANTED-10";

  // E-mail sign-in by code through the game's facade.
  const auto facade = FacadeAsCallbacks();
  int codePrompts = 0;
  std::shared_ptr<ConfirmEmailFlowBase> confirm;
  facade->OnPromptAuthCodeTriggered().Subscribe([&] { ++codePrompts; });
  facade->OnConfirmEmailTriggered().Subscribe(
      [&](std::shared_ptr<ConfirmEmailFlowBase> flow, const std::string&) { confirm = std::move(flow); });
  // Verification is required and the next route says that no user has this address, so the flow
  // asks the player to confirm the address before it prompts for the code.
  routes_.Set("email_auth/initialize",
              IdentityRoutes::Data(R"({"verification_required":true,"method":"code"})"));
  routes_.Set("user_account/exists", IdentityRoutes::Data(R"({"user_account_exists":false})"));
  routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":")" + emailToken + "\"}"));
  identity::AccountCreated created = CreatedAccount(1601, "vis-1601");
  created.UserAccount = testing::MakeUser(61);
  created.UserAccount->Email = identity::EmailState{"new@player.test", true, false};
  routes_.Set("account/create", IdentityRoutes::Data(created.ToJson().ToString()));
  // Both tasks stay open while the test answers the prompts in turn: first the confirmation of the
  // address, then the code.
  const auto login = facade->LoginWithAuthMethod(LoginAuthenticationMethod::VarloEmailUnverified);
  const auto submitted = facade->SubmitEmail("new@player.test");
  testing::PumpUntil(dispatcher_, [&] { return confirm != nullptr; });
  confirm->SetConfirmResult(true);
  testing::PumpUntil(dispatcher_, [&] { return codePrompts == 1; });
  ASSERT_TRUE(Run(facade->SubmitCode(code)).IsSuccessful());
  ASSERT_TRUE(Run(login).IsSuccessful());

  // A challenged creation answered by a captcha, on a context whose callbacks choose the captcha.
  const auto callbacks = std::make_shared<ScriptedCallbacks>();
  callbacks->captchaToken = captchaToken;
  // The route still answers with the challenge when the captcha is shown. It is switched here,
  // just before the token is handed over, so that the repeated creation succeeds instead of
  // meeting the challenge again.
  callbacks->beforeAnswer = [this] {
    routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(1602, "vis-1602").ToJson().ToString()));
  };
  settingsBuilder_ = AuthenticationFlowSettings::Builder(callbacks);
  // A second context over the same parts: it shares the stores and the client with flow_, whose
  // callbacks remain those of the facade.
  const auto captchaContext = AuthenticationFlowContext::Create(Parts());
  routes_.Set("account/create",
              IdentityRoutes::Failure(
                  14, "vis.auth.securityChallenge",
                  Challenge(R"({"captcha":{"id":"captcha-1","label":"https://captcha.test/c"}})")));
  ASSERT_TRUE(
      Run(captchaContext->CommandLauncher()->CreateNewAccount(std::nullopt, std::nullopt)).IsSuccessful());
  EXPECT_EQ(callbacks->captchas, std::vector<std::string>{"https://captcha.test/c"});

  // A rollback with its password, refused.
  MigrationFlow migration(
      settingsBuilder_.Build(),
      std::make_shared<identity::IdentityService>(client_, identity::ServiceEnvironment::Production), flow_,
      flow_);
  // The refusal is intended: the password travels in the request, and the failure path then writes
  // its log lines, which the search below covers.
  routes_.Set("app-1/rollback", IdentityRoutes::Failure(24, "vis.auth.invalidAccountCredentials"));
  EXPECT_FALSE(
      Run(migration.RollbackVisToTarn5(identity::VisToken{"vis-1601", {}, {}, {}}, password)).IsSuccessful());

  // A Facebook login that fails with the token in its raw result, then one that signs in.
  const auto sdk = std::make_shared<platform::ScriptedFacebookSdk>();
  // The controller gets the crash reporter through a function, and the failed login below leaves a
  // report there, which the last check looks for.
  const auto facebook = std::make_shared<FacebookController>(sdk, [this] { return crash_; });
  platform::FacebookSdkAccessToken token;
  token.TokenString = accessToken;
  platform::FacebookSdkLoginResult failed;
  failed.Error = "session lost";
  failed.AccessToken = token;
  // The token appears twice, once under its usual name and once as "echo". Hiding a value by the
  // name of its member would miss the second one.
  failed.RawResult =
      R"({"error":"session lost","access_token":")" + accessToken + R"(","echo":")" + accessToken + "\"}";
  sdk->ScriptLogin(failed);
  const auto refused = facebook->Login({"email"});
  // The scripted SDK holds its answer until this call, so the login is still open before it and
  // completed after it.
  sdk->DeliverPending();
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_EQ(refused.Result().Error, std::optional<std::string>("session lost"));

  // The order matters: the queued batches are sent and received first, then the file logger is
  // ended before its folder is read, and the restart opens the stores again from the preferences
  // file.
  remote_->Flush();
  RunUntilCollected();
  core::logging::vtr::VtrLogger::Terminate();
  Restart();

  std::string wire;
  for (const auto& request : Requests()) wire += request.body + "\n";
  // Shows that these three values really went to the service. Otherwise the search below could
  // succeed just because a step never ran.
  for (const std::string& sent : {emailToken, captchaToken, password})
    EXPECT_NE(wire.find(sent), std::string::npos) << sent;
  std::string remote;
  for (const auto& batch : collector_.Requests()) remote += batch.body + "\n";
  const struct {
    const char* name;
    std::string text;
  } outputs[] = {{"log lines", AllLogs()},
                 {"log file", ReadFolder(sinks_.Path() / "logs")},
                 {"crash reports", ReadFolder(sinks_.Path() / app::reporting::JsonFileCrashSdk::kFolderName)},
                 {"remote log batches", remote},
                 {"preferences file", PreferencesFile()}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.name);
    // An empty output would contain no secret either, so each sink must have received something
    // for the search to mean anything.
    EXPECT_FALSE(output.text.empty());
    for (const std::string& secret : {code, emailToken, captchaToken, password, accessToken}) {
      EXPECT_EQ(output.text.find(secret), std::string::npos) << secret;
    }
  }
  // The failed Facebook login did reach the crash reports, so the token is absent there although
  // the error itself was reported.
  EXPECT_NE(
      ReadFolder(sinks_.Path() / app::reporting::JsonFileCrashSdk::kFolderName).find("Facebook Login Error"),
      std::string::npos);
}

}  // namespace
}  // namespace kavrik::login

// The account flow and its sign-in commands over the real identity client, talking to a loopback
// identity service on 127.0.0.1; the stores are the sealed preference stores over a temporary key
// folder.
#include "login/accounts/authentication_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/logging/config.h"
#include "core/logging/log_config.h"
#include "core/logging/vtr/logger_config.h"
#include "core/logging/vtr/vtr_logger.h"
#include "core/storage/in_memory_preferences.h"
#include "kit/common/services_common_package.h"
#include "kit/identity/identity_package.h"
#include "kit/identity/identity_service.h"
#include "kit/messaging/messaging_package.h"
#include "kit/messaging/messaging_service.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/authentication_package.h"
#include "login/accounts/command_launcher.h"
#include "login/game/vis_authentication.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_web_test.h"
#include "tests/login/flow_test_fixture.h"
#include "tests/login/identity_test_server.h"
#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using testing::CountPath;
using testing::CreatedAccount;
using testing::FlowTest;
using testing::IdentityRoutes;
using testing::PumpUntil;

using ScriptedChannel = testing::AnsweringChannel;

TEST_F(FlowTest, AFreshInstallGetsAnAnonymousAccountInTheBaseLocaleAndItsSession) {
  // No credentials take part in this sign-in, so the request has to fall back to the base locale,
  // en_US, which is checked in the body below.
  routes_.Set("account/create",
              IdentityRoutes::Data(CreatedAccount(501, "vis-token-501").ToJson().ToString()));
  const LoginResult result = Run(Flow().Login(false));
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  EXPECT_EQ(result.SuccessValue().InstallCredentials()->Identifier, 501);

  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_NE(requests[0].target.find("/account/create"), std::string::npos);
  // Creation happens before there is a session, so the request must go out without an
  // authorization header.
  EXPECT_FALSE(requests[0].Has("authorization"));
  EXPECT_NE(requests[0].body.find(R"("locale":"en_US")"), std::string::npos) << requests[0].body;
  // The result alone is not enough: the new account must also be in the store for the next start,
  // and its vis token must have become the client's session.
  ASSERT_TRUE(accounts_->GetLastUsedAccount());
  EXPECT_EQ(accounts_->GetLastUsedAccount()->InstallCredentials()->Identifier, 501);
  ASSERT_TRUE(client_->Session());
  EXPECT_EQ(client_->Session()->Token(), "vis-token-501");
  EXPECT_EQ(Steps(), (std::vector<std::string>{"game_account/create/submit", "game_account/create/success"}));
  EXPECT_TRUE(CountLogs("logging in default flow") == 1 && CountLogs("creating new") == 1);

  // The next start refreshes the stored account instead of creating one.
  routes_.Set("token/refresh/v2",
              IdentityRoutes::Data(testing::RefreshedAccount("vis-token-502").ToJson().ToString()));
  // Dropping the flow makes Flow() build another one over the same stores, which is how a restart
  // is played out here. The saved account 501 is what turns the next sign-in into a refresh.
  flow_.reset();
  const LoginResult again = Run(Flow().Login(false));
  ASSERT_TRUE(again.IsSuccessful()) << again.ToString();
  // The id stays 501 while the vis token changes to the one in the refresh reply, so the reply is
  // merged into the stored account.
  EXPECT_EQ(again.SuccessValue().InstallCredentials()->Identifier, 501);
  EXPECT_EQ(again.SuccessValue().VisToken()->Token, std::optional<std::string>("vis-token-502"));
  ASSERT_EQ(CountPath(Requests(), "token/refresh/v2"), 1U);
  // Requests() holds everything since the start of the test, so a count of one still means the
  // creation from the first sign-in and no second one.
  EXPECT_EQ(CountPath(Requests(), "account/create"), 1U);
  // The install id travels as a JSON string, so the quotes around 501 are part of the check.
  EXPECT_NE(Requests().back().body.find(R"("id":"501")"), std::string::npos) << Requests().back().body;
  for (const char* secret : {"install-secret-501", "vis-token-501", "vis-token-502"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(AllLogs().find(secret), std::string::npos);
  }
}

TEST_F(FlowTest, ARefusedRefreshForgetsTheAccountOnlyWhenTheServiceDoesNotKnowIt) {
  struct Case {
    const char* name;
    tests::TestReply reply;
    LoginError error;
    std::string message;
    bool kept;
  };
  // Two refusals say that the stored install is of no use, and these remove the account. A
  // rejected vis token says nothing against the install itself, so that account is kept and can be
  // tried again.
  const std::vector<Case> cases = {
      {"not found", IdentityRoutes::Failure(7, "vis.account.accountNotFound"), LoginError::AccountNotFound,
       "Token issue failed: NotFound", false},
      {"invalid install credentials", IdentityRoutes::Failure(24, "vis.auth.invalidAccountCredentials"),
       LoginError::InvalidInstallCredentials, "Token issue failed: InvalidInstallCredentials", false},
      {"invalid vis token", IdentityRoutes::Failure(36, "vis.token.invalid"), LoginError::InvalidAuthToken,
       "Token issue failed: InvalidVisToken Can't verify vis auth token.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the store to account 9 alone makes the later size check exact: one entry if the
    // account was kept, none if it was forgotten. Without this, a removal in one case would turn
    // the next sign-in into a creation.
    accounts_->DeleteAll();
    accounts_->Save(testing::MakeAccount(9, 100));
    routes_.Set("token/refresh/v2", c.reply);
    const LoginResult result = Run(Flow().Login(false));
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue().LoginError, c.error);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
    ASSERT_TRUE(result.ErrorInfo()->InnerError());
    EXPECT_EQ(accounts_->GetAccounts().size(), c.kept ? 1U : 0U);
    // Whether or not the stored account survives, a refused refresh leaves the flow with no
    // signed-in account.
    EXPECT_FALSE(Flow().Account());
  }
  // Counted over all three cases: a failed refresh is reported to the caller and does not quietly
  // become a new account.
  EXPECT_EQ(CountPath(Requests(), "account/create"), 0U);
}

TEST_F(FlowTest, FrictionlessSignInFindsTheSsoTokenAndLetsTheGameChoose) {
  // The service knows the SSO user but has no game account for it. The outcome is thus left to the
  // choice handed back through choice_: create without the credentials, create with them, or fail.
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(601, "vis-601").ToJson().ToString()));
  routes_.Set("user_account/exists", IdentityRoutes::Data(R"({"user_account_exists":true})"));
  routes_.Set("game_account/exists", IdentityRoutes::Data(R"({"game_account_exists":false})"));
  StoreSso(42);
  struct Case {
    FrictionlessRecoveryChoice choice;
    bool succeeds;
    bool withCredentials;
  };
  // The value 7 matches no enumerator. It stands for a choice the flow cannot handle, which must
  // end in an error and not in a created account.
  for (const Case c : {Case{FrictionlessRecoveryChoice::Cancel, true, false},
                       Case{FrictionlessRecoveryChoice::RecoverOrCreateAttached, true, true},
                       Case{static_cast<FrictionlessRecoveryChoice>(7), false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    choice_ = c.choice;
    asked_.clear();
    // Requests pile up over the loop, so the position is noted here and only later entries are
    // searched for this run's creation.
    const std::size_t before = Requests().size();
    const LoginResult result = Run(Flow().Login(true));
    // The player is asked once per run, and about the SSO method alone.
    EXPECT_EQ(asked_, std::vector<AuthMethod>{AuthMethod::VarloSso});
    EXPECT_EQ(result.PeekSuccessful(), c.succeeds);
    const auto requests = Requests();
    std::vector<std::string> creates;
    for (std::size_t i = before; i < requests.size(); ++i)
      if (requests[i].target.find("account/create") != std::string::npos) creates.push_back(requests[i].body);
    EXPECT_EQ(creates.size(), c.succeeds ? 1U : 0U);
    if (!creates.empty()) {
      // Both searches are compared with the flag, so they work in two directions. After Cancel the
      // SSO secret and the fr_FR locale must be missing from the body; after
      // RecoverOrCreateAttached both must be there.
      EXPECT_EQ(creates[0].find("sso-secret-42") != std::string::npos, c.withCredentials) << creates[0];
      EXPECT_EQ(creates[0].find(R"("locale":"fr_FR")") != std::string::npos, c.withCredentials) << creates[0];
    }
    if (!c.succeeds) {
      EXPECT_EQ(result.ErrorValue().LoginError, LoginError::Unknown);
      // The failure still carries the credentials that were found, so the caller can tell which
      // user it concerned: identifier 42, the id given to StoreSso.
      ASSERT_TRUE(result.ErrorValue().LoginCredentials);
      EXPECT_EQ(result.ErrorValue().LoginCredentials->Identifier, std::optional<std::string>("42"));
      EXPECT_EQ(result.ErrorInfo()->Message(), "Unknown FrictionlessRecoveryChoice enum: 7.");
    }
    // The created account is removed so that the next choice also starts from an empty account
    // store.
    accounts_->DeleteAll();
  }
  EXPECT_EQ(AllLogs().find("sso-secret-42"), std::string::npos);
}

TEST_F(FlowTest, FrictionlessSignInWithoutAProvenIdentityCreatesAnAnonymousAccount) {
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(701, "vis-701").ToJson().ToString()));
  struct Case {
    const char* name;
    bool storeToken;
    bool disableSso;
    bool exists;
    std::size_t existsAsked;
  };
  // The last number is how often user_account/exists should be asked. Without a token, or with
  // single sign-on disabled, there is nothing to ask about and the reply prepared for it goes
  // unused. With a token the question is asked once, and the answer "false" ends the attempt.
  const std::vector<Case> cases = {
      {"no token and no frictionless channel", false, false, true, 0},
      {"single sign-on disabled", true, true, true, 0},
      {"a token without a user account", true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flow is dropped before the settings change, so the Flow() call further down builds one
    // that sees the new DisableSso value. Counts and the stored token are cleared for the same
    // reason: nothing may carry over from the previous case.
    flow_.reset();
    track_->counts.clear();
    sso_->Delete();
    if (c.storeToken) StoreSso(43);
    settingsBuilder_.DisableSso = c.disableSso;
    routes_.Set("user_account/exists", IdentityRoutes::Data(std::string(R"({"user_account_exists":)") +
                                                            (c.exists ? "true" : "false") + "}"));
    const std::size_t existsBefore = CountPath(Requests(), "user_account/exists");
    asked_.clear();
    const LoginResult result = Run(Flow().Login(true));
    ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
    EXPECT_TRUE(asked_.empty());
    // The difference from the earlier count isolates this case, because the server's request list
    // is not cleared between cases.
    EXPECT_EQ(CountPath(Requests(), "user_account/exists") - existsBefore, c.existsAsked);
    EXPECT_EQ(result.SuccessValue().InstallCredentials()->Identifier, 701);
    for (const auto& step : Steps()) EXPECT_NE(step, "sso/connect_frictionless/success");
    accounts_->DeleteAll();
  }
}

TEST_F(FlowTest, SignInsThatHaveNothingToSendAnswerWithoutARequest) {
  // A scripted channel answers "cancelled" unless its login field is set to something else, so
  // this one needs no further setup.
  const auto cancelled = std::make_shared<ScriptedChannel>(AuthMethod::Facebook, false);
  channels_->Add(cancelled);
  struct Case {
    const char* name;
    std::function<LoginTask()> run;
    LoginError error;
    std::string message;
  };
  // The sign-ins are wrapped in lambdas so that they start inside the loop, one after the other
  // and under their own trace name, rather than while the table is being built.
  const std::vector<Case> cases = {
      {"existing account on an empty store", [&] { return Flow().LoginExisting(); },
       LoginError::NoLoginAvailable, ""},
      {"single sign-on without a token", [&] { return Flow().Login(AuthMethod::VarloSso, true); },
       LoginError::NoLoginAvailable, ""},
      {"a method without a channel", [&] { return Flow().Login(AuthMethod::SignInWithApple, true); },
       LoginError::ChannelNotConfigured, ""},
      {"a cancelled channel", [&] { return Flow().Login(AuthMethod::Facebook, true); },
       LoginError::SecuringCanceledLogin, "login Facebook canceled login"},
      {"an absent SSO token", [&] { return Flow().Login(std::optional<identity::SsoToken>(), true); },
       LoginError::Preconditions, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoginResult result = Run(c.run());
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue().LoginError, c.error);
    // An empty message in the table means the text is left unchecked, not that it must be empty.
    if (!c.message.empty()) {
      EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
    }
  }
  EXPECT_TRUE(Requests().empty());
}

// An e-mail account the service asks to verify: by link the flow waits for the game's notice, by
// code the prompt is not in this build, and either way the new, unverified account is signed in.
TEST_F(FlowTest, AnEmailCreationAskingForVerificationStillSignsTheNewAccountIn) {
  routes_.Set("game_account/exists", IdentityRoutes::Data(R"({"game_account_exists":false})"));
  for (const std::string method : {"link", "code"}) {
    SCOPED_TRACE(method);
    // Cleared so that the link run's verification step cannot show up among the steps of the code
    // run.
    track_->counts.clear();
    std::string created = CreatedAccount(951, "vis-951").ToJson().ToString();
    // The last character of the JSON is its closing brace, so inserting just before it adds a
    // field to the same object: {...} becomes {...,"verification_method":"link"}.
    created.insert(created.size() - 1, R"(,"verification_method":")" + method + "\"");
    routes_.Set("account/create", IdentityRoutes::Data(created));
    const identity::LoginCredentials email{AuthMethod::VarloEmailUnverified, "a@b.c", "pw"};
    const LoginResult result = Run(Flow().Login(std::optional(email), true));
    ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
    EXPECT_EQ(result.SuccessValue().InstallCredentials()->Identifier, 951);
    const auto steps = Steps();
    const bool linked =
        std::find(steps.begin(), steps.end(), "email_link/verification/success") != steps.end();
    // The comparison holds both ways: the link run must record this step and the code run must
    // not.
    EXPECT_EQ(linked, method == "link") << ::testing::PrintToString(steps);
  }
  EXPECT_EQ(CountLogs("PromptAuthCodeLoopCommand is not in this build"), 0U);
  // The route has an answer ready, yet it must not be asked: these e-mail credentials go straight
  // to account/create.
  EXPECT_EQ(CountPath(Requests(), "game_account/exists"), 0U);
}

TEST_F(FlowTest, TheFacadeShowsACancelledChannelAsCancelled) {
  channels_->Add(std::make_shared<ScriptedChannel>(AuthMethod::Facebook, false));
  VisAuthenticationDependencies deps;
  // Flow() is called for its effect of filling flow_, and the shared pointer is then returned.
  // This way the facade works on the same flow object as the fixture.
  deps.Flow = [this]() -> std::shared_ptr<AuthenticationFlowBase> {
    Flow();
    return flow_;
  };
  const auto facade = std::make_shared<VisAuthenticationService>(std::move(deps));
  const VisAuthenticationResult result =
      Run(facade->LoginWithAuthMethod(LoginAuthenticationMethod::Facebook));
  EXPECT_EQ(result.State, AuthenticationResultState::Cancelled);
  ASSERT_TRUE(result.ErrorMessage);
  // The facade composes this text from the error name and the method. It differs from the flow's
  // own message for the same event, "login Facebook canceled login".
  EXPECT_EQ(result.ErrorMessage->RawErrorMessage(), "SecuringCanceledLogin using Facebook");
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"facebook_auth/connect/submit", "facebook_auth/connect/cancel"}));
}

TEST_F(FlowTest, ADisposedFlowAnswersPreconditionsWithoutARequest) {
  // With an account stored, Login would normally send a refresh. The empty request list at the end
  // thus shows that the disposed state is checked before the store leads to a call.
  accounts_->Save(testing::MakeAccount(9, 100));
  // flow_ is not reset here, so the Flow() calls below return this same disposed object and not a
  // new one.
  Flow().Dispose();
  EXPECT_EQ(Run(Flow().Login(false)).ErrorValue().LoginError, LoginError::Preconditions);
  EXPECT_EQ(Run(Flow().LoginNew(false)).ErrorValue().LoginError, LoginError::Preconditions);
  EXPECT_EQ(Run(Flow().VerifyAccount()).ErrorValue().Error, VerifyError::Preconditions);
  EXPECT_TRUE(Requests().empty());
  // A flow missing a part keeps no context at all.
  AuthenticationFlowParts parts = Parts();
  parts.identityService.reset();
  AuthenticationFlow broken(std::move(parts));
  EXPECT_EQ(Run(broken.Login(false)).ErrorValue().LoginError, LoginError::Preconditions);
  // The missing part is named in the log. The count is a lower bound, so repeated lines about it
  // are accepted.
  EXPECT_GE(CountLogs("identityService"), 1U);
}

TEST_F(FlowTest, ASecondChannelOfOneMethodIsRefused) {
  channels_->Add(std::make_shared<ScriptedChannel>(AuthMethod::Facebook, false));
  channels_->Add(std::make_shared<ScriptedChannel>(AuthMethod::Facebook, true));
  channels_->Add(std::make_shared<ScriptedChannel>(AuthMethod::SignInWithApple, false));
  // Three channels were added, but the second one for Facebook is left out, which leaves Facebook
  // and SignInWithApple.
  EXPECT_EQ(Flow().LoginChannels().size(), 2U);
  EXPECT_EQ(Flow().Context()->LoginChannelsByAuthMethod().size(), 2U);
  EXPECT_EQ(CountLogs("a second login channel for Facebook is refused"), 1U);
  // The two Facebook channels differ in their second constructor argument, so this tells them
  // apart: false belongs to the one added first, which therefore keeps its place.
  EXPECT_FALSE(Flow().Context()->LoginChannels()[0]->SupportsFrictionless());
}

TEST_F(FlowTest, AnEmailSignInAsksTheAddressConfirmsTheNewAccountAndTakesTheCode) {
  // Here the facade takes the part of the flow's callbacks, so what the flow asks of the player
  // arrives as the events subscribed to below. The test then answers as the game would, through
  // SubmitEmail, SetConfirmResult and SubmitCode.
  const auto facade = FacadeAsCallbacks();
  int prompts = 0;
  int codePrompts = 0;
  std::shared_ptr<ConfirmEmailFlowBase> confirm;
  std::string confirmedAddress;
  facade->OnPromptUserAccountLoginTriggered().Subscribe([&] { ++prompts; });
  facade->OnPromptAuthCodeTriggered().Subscribe([&] { ++codePrompts; });
  facade->OnConfirmEmailTriggered().Subscribe(
      [&](std::shared_ptr<ConfirmEmailFlowBase> flow, std::string address) {
        confirm = std::move(flow);
        confirmedAddress = std::move(address);
      });

  // No code prompt is open yet, so a resend has nothing to act on and must not reach the service.
  Run(facade->ResendAuthCode());
  EXPECT_TRUE(Requests().empty());

  // These replies describe a new player: the address needs a code, neither a user account nor a
  // game account exists, and creation yields 961. Verification starts out refused so that the
  // wrong-code path comes first.
  routes_.Set("email_auth/initialize",
              IdentityRoutes::Data(R"({"verification_required":true,"method":"code"})"));
  routes_.Set("user_account/exists", IdentityRoutes::Data(R"({"user_account_exists":false})"));
  routes_.Set("email_auth/verify", IdentityRoutes::Failure(400, "vis.auth.codeInvalid"));
  routes_.Set("game_account/exists", IdentityRoutes::Data(R"({"game_account_exists":false})"));
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(961, "vis-961").ToJson().ToString()));

  const auto login = facade->LoginWithAuthMethod(LoginAuthenticationMethod::VarloEmailUnverified);
  // The sign-in cannot finish before an address is given, so the test pumps the dispatcher until
  // the prompt appears instead of waiting for the task.
  PumpUntil(dispatcher_, [&] { return prompts == 1; });
  // A malformed address is answered to the submitter alone. No request goes out and the sign-in
  // stays open, so the player can correct the address.
  const VisAuthenticationResult invalid = Run(facade->SubmitEmail("not-an-email"));
  EXPECT_EQ(invalid.State, AuthenticationResultState::Error);
  ASSERT_TRUE(invalid.ErrorMessage);
  EXPECT_EQ(invalid.ErrorMessage->FormattedErrorMessage(),
            AuthenticationHelpers::GetEmailSubmitErrorMessage(
                LoginErrorInfo{LoginError::InvalidEmailAddress, std::nullopt})
                .FormattedErrorMessage());
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(login.IsCompleted());

  // This task is kept rather than awaited, as it completes only after the confirmation and an
  // accepted code. Waiting here would block the very steps it depends on.
  const auto submitted = facade->SubmitEmail("new@player.test");
  PumpUntil(dispatcher_, [&] { return confirm != nullptr; });
  EXPECT_EQ(confirmedAddress, "new@player.test");
  ASSERT_EQ(CountPath(Requests(), "email_auth/initialize"), 1U);
  EXPECT_NE(Requests()[0].body.find(R"("email":"new@player.test")"), std::string::npos) << Requests()[0].body;
  EXPECT_EQ(codePrompts, 0);
  // The code prompt is held back until the player confirms the address: the count is still 0 just
  // above and becomes 1 after this answer.
  confirm->SetConfirmResult(true);
  PumpUntil(dispatcher_, [&] { return codePrompts == 1; });

  // The service refuses this code, and the error comes back from SubmitCode itself. The e-mail
  // submission remains open for another attempt.
  const VisAuthenticationResult refused = Run(facade->SubmitCode("111111"));
  EXPECT_EQ(refused.State, AuthenticationResultState::Error);
  ASSERT_TRUE(refused.ErrorMessage);
  EXPECT_EQ(
      refused.ErrorMessage->FormattedErrorMessage(),
      AuthenticationHelpers::GetCodeSubmitErrorMessage(AuthSecretError::Invalid).FormattedErrorMessage());
  EXPECT_FALSE(submitted.IsCompleted());

  // A resend starts the e-mail authentication again; then the right code signs the account in.
  Run(facade->ResendAuthCode());
  EXPECT_EQ(CountPath(Requests(), "email_auth/initialize"), 2U);
  routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":"EMAIL-TOKEN-PLANTED"})"));
  // The tasks finish from the inside out: the code is accepted, which completes the e-mail
  // submission, which in turn lets the original sign-in end with account 961.
  EXPECT_TRUE(Run(facade->SubmitCode("918273")).IsSuccessful());
  EXPECT_TRUE(Run(submitted).IsSuccessful());
  const VisAuthenticationResult result = Run(login);
  EXPECT_TRUE(result.IsSuccessful()) << core::ToText(result.State);
  ASSERT_TRUE(accounts_->GetLastUsedAccount());
  EXPECT_EQ(accounts_->GetLastUsedAccount()->InstallCredentials()->Identifier, 961);
  const auto requests = Requests();
  const auto created = std::find_if(requests.begin(), requests.end(), [](const RecordedRequest& r) {
    return r.target.find("account/create") != std::string::npos;
  });
  ASSERT_NE(created, requests.end());
  // Creation carries the token that verification returned, so the proof of the address reaches the
  // service with the new account.
  EXPECT_NE(created->body.find("EMAIL-TOKEN-PLANTED"), std::string::npos) << created->body;
  for (const char* secret : {"918273", "EMAIL-TOKEN-PLANTED"}) EXPECT_EQ(CountLogs(secret), 0U) << secret;
}

TEST_F(FlowTest, TheAuthCodePromptSendsCodesByItsContextAndTurnsAMalformedCodeIntoExpired) {
  for (const auto context : {identity::AuthContext::Verify, identity::AuthContext::Create}) {
    const std::string contextText = identity::IdentityServiceUtils::AuthContextToString(context);
    SCOPED_TRACE(contextText);
    flow_.reset();
    // The request list grows over both contexts, so the checks in this pass are relative to this
    // number. If it is 0, they expect 0 after opening the prompt, 1 after the resend and 2 after
    // the malformed code.
    const std::size_t before = CountPath(Requests(), "auth_code/request");
    const auto facade = FacadeAsCallbacks();
    routes_.Set("auth_code/request", IdentityRoutes::Data(R"({"method":"code"})"));
    routes_.Set("account/info", IdentityRoutes::Failure(400, "vis.auth.malformed"));
    const auto prompt = Flow().Context()->CommandLauncher()->PromptAuthCodeLoop("a@b.c", context);
    // Opening the prompt does not send a code by itself; the first auth_code/request comes from
    // ResendAuthCode.
    EXPECT_EQ(CountPath(Requests(), "auth_code/request"), before);
    Run(facade->ResendAuthCode());
    ASSERT_EQ(CountPath(Requests(), "auth_code/request"), before + 1);
    EXPECT_NE(Requests().back().body.find("\"" + contextText + "\""), std::string::npos)
        << Requests().back().body;
    // The malformed answer from account/info reaches the player as an expired code, and the prompt
    // then requests a fresh one unasked. That explains the second request counted below, although
    // the test asked for one only.
    const VisAuthenticationResult expired = Run(facade->SubmitCode("918273"));
    ASSERT_TRUE(expired.ErrorMessage);
    EXPECT_EQ(expired.ErrorMessage->RawErrorMessage(), core::ToText(AuthSecretError::Expired));
    EXPECT_EQ(CountPath(Requests(), "auth_code/request"), before + 2);
    EXPECT_FALSE(prompt.IsCompleted());
    // An empty object is enough for the code to count as accepted. The prompt then completes and
    // hands back the submitted code as the secret of its credentials.
    routes_.Set("account/info", IdentityRoutes::Data("{}"));
    EXPECT_TRUE(Run(facade->SubmitCode("918274")).IsSuccessful());
    const auto accepted = Run(prompt);
    // Both conditions are needed before the next line: success alone would still allow an empty
    // value, as the cancelled prompt at the end of this test shows.
    ASSERT_TRUE(accepted.IsSuccessful() && accepted.SuccessValue());
    EXPECT_EQ(accepted.SuccessValue()->Secret, std::optional<std::string>("918274"));
    EXPECT_EQ(CountLogs("918274"), 0U);
  }
  // A code request answered with a link leaves the prompt open; a cancelled prompt yields none.
  const auto facade = FacadeAsCallbacks();
  flow_.reset();
  routes_.Set("auth_code/request", IdentityRoutes::Data(R"({"method":"link"})"));
  const auto prompt =
      Flow().Context()->CommandLauncher()->PromptAuthCodeLoop("a@b.c", identity::AuthContext::Create);
  // Taken after the prompt is open, so the increase by one belongs to the resend alone.
  const std::size_t sent = CountPath(Requests(), "auth_code/request");
  Run(facade->ResendAuthCode());
  EXPECT_EQ(CountPath(Requests(), "auth_code/request"), sent + 1);
  // The masker hides the word after "RequestAuthCode:" (a name ending in "auth code").
  EXPECT_EQ(CountLogs("PromptAuthCodeLoop.RequestAuthCode: *** Verification method in response: Link."), 1U);
  EXPECT_FALSE(prompt.IsCompleted());
  facade->CancelAuthCode();
  const auto cancelled = Run(prompt);
  // Cancelling is not an error at this level: the task succeeds with no credentials in it, and
  // callers have to check the value as well as the success.
  ASSERT_TRUE(cancelled.IsSuccessful());
  EXPECT_FALSE(cancelled.SuccessValue());
}

TEST_F(FlowTest, AnEmailPromptCancelledOrGivenNoAddressEndsOnceWithoutARequest) {
  const auto facade = FacadeAsCallbacks();
  const auto login = facade->LoginWithAuthMethod(LoginAuthenticationMethod::VarloEmailUnverified);
  // An empty address is refused without ending the sign-in, which is why the cancel on the next
  // line still has something to end.
  EXPECT_EQ(Run(facade->SubmitEmail("")).State, AuthenticationResultState::Error);
  facade->CancelLoginFlow();
  EXPECT_EQ(Run(login).State, AuthenticationResultState::Cancelled);
  // The sign-in is already over, so this second cancel is logged and dropped. The single log line
  // belongs to it, and the steps below still show one cancel.
  facade->CancelLoginFlow();
  EXPECT_EQ(CountLogs("Account login flow: Cancel Return - Completed/Faulted/Canceled task"), 1U);
  // After the cancel there is no open prompt to take an address, so even a well-formed one gets an
  // error.
  EXPECT_EQ(Run(facade->SubmitEmail("a@b.c")).State, AuthenticationResultState::Error);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Steps(), (std::vector<std::string>{"email/connect/view", "email/connect/cancel"}));
  // The e-mail steps refuse an empty address before any request.
  const auto verification = Flow().Context()->EmailVerification();
  ASSERT_TRUE(verification);
  EXPECT_EQ(Run(verification->Login(std::string())).ErrorValue().LoginError, LoginError::Preconditions);
  EXPECT_EQ(Run(verification->ResolveSecurityChallenge(std::nullopt)).ErrorValue().LoginError,
            LoginError::Preconditions);
  EXPECT_TRUE(Requests().empty());
}

// Callbacks that never answer the challenge leave it unresolved: the player is taken as having
// cancelled it.
TEST_F(FlowTest, AChallengedRefreshOrCreationEndsInTheUnresolvedChallengesError) {
  // One reply serves both the refresh and the creation, so the two paths face the same challenge
  // and differ only in how they end.
  const auto challenge =
      IdentityRoutes::Failure(14, "vis.auth.securityChallenge", R"({"security_challenge_options":{}})");
  routes_.Set("token/refresh/v2", challenge);
  routes_.Set("account/create", challenge);
  // The stored account makes Login take the refresh path. LoginNew further down goes to creation
  // even though this account is still there.
  accounts_->Save(testing::MakeAccount(9, 100));
  const LoginResult refreshed = Run(Flow().Login(false));
  ASSERT_FALSE(refreshed.IsSuccessful());
  EXPECT_EQ(refreshed.ErrorValue().LoginError, LoginError::SecuringCanceledLogin);
  // The refresh path also speaks of account creation, and its text differs from the creation
  // path's only in the final full stop. A comparison that mixes the two up will fail.
  EXPECT_EQ(refreshed.ErrorInfo()->Message(), "Create account failed because of security challenge.");
  // An unresolved challenge says nothing against the install, so the stored account stays for a
  // later attempt.
  EXPECT_EQ(accounts_->GetAccounts().size(), 1U);
  const LoginResult created = Run(Flow().LoginNew(false));
  ASSERT_FALSE(created.IsSuccessful());
  EXPECT_EQ(created.ErrorInfo()->Message(), "Create account failed because of security challenge");
  // Both paths cancel their own step before the challenge is shown and cancelled. The refresh ends
  // there, while the creation adds a closing game_account/create/fail.
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"game_account/refresh/submit", "game_account/refresh/cancel",
                                      "security_challenge/todo_reason/view",
                                      "security_challenge/todo_reason/cancel", "game_account/create/submit",
                                      "game_account/create/cancel", "security_challenge/todo_reason/view",
                                      "security_challenge/todo_reason/cancel", "game_account/create/fail"}));
}

TEST_F(FlowTest, APackageBuildsItsPartsOverTheServicesAndDisposesThemOnce) {
  // The packages wrap services that use the fixture's client_, so a sign-in through the package
  // reaches the same loopback server and routes.
  auto identityPackage = std::make_shared<kit::identity::IdentityContainerPackage>(
      std::make_shared<identity::IdentityService>(client_, identity::ServiceEnvironment::Production));
  auto messagingPackage = std::make_shared<kit::messaging::MessagingContainerPackage>(
      std::make_shared<kit::messaging::MessagingService>(client_));
  auto common = std::make_shared<kit::ServicesCommonContainerPackage>(client_);
  AuthenticationPackage package(settingsBuilder_.Build(), identityPackage, messagingPackage, track_, common,
                                prefs_, channels_);
  ASSERT_TRUE(package.Flow() && package.AccountStore() && package.SsoTokenStore() && package.Tracking() &&
              package.MigrationFlow() && package.Settings());
  routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(901, "vis-901").ToJson().ToString()));
  ASSERT_TRUE(Run(package.Flow()->Login(false)).IsSuccessful());
  EXPECT_TRUE(package.AccountStore()->GetLastUsedAccount());
  package.Dispose();
  // The accessors still return objects after Dispose, but these have been shut down: the store
  // reads as empty although an account was saved, and the flow answers Preconditions.
  EXPECT_FALSE(package.AccountStore()->GetLastUsedAccount());
  EXPECT_EQ(Run(package.Flow()->Login(false)).ErrorValue().LoginError, LoginError::Preconditions);

  // A missing identity package does not stop construction. The result is a package whose flow is
  // null, with the missing piece named in the log.
  AuthenticationPackage incomplete(settingsBuilder_.Build(), nullptr, messagingPackage, track_, common,
                                   prefs_, channels_);
  EXPECT_FALSE(incomplete.Flow());
  EXPECT_GE(CountLogs("identityPackage"), 1U);
}

// Every command refuses an absent or disposed context without a call, a count or a log line.
TEST_F(FlowTest, EveryCommandRefusesAnAbsentOrDisposedContextSilently) {
  using Check = std::function<bool(std::shared_ptr<AuthenticationFlowContext>)>;
  // The task must already be complete when Execute returns: a refusal is decided on the spot, with
  // no dispatcher turn in between.
  const auto login = [](const auto& task) {
    return task.IsCompleted() && task.Result().ErrorValue().LoginError == LoginError::Preconditions;
  };
  // Attach commands report a login failure wrapped in their own error type, so the expected value
  // is built from a LoginErrorInfo without credentials and compared as a whole.
  const auto attach = [](const AttachTask& task) {
    if (!task.IsCompleted() || task.Result().PeekSuccessful()) return false;
    return task.Result().ErrorInfo()->Error() ==
           AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  };
  const identity::LoginCredentials credentials{AuthMethod::Facebook, "fb", "secret"};
  // The lambdas construct a new command on each call, so the run with an absent context cannot
  // affect the one with a disposed context. The table is written by hand: a new command is covered
  // only once it gets an entry here.
  const std::vector<std::pair<const char*, Check>> commands = {
      {"LoginAccount",
       [&](auto c) {
         return login(
             std::make_shared<LoginAccountCommand>(testing::MakeAccount(1, 1), std::nullopt)->Execute(c));
       }},
      {"CreateNewAccount",
       [&](auto c) {
         return login(std::make_shared<CreateNewAccountCommand>(std::nullopt, std::nullopt)->Execute(c));
       }},
      {"FrictionlessAuthentication",
       [&](auto c) { return login(std::make_shared<FrictionlessAuthenticationCommand>()->Execute(c)); }},
      {"Login",
       [&](auto c) {
         return login(std::make_shared<kitcommands::LoginCommand>(AuthMethod::VarloSso, true)->Execute(c));
       }},
      {"CreateOrRecoverAccount",
       [&](auto c) {
         return login(std::make_shared<CreateOrRecoverAccountCommand>(credentials, true)->Execute(c));
       }},
      {"CreateOrRecoverAccountWithEmail",
       [&](auto c) {
         return attach(
             std::make_shared<CreateOrRecoverAccountWithEmailCommand>(credentials, true)->Execute(c));
       }},
      {"Attach",
       [&](auto c) { return attach(std::make_shared<AttachCommand>(AuthMethod::Facebook)->Execute(c)); }},
      {"AttachByCredentials",
       [&](auto c) {
         return attach(std::make_shared<AttachByCredentialsCommand>(credentials, std::nullopt)->Execute(c));
       }},
      {"AttachEmail",
       [&](auto c) { return attach(std::make_shared<AttachEmailCommand>(credentials)->Execute(c)); }},
      {"RecoverExistingAccount",
       [&](auto c) {
         return login(
             std::make_shared<RecoverExistingAccountCommand>(credentials, std::nullopt, true)->Execute(c));
       }},
      {"RecoverWithCredentials",
       [&](auto c) {
         return login(std::make_shared<RecoverWithCredentialsCommand>(std::nullopt)->Execute(c));
       }},
      {"VerifyAccount",
       [&](auto c) {
         // Verifying, impersonating and logging out have error types of their own, so these
         // entries check completion and Preconditions directly instead of using the two helpers.
         const auto task = std::make_shared<VerifyAccountCommand>()->Execute(c);
         return task.IsCompleted() && task.Result().ErrorValue().Error == VerifyError::Preconditions;
       }},
      {"PromptAuthCodeLoop",
       [&](auto c) {
         return login(
             std::make_shared<PromptAuthCodeLoopCommand>("a@b.c", identity::AuthContext::Create)->Execute(c));
       }},
      {"PromptConfirmAuthCodeLoop",
       [&](auto c) {
         return login(std::make_shared<PromptConfirmAuthCodeLoopCommand>("a@b.c")->Execute(c));
       }},
      {"ResolveSecurityChallenge",
       [&](auto c) {
         return login(
             std::make_shared<ResolveSecurityChallengeCommand>(identity::SecurityChallengeInfo{}, credentials)
                 ->Execute(c));
       }},
      {"UpdateEmail",
       [&](auto c) { return attach(std::make_shared<UpdateEmailCommand>(credentials)->Execute(c)); }},
      {"Impersonate",
       [&](auto c) {
         const auto task = std::make_shared<ImpersonateCommand>(std::nullopt)->Execute(c);
         return task.IsCompleted() && task.Result().ErrorValue() == ImpersonateError::Preconditions;
       }},
      {"Logout",
       [&](auto c) {
         const auto task = std::make_shared<LogoutCommand>()->Execute(c);
         return task.IsCompleted() && task.Result().ErrorValue() == LogoutError::Preconditions;
       }},
  };
  // With a token stored, a command that slipped past its context check would have something to
  // work with, so the silence asserted below does not come from an empty token store.
  StoreSso(44);
  const auto disposed = AuthenticationFlowContext::Create(Parts());
  disposed->Dispose();
  // Setting up and disposing the context may itself log or count, and the final checks demand that
  // both records be empty, so they are cleared right before the loop.
  capture_->Clear();
  track_->counts.clear();
  for (const auto& [name, check] : commands) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(check(nullptr)) << "absent context";
    EXPECT_TRUE(check(disposed)) << "disposed context";
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(track_->counts.empty());
  EXPECT_TRUE(capture_->Messages().empty()) << AllLogs();
}

// Every sign-in road with planted secrets, every logger at Trace into the capture and the file log:
// no install secret, vis token, SSO token or channel token shows in a line, the log file or the
// stored preferences, while the requests carry them.
TEST_F(FlowTest, NoSecretReachesALogLineTheLogFileOrTheStoredPreferences) {
  using namespace core::logging;
  core::testing::TempFolder logs;
  // Debug lines are kept and the console is off, so the file receives the detailed output that is
  // searched at the end.
  vtr::VtrLogger::Initialize(vtr::LoggerConfig::Builder()
                                 .SetPath(logs.Path().string())
                                 .Prefix("KP-")
                                 .AutoSaveInterval(std::chrono::milliseconds(0))
                                 .SkipDebugLogsInProduction(false)
                                 .EnableConsoleLogs(false)
                                 .Build());
  // The appender needs its name before the configuration that refers to "file" is put in place.
  // That configuration matches all logger names at Trace and sends them to the capture and the
  // file alike.
  Config::RegisterAppender("file", vtr::VtrLogger::GetVLoggerAppender(LogLevel::Trace));
  Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{
      LogConfig::Create(true, LogLevel::Trace, ".*", {"capture", "file"})}));

  // Each value comes from a different source: the created account's install secret and vis token,
  // the refreshed vis token, the stored SSO token and the Facebook channel's secret. A hit
  // therefore also tells which path leaked.
  const std::vector<std::string> planted = {"install-secret-801", "VIS-PLANTED-1", "VIS-PLANTED-2",
                                            "sso-secret-45", "CHANNEL-PLANTED-3"};
  routes_.Set("account/create",
              IdentityRoutes::Data(CreatedAccount(801, "VIS-PLANTED-1").ToJson().ToString()));
  routes_.Set("token/refresh/v2",
              IdentityRoutes::Data(testing::RefreshedAccount("VIS-PLANTED-2").ToJson().ToString()));
  routes_.Set("user_account/exists", IdentityRoutes::Data(R"({"user_account_exists":true})"));
  routes_.Set("game_account/exists", IdentityRoutes::Data(R"({"game_account_exists":false})"));
  const auto facebook = std::make_shared<ScriptedChannel>(AuthMethod::Facebook, false);
  // Replaces the channel's default cancelled answer, so that the Facebook sign-in goes on to send
  // this secret.
  facebook->login = ChannelLoginResult::Success(
      identity::LoginCredentials{AuthMethod::Facebook, "fb-1", "CHANNEL-PLANTED-3"});
  channels_->Add(facebook);

  ASSERT_TRUE(Run(Flow().Login(false)).IsSuccessful());  // creation
  ASSERT_TRUE(Run(Flow().Login(false)).IsSuccessful());  // refresh
  StoreSso(45);
  // This choice makes the frictionless run send the SSO secret. LoginNew is called because an
  // account is stored by now, and Login would refresh it as in the line above.
  choice_ = FrictionlessRecoveryChoice::RecoverOrCreateAttached;
  ASSERT_TRUE(Run(Flow().LoginNew(true)).IsSuccessful());                     // SSO token
  ASSERT_TRUE(Run(Flow().Login(AuthMethod::Facebook, true)).IsSuccessful());  // channel
  // The file logger is shut down before its folder is read, so no lines are still to be written
  // while the text is collected.
  vtr::VtrLogger::Terminate();

  std::string wire;
  for (const auto& request : Requests()) wire += request.body + "\n";
  // These secrets must have gone out in request bodies. Had they not been used at all, their
  // absence from the logs would prove nothing.
  for (const char* sent : {"install-secret-801", "sso-secret-45", "CHANNEL-PLANTED-3"}) {
    EXPECT_NE(wire.find(sent), std::string::npos) << sent;
  }
  std::string file;
  // The contents of the whole folder are joined into one string, so the check does not depend on
  // how the logger names or splits its files.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(logs.Path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    file += text.str();
  }
  // Shows that the file log really received the sign-in lines; an empty log would pass the secret
  // search below without meaning anything.
  EXPECT_NE(file.find("account created"), std::string::npos);
  // The raw strings are taken from the preferences, past the stores, since reading through a store
  // would unseal them.
  const std::string stored =
      prefs_->GetString("varlo_accounts_v2_5001") + prefs_->GetString("varlo_sso_tokens_v2_5001");
  EXPECT_FALSE(stored.empty());
  for (const std::string& secret : planted) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(AllLogs().find(secret), std::string::npos);
    EXPECT_EQ(file.find(secret), std::string::npos);
    EXPECT_EQ(stored.find(secret), std::string::npos);
  }
}

}  // namespace
}  // namespace kavrik::login

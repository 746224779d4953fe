// The legacy account migration over the real identity client and a loopback identity service, and
// its tracking.
#include "login/accounts/migration_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/login/flow_test_fixture.h"

namespace kavrik::login {
namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using testing::CountPath;
using testing::CreatedAccount;
using testing::IdentityRoutes;

// Builds the flow under test on demand over the base fixture's client, routes and login flow. The
// same object is handed out for the whole test, so a disposed flow stays disposed for later
// Migration() calls.
class MigrationTest : public testing::FlowTest {
 protected:
  MigrationFlow& Migration() {
    if (!migration_) {
      // Called for its effect, with the result dropped: flow_ is read just below, so the login
      // flow has to be brought up first.
      Flow();
      // The identity service is the real class over the fixture's client_, so a test scripts
      // replies through routes_ and the requests are built by the code under test. flow_ fills two
      // separate roles of the constructor.
      migration_ = std::make_shared<MigrationFlow>(
          settingsBuilder_.Build(),
          std::make_shared<identity::IdentityService>(client_, identity::ServiceEnvironment::Production),
          flow_, flow_);
    }
    return *migration_;
  }
  // The secret is a marker text: the first test ends by searching the whole log for it.
  const identity::LoginCredentials legacy_{AuthMethod::Facebook, "fb-legacy", "LEGACY-SECRET"};
  std::shared_ptr<MigrationFlow> migration_;
};

TEST_F(MigrationTest, AMigratedAccountIsStoredAndAConflictNamesTheOtherPlayer) {
  // The reply is a complete account serialised to JSON. Its id 1401 must come back both from the
  // running flow and from the account store, which shows that the migration signs in and persists.
  routes_.Set("app-1/migrate", IdentityRoutes::Data(CreatedAccount(1401, "vis-1401").ToJson().ToString()));
  const AttachResult migrated = Run(Migration().MigrateV2(legacy_, std::nullopt, true));
  ASSERT_TRUE(migrated.IsSuccessful()) << migrated.ToString();
  EXPECT_EQ(Flow().Account()->InstallCredentials()->Identifier, 1401);
  EXPECT_EQ(accounts_->GetLastUsedAccount()->InstallCredentials()->Identifier, 1401);
  // The `true` passed as the third argument of MigrateV2 has to reach the service as this field of
  // the request body.
  EXPECT_NE(Requests().back().body.find(R"("partial_facebook_migration_enabled":true)"), std::string::npos)
      << Requests().back().body;

  struct Case {
    const char* name;
    std::string category;
    std::string detail;
    // Empty when the refusal's detail cannot be read, in which case the conflict is still
    // reported, only without a player.
    std::optional<kit::Pid> player;
  };
  // Each detail is a JSON string whose text has to be parsed a second time. The first unwraps to
  // an object with game_account_id "9" and yields player 9; the second unwraps to plain words, so
  // the player stays empty and an error is logged.
  const std::vector<Case> cases = {
      {"login attached elsewhere", "vis.vua.loginAttachedToDifferentUserAccount",
       R"("{\"game_account_id\":\"9\"}")", kit::Pid(9)},
      {"external login attached elsewhere", "vis.account.extLoginAttachedToDifferentAccount", R"("not json")",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routes_.Set("app-1/migrate", IdentityRoutes::Failure(15, c.category, c.detail));
    const AttachResult conflicted = Run(Migration().MigrateV2(legacy_, std::nullopt, false));
    ASSERT_FALSE(conflicted.IsSuccessful());
    ASSERT_TRUE(conflicted.ErrorInfo()->Error().IsLeft());
    // Match needs a handler for both sides. The second cannot run here, because the assertion
    // above has established the left side, the conflict.
    const AttachConflict conflict = conflicted.ErrorInfo()->Error().Match(
        [](const AttachConflict& a) { return a; }, [](const LoginErrorInfo&) { return AttachConflict(); });
    EXPECT_EQ(conflict.PlayerId(), c.player);
    EXPECT_EQ(conflict.LoginCredentials(), legacy_);
    // The same refusal through Migrate, whose LoginResult has no conflict side: it becomes an
    // Unknown login error with a fixed message, and the cause is kept as the inner error.
    const LoginResult asLogin = Run(Migration().Migrate(legacy_, std::nullopt, false));
    EXPECT_EQ(asLogin.ErrorValue().LoginError, LoginError::Unknown);
    EXPECT_EQ(asLogin.ErrorInfo()->Message(), "Migrate to VIS failed due to Attach conflict");
    EXPECT_TRUE(asLogin.ErrorInfo()->InnerError());
  }
  // Two entries from one unreadable detail: the second case ran it once through MigrateV2 and once
  // through Migrate. The readable detail of the first case adds none.
  EXPECT_EQ(CountLogs("MigrateToVIS Attach conflict, error parsing ErrorInfo.Error.Detail"), 2U);
  // The recovery's conflict carries its own message; other refusals are login errors.
  routes_.Set("app-1/recoverAndMigrate",
              IdentityRoutes::Failure(15, "vis.vua.loginAttachedToDifferentUserAccount"));
  EXPECT_EQ(Run(Migration().RecoverAndMigrate(legacy_)).ErrorInfo()->Message(),
            "Recover and Migrate to VIS failed due to Attach conflict");
  routes_.Set("app-1/recoverAndMigrate", IdentityRoutes::Failure(7, "vis.account.accountNotFound"));
  const LoginResult notFound = Run(Migration().RecoverAndMigrate(legacy_));
  // Unlike a conflict, this refusal maps to a specific login error, and the error carries the
  // credentials that were tried.
  EXPECT_EQ(notFound.ErrorValue(), (LoginErrorInfo{LoginError::AccountNotFound, legacy_}));
  EXPECT_EQ(CountLogs("RecoverAndMigrateToVIS failed with: NotFound"), 1U);
  // Checked last so that the search covers the logs of the successes, conflicts and refusals
  // above.
  EXPECT_EQ(AllLogs().find("LEGACY-SECRET"), std::string::npos);
}

// A challenge suspends the migration instead of failing it: the player is asked for an e-mailed
// code, and the verified code lets the same task go on to a second migrate request.
TEST_F(MigrationTest, AChallengedMigrationIsMadeAgainWithTheSecurityCredentials) {
  const auto facade = FacadeAsCallbacks();
  int codePrompts = 0;
  // Subscribed before the migration starts, so that the first prompt is counted.
  facade->OnPromptAuthCodeTriggered().Subscribe([&] { ++codePrompts; });
  routes_.Set("app-1/migrate",
              IdentityRoutes::Failure(
                  14, "vis.auth.securityChallenge",
                  R"({"security_challenge_options":{"email_authcode":{"id":"me@player.test"}}})"));
  routes_.Set("email_auth/initialize",
              IdentityRoutes::Data(R"({"verification_required":false,"method":"code"})"));
  routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":"EMAIL-TOKEN-PLANTED"})"));
  // The task is kept rather than passed to Run, since it cannot finish until the code is submitted
  // further down.
  const AttachTask migrating = Migration().MigrateV2(legacy_, std::nullopt, false);
  testing::PumpUntil(dispatcher_, [&] { return codePrompts == 1; });
  // Swapped while the prompt is open. The first request has already had its challenge, and the
  // repeat, made after SubmitCode, must find a success here or it would be challenged again.
  routes_.Set("app-1/migrate", IdentityRoutes::Data(CreatedAccount(1402, "vis-1402").ToJson().ToString()));
  EXPECT_TRUE(Run(facade->SubmitCode("918273")).IsSuccessful());
  ASSERT_TRUE(Run(migrating).IsSuccessful());
  // One challenged request and one repeat. The last request recorded is the repeat, and it must
  // carry the security login.
  EXPECT_EQ(CountPath(Requests(), "app-1/migrate"), 2U);
  EXPECT_NE(Requests().back().body.find("security_challenge_login"), std::string::npos)
      << Requests().back().body;
  EXPECT_EQ(Flow().Account()->InstallCredentials()->Identifier, 1402);
}

TEST_F(MigrationTest, ARollbackAnswersTheLegacyAccountOrWhyNot) {
  const identity::VisToken token{"VIS-ROLLBACK-TOKEN", testing::At(100), testing::At(200), {}};
  const std::string password = "ROLLBACK-PASSWORD-PLANTED";
  routes_.Set("app-1/rollback", tests::TestReply{200, "", {}, {}, true});
  // The reply set above makes the call end as a lost connection, which has its own error and
  // message, apart from a refusal by the service.
  const auto offline = Run(Migration().RollbackVisToTarn5(token, password));
  EXPECT_EQ(offline.ErrorValue().LoginError, LoginError::NoConnection);
  EXPECT_EQ(offline.ErrorInfo()->Message(), "Rollback - no Internet connection.");
  routes_.Set("app-1/rollback", IdentityRoutes::Failure(24, "vis.auth.invalidAccountCredentials"));
  const auto refused = Run(Migration().RollbackVisToTarn5(token, password));
  EXPECT_EQ(refused.ErrorValue().LoginError, LoginError::InvalidInstallCredentials);
  EXPECT_EQ(refused.ErrorInfo()->Message(), "Rollback failed with: InvalidInstallCredentials");
  ASSERT_GE(Requests().size(), 1U);
  // The password has to travel in the request body but must not show up in the logs, so both
  // places are searched for the same text.
  EXPECT_NE(Requests().back().body.find(password), std::string::npos);
  EXPECT_EQ(AllLogs().find(password), std::string::npos);
  EXPECT_EQ(AllLogs().find("VIS-ROLLBACK-TOKEN"), std::string::npos);

  // Preconditions: no token, a disposed flow, a flow missing a part.
  const std::size_t sent = Requests().size();
  // A missing token is refused before anything is sent. The request count taken above is compared
  // at the end, after all the precondition cases.
  EXPECT_EQ(Run(Migration().RollbackVisToTarn5(std::nullopt, password)).ErrorValue().LoginError,
            LoginError::Preconditions);
  // Migration() keeps returning this disposed object, so the next call meets the disposed state
  // and not a fresh flow.
  Migration().Dispose();
  EXPECT_EQ(Run(Migration().MigrateV2(legacy_, std::nullopt, false)).ErrorInfo()->Error(),
            AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
  // A separate flow with a null identity service. The log must name the missing part, and exactly
  // once, so the two earlier refusals must not have logged that name.
  MigrationFlow broken(settingsBuilder_.Build(), nullptr, flow_, flow_);
  EXPECT_EQ(Run(broken.RecoverAndMigrate(legacy_)).ErrorValue().LoginError, LoginError::Preconditions);
  EXPECT_EQ(CountLogs("identityService"), 1U);
  EXPECT_EQ(Requests().size(), sent);
}

TEST(MigrationTrackingTest, StepsCountUnderTheirOwnCounterWithTheirStepNumbers) {
  const auto track = std::make_shared<testing::RecordingTrackService>();
  MigrationFlowTracking tracking(track);
  tracking.MigrationStep(TrackMigrateState::Migrate, TrackMigrateInfo::Fallback, TrackMigrateSource::Fb);
  tracking.MigrationStep(TrackMigrateState::Login, TrackMigrateInfo::Vis, TrackMigrateSource::None);
  tracking.MigrationStep(TrackMigrateState::Login, TrackMigrateInfo::Initiate, TrackMigrateSource::Install,
                         "ctx");
  // 8 stands for a state without a text of its own: it is tracked under a fallback name with step
  // -3 instead of being dropped.
  tracking.MigrationStep(static_cast<TrackMigrateState>(8), TrackMigrateInfo::Tarn5,
                         TrackMigrateSource::Anon);
  tracking.MigrationStep(TrackMigrateAction::Click, "button");
  ASSERT_EQ(track->counts.size(), 5U);
  using Taxonomy = kit::track::Taxonomy;
  // Columns are state, info, source, extra text and step number. A source of None becomes an empty
  // text, while an omitted extra text stays absent. The action overload fills the first two
  // columns with fixed words.
  const std::vector<Taxonomy> expected = {
      {"migrate", "fall_back", "fb", std::nullopt, "4"},
      {"login", "vis", "", std::nullopt, ""},
      {"login", "initiate", "new_install", "ctx", "-3"},
      {"unknown_migrate_state_choice", "tarn_5", "anon", std::nullopt, "-3"},
      {"facebook_auth", "reconnect", "click", "button", "2"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(track->counts[i].counter, "vis_migration");
    // The value is a running number kept by the tracking object: the first step sends 1 and the
    // fifth sends 5, whatever their kinds.
    EXPECT_EQ(track->counts[i].value, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(track->counts[i].taxonomy, expected[i]);
  }
  // Pairs not covered above. Within Migrate the number follows the info: Initiate gives 2, Fail
  // and Success share 3, and Fallback gave 4 earlier.
  const std::vector<std::pair<TrackMigrateState, TrackMigrateInfo>> steps = {
      {TrackMigrateState::Assign, TrackMigrateInfo::None},
      {TrackMigrateState::Login, TrackMigrateInfo::Tarn5},
      {TrackMigrateState::Migrate, TrackMigrateInfo::Initiate},
      {TrackMigrateState::Migrate, TrackMigrateInfo::Fail},
      {TrackMigrateState::Migrate, TrackMigrateInfo::Success},
      {TrackMigrateState::Rollback, TrackMigrateInfo::Vis}};
  std::vector<std::string> numbers;
  numbers.reserve(steps.size());

  for (const auto& [state, info] : steps) numbers.push_back(MigrationFlowTracking::StepNumber(state, info));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1", "2", "3", "3", "5"}));
  EXPECT_EQ(MigrationFlowTracking::ToText(static_cast<TrackMigrateAction>(7)),
            "unknown_migrate_action_choice");
  EXPECT_EQ(MigrationFlowTracking::StepNumber(static_cast<TrackMigrateAction>(7)), "-3");
}

}  // namespace
}  // namespace kavrik::login

#include "kit/identity/identity_records.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/util/time_util.h"
#include "kit/identity/identity_service_error.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::identity {
namespace {

using Category = IdentityServiceErrorCategory;
using M = AuthenticationMethod;
using testing::KitLogTest;

class IdentityRecordsTest : public KitLogTest {};

core::DateTime At(std::int64_t seconds) { return core::TimeUtil::TimestampToDateTime(seconds); }

AccountCreated FullAccount() {
  GameAccount game{7, Pid(std::int64_t{55}), true, {{Snid::Facebook, Vid(std::int64_t{3})}}};
  VisToken vis{"vis-secret", At(1'700'000'000), At(1'700'007'200), {M::Facebook, M::VarloSso}};
  UserAccount user{Vid(std::int64_t{3}),
                   "Ann",
                   EmailState{"a@b.c", true, false},
                   FacebookState{true, "Ann F"},
                   SiwaState{false, Vid(std::int64_t{4}), std::nullopt, "siwa-access", "siwa-refresh"},
                   EmailPassword{true, true, PasswordType::PNT_CUSTOM}};
  return AccountCreated{InstallCredentials{123456789012, "install-secret"},
                        game,
                        vis,
                        user,
                        SsoToken{"sso-secret", At(1'700'000'000), {M::SignInWithApple}},
                        std::nullopt};
}

TEST_F(IdentityRecordsTest, AccountRoundTripsAndPrintsNoCredentials) {
  const AccountCreated account = FullAccount();
  const std::string json = account.ToJson().ToString();
  const auto read = AccountCreated::Parse(json);
  ASSERT_TRUE(read.has_value()) << json;
  EXPECT_EQ(*read, account);
  EXPECT_EQ(read->Hash(), account.Hash());
  EXPECT_NE(json.find(R"("issued_at":"1700000000")"), std::string::npos) << "dates travel as text";
  EXPECT_NE(json.find(R"("logins":[{"sn_id":1,"vid":"3"}])"), std::string::npos);
  const std::string shown = account.ToString();
  for (const char* secret : {"vis-secret", "install-secret", "siwa-access", "siwa-refresh", "sso-secret"}) {
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
    EXPECT_NE(json.find(secret), std::string::npos) << "ToJson keeps " << secret;
  }
  EXPECT_FALSE(AccountCreated::Parse(std::string_view()).has_value());
}

TEST_F(IdentityRecordsTest, TokenDatesCompareWithinOneSecond) {
  struct Case {
    std::chrono::milliseconds apart;
    bool equal;
  };
  const VisToken base{"t", At(1'700'000'000), At(1'700'003'600), {M::Facebook}};
  for (const Case c :
       {Case{std::chrono::milliseconds(800), true}, Case{std::chrono::milliseconds(1000), true},
        Case{std::chrono::milliseconds(1500), false}}) {
    SCOPED_TRACE(c.apart.count());
    VisToken other = base;
    other.IssuedAt += c.apart;
    EXPECT_EQ(base == other, c.equal);
    if (c.equal) {
      EXPECT_EQ(base.Hash(), other.Hash()) << "equal tokens hash alike";
    }
  }
  VisToken otherContexts = base;
  otherContexts.AuthenticationContexts.insert(M::Line);
  EXPECT_FALSE(base == otherContexts);
}

TEST_F(IdentityRecordsTest, LoginTypesReadBackThroughTheirTable) {
  struct Case {
    const char* type;
    M expected;
  };
  const Case cases[] = {{"GG", M::GooglePlayGames},
                        {"GPG", M::VarloSso},
                        {"ANON", M::VarloSso},
                        {"SIWA", M::SignInWithApple},
                        {"SNUID", M::SNUID}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string json = std::string(R"({"type":")") + c.type + R"(","id":"x"})";
    const auto login = LoginCredentials::Parse(json);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->Type, c.expected);
    EXPECT_EQ(login->Identifier, "x");
    EXPECT_FALSE(login->Secret.has_value());
  }
  EXPECT_EQ(IdentityServiceUtils::ToServiceString(M::GooglePlayGames), "GPG");
  EXPECT_EQ((LoginCredentials{M::Facebook, "id", std::nullopt}.ToJson().ToString()),
            R"({"type":"FB","id":"id"})");
}

TEST_F(IdentityRecordsTest, EnumerationWritersFallBack) {
  EXPECT_EQ(IdentityServiceUtils::ToServiceString(static_cast<M>(99)), "");
  EXPECT_EQ(CountLogs("Unknown AuthenticationMethod 99, returning empty string"), 1u);
  EXPECT_EQ(IdentityServiceUtils::ToServiceString(static_cast<SecurityLoginType>(9)), "");
  EXPECT_EQ(IdentityServiceUtils::AuthContextToString(static_cast<AuthContext>(9)), "SECURITY_CHALLENGE");
  EXPECT_EQ(IdentityServiceUtils::AuthContextToString(AuthContext::CreateOrRecover), "CREATE_OR_RECOVER");
  EXPECT_EQ(IdentityServiceUtils::ToServiceString(AdvertisementIdentitifer::GoogleAdvertisingId),
            "goog_adv_id");
  EXPECT_EQ(IdentityServiceUtils::StringToVerificationMethod("link"), VerificationMethod::Link);
  EXPECT_EQ(IdentityServiceUtils::StringToVerificationMethod("sms"), VerificationMethod::Code);
  EXPECT_EQ(CountLogs("Unknown JSON string sms for VerificationMethod, returning code"), 1u);
  EXPECT_EQ(IdentityServiceUtils::VerificationMethodToString(static_cast<VerificationMethod>(5)), "code");
}

TEST_F(IdentityRecordsTest, LoginTypesToNetworks) {
  struct Case {
    M method;
    Snid expected;
  };
  const Case cases[] = {{M::VarloEmailPassword, Snid::VarloLogin},
                        {M::EmailToken, Snid::VarloLogin},
                        {M::Facebook, Snid::Facebook},
                        {M::AppleGameCenter, Snid::AppleGameCenter},
                        {M::GooglePlayGames, Snid::GoogleGames},
                        {M::Line, Snid::Line},
                        {M::Steam, Snid::Steam},
                        {M::SignInWithApple, Snid::VarloLogin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    EXPECT_EQ(IdentityServiceUtils::ToSnid(c.method), c.expected);
  }
  EXPECT_EQ(CountLogs("Unknown AuthenticationMethod 9, returning Snid.VarloLogin"), 1u);
}

TEST_F(IdentityRecordsTest, ErrorCategories) {
  struct Case {
    const char* json;
    Category category;
    std::int32_t code;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"category":"vis.session.notValid"})", Category::InvalidSession, 0, nullptr},
      {R"({"code":4001,"category":"vis.emailAuth.securityChallenge","x":[1]})", Category::SecurityChallenge,
       4001, nullptr},
      {R"({"category":"vis.nope"})", Category::Unknown, 0, "Unmapped IdentityServiceError type: vis.nope"},
      {R"({})", Category::Unknown, 0, nullptr},
      {R"({"category":""})", Category::RequestParseException, 0, "Empty IdentityServiceError category"},
      {R"({"category":null})", Category::RequestParseException, 0, "Missing IdentityServiceError category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::size_t warningsBefore = capture_->Messages().size();
    core::JsonReader reader(c.json);
    const auto error = IdentityServiceError::Parse(reader);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Category, c.category);
    EXPECT_EQ(error->Code, c.code);
    if (c.warning != nullptr) {
      EXPECT_EQ(CountLogs(c.warning), 1u);
    } else {
      EXPECT_EQ(capture_->Messages().size(), warningsBefore);
    }
  }
  EXPECT_EQ(IdentityServiceUtils::IdentityServiceErrors().size(), 97u);
  EXPECT_EQ(Category::InvalidAuthToken, Category::InvalidVisToken);
}

TEST_F(IdentityRecordsTest, ErrorWritesTheFirstServiceString) {
  struct Case {
    Category category;
    const char* text;
  };
  const Case cases[] = {{Category::NotFound, "vis.gdpr.account.accountNotFound"},
                        {Category::ServiceError, "vis.pnt.vid.invalidSn"},
                        {Category::Unknown, "unknown"},
                        {Category::PreconditionFailure, "unknown"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const IdentityServiceError error{2, c.category, "m", std::nullopt};
    EXPECT_EQ(error.ToJson().ToString(),
              std::string(R"({"code":2,"category":")") + c.text + R"(","message":"m","detail":null})");
  }
}

TEST_F(IdentityRecordsTest, ErrorDetailObjectFeedsTheChallengeReader) {
  const std::string json =
      R"({"code":4001,"category":"vis.auth.securityChallenge","message":"prove it",)"
      R"("detail":{"security_challenge_options":{"captcha":{"id":"c","label":"x"},"other":1}}})";
  core::JsonReader reader(json);
  const auto error = IdentityServiceError::Parse(reader);
  ASSERT_TRUE(error.has_value() && error->Detail.has_value());
  EXPECT_EQ(*error->Detail, R"({"security_challenge_options":{"captcha":{"id":"c","label":"x"},"other":1}})");
  const auto challenge = SecurityChallengeInfo::ParseUnwrapping(*error->Detail);
  ASSERT_TRUE(challenge.has_value() && challenge->Captcha.has_value());
  EXPECT_EQ(challenge->Captcha->Id, "c");
  EXPECT_EQ(challenge->Captcha->Label, "x");
  EXPECT_FALSE(challenge->FaceboookId.has_value());
  EXPECT_EQ(CountLogs("Unknown key 'other' in parsing SecurityChallengeInfo"), 1u);

  const auto conflict = AttachConflictDetails::Parse(std::string_view(R"({"game_account_id":"812","x":2})"));
  ASSERT_TRUE(conflict.has_value());
  EXPECT_EQ(conflict->RemotePlayerId, Pid(std::int64_t{812}));
}

TEST_F(IdentityRecordsTest, GameAccountDropsIncompleteLogins) {
  const std::string json =
      R"({"app_id":7,"player_id":"55","active":true,"logins":[)"
      R"({"sn_id":1,"vid":"3"},{"sn_id":999,"vid":"4"},{"sn_id":54},{"sn_id":40,"vid":"x"},)"
      R"({"sn_id":24,"vid":"6","extra":true}],"mood":"ok"})";
  const auto account = GameAccount::Parse(json);
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->AppId, 7);
  EXPECT_EQ(account->PlayerId, Pid(std::int64_t{55}));
  EXPECT_TRUE(account->Active);
  const std::map<Snid, Vid> expected{{Snid::Facebook, Vid(std::int64_t{3})},
                                     {Snid::Anonymous, Vid(std::int64_t{6})}};
  EXPECT_EQ(account->Logins, expected);
  EXPECT_EQ(CountLogs("Unknown snid '999' in parsing AccountGame.Logins"), 1u);
  EXPECT_EQ(CountLogs("Unknown key 'extra' in parsing AccountGame.Logins"), 1u);
  EXPECT_EQ(CountLogs("Unknown key 'mood' in parsing AccountGame"), 1u);
}

TEST_F(IdentityRecordsTest, ReadersSkipWhatTheyDoNotKnow) {
  const std::string json =
      R"({"game_account":"not an object","user_account":{"id":"3","name":null,"x":1,)"
      R"("facebook":{"verified":true,"connected":true},"password":{"verified":true,"matched_password":"PLAIN"}},)"
      R"("vis_token":{"token":"t","issued_at":"soon","auth_context":["FB","BOGUS"]},"verification_method":"link"})";
  const auto updated = AccountUpdated::Parse(json);
  ASSERT_TRUE(updated.has_value());
  EXPECT_FALSE(updated->GameAccount.has_value());
  ASSERT_TRUE(updated->UserAccount.has_value());
  EXPECT_EQ(updated->UserAccount->Id, Vid(std::int64_t{3}));
  EXPECT_FALSE(updated->UserAccount->Name.has_value());
  EXPECT_EQ(updated->UserAccount->Facebook, (FacebookState{true, std::nullopt}));
  EXPECT_EQ(updated->UserAccount->Password, (EmailPassword{true, false, std::nullopt}));
  ASSERT_TRUE(updated->VisToken.has_value());
  EXPECT_EQ(updated->VisToken->IssuedAt, core::DateTime{});
  EXPECT_EQ(updated->VisToken->AuthenticationContexts, AuthenticationContextSet{M::Facebook});
  EXPECT_EQ(updated->VerificationMethod, VerificationMethod::Link);
  EXPECT_EQ(CountLogs("Unknown key 'x' in parsing UserAccount"), 1u);
  EXPECT_EQ(CountLogs("connected"), 0u) << "facebook's connected flag is skipped silently";
  EXPECT_EQ(CountLogs("Unknown value 'PLAIN' in parsing emailPassword type"), 1u);
  EXPECT_EQ(CountLogs("Unknown AuthenticationContext 'BOGUS' in parsing VisToken"), 1u);
  EXPECT_THROW(AccountUpdated::Parse(std::string_view(R"({"vis_token":{)")), core::ParseException);
}

TEST_F(IdentityRecordsTest, SmallRecordsWriteTheirKeys) {
  struct Case {
    std::string written;
    const char* expected;
  };
  const Case cases[] = {
      {InstallCredentials{42, std::nullopt}.ToJson().ToString(), R"({"id":"42","secret":null})"},
      {Tarn5Account{"t", "u", Vid(std::int64_t{9}), "p"}.ToJson().ToString(),
       R"({"token":"t","userId":"u","vid":9,"password":"p"})"},
      {WebAuthDetails{"https://x", std::nullopt, "c"}.ToJson().ToString(),
       R"({"url":"https://x","auth_code":"c"})"},
      {InitEmailAuthResult{true, VerificationMethod::Link}.ToJson().ToString(),
       R"({"verification_required":true,"method":"link"})"},
      {SecurityLoginCredentials{SecurityLoginType::Captcha, std::nullopt, "s"}.ToJson().ToString(),
       R"({"type":"CAPTCHA","secret":"s"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.written, c.expected);
  }
  const auto linking =
      LinkingCodeDetails::Parse(std::string_view(R"({"linking_code":"L1","session_id":"S"})"));
  EXPECT_EQ(linking, (LinkingCodeDetails{"L1", "S"}));
  const auto tarn = Tarn5Account::Parse(std::string_view(R"({"vid":9,"userId":"u"})"));
  ASSERT_TRUE(tarn.has_value());
  EXPECT_EQ(tarn->Id, Vid(std::int64_t{9}));
}

}  // namespace
}  // namespace kavrik::kit::identity

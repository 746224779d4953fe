#include "login/accounts/account_details.h"

#include <gtest/gtest.h>

#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using testing::MakeAccount;
using testing::MakeSso;
using testing::MakeUser;
namespace identity = kit::identity;

class AccountDetailsTest : public testing::LoginLogTest {};

TEST_F(AccountDetailsTest, JsonRoundTripKeepsEveryFieldAndKeyOrder) {
  Metadata metadata;
  metadata.Set("level", 12);
  metadata.Set("tag", "x");
  const AccountDetails account(identity::InstallCredentials{42, "s"}, MakeAccount(42, 1000).GameAccount(),
                               MakeAccount(42, 1000).VisToken(), MakeUser(9),
                               identity::SsoToken{"t", testing::At(50), {}}, metadata);
  const std::string json = account.ToJson().ToString();
  const auto keys = {"\"install_credentials\"", "\"game_account\"", "\"vis_token\"",
                     "\"user_account\"",        "\"sso_token\"",    "\"metadata\""};
  std::size_t last = 0;
  for (const auto* key : keys) {
    SCOPED_TRACE(key);
    const auto at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(at, last);
    last = at;
  }
  const auto back = AccountDetails::Parse(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, account);
  EXPECT_EQ(back->Hash(), account.Hash());
}

TEST_F(AccountDetailsTest, OnlyGameAccountAndUnknownKeysAreSkipped) {
  const auto account = AccountDetails::Parse(
      R"({"zzz":{"a":[1,2]},"game_account":{"app_id":5001,"player_id":"7","active":true}})");
  ASSERT_TRUE(account);
  EXPECT_FALSE(account->InstallCredentials());
  EXPECT_FALSE(account->VisToken());
  EXPECT_FALSE(account->UserAccount());
  ASSERT_TRUE(account->GameAccount());
  EXPECT_TRUE(account->IsAnonymous());
  EXPECT_EQ(CountLogs("Unknown key 'zzz' in parsing AccountDetails"), 1u);
}

TEST_F(AccountDetailsTest, TextThatIsNotAnObjectGivesNoAccount) {
  for (const auto* text : {"", "[]", "null", "\"x\"", "12"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(AccountDetails::Parse(text));
  }
}

TEST_F(AccountDetailsTest, MetadataEqualityIgnoresOrderAndAbsenceDiffersFromEmpty) {
  Metadata ab;
  ab.Set("a", 1);
  ab.Set("b", 2);
  Metadata ba;
  ba.Set("b", 2);
  ba.Set("a", 1);
  auto one = MakeAccount(1, 10);
  auto two = MakeAccount(1, 10);
  one.SetMetadata(ab);
  two.SetMetadata(ba);
  EXPECT_EQ(one, two);
  EXPECT_EQ(one.Hash(), two.Hash());
  const AccountDetails noMetadata(one.InstallCredentials(), one.GameAccount(), one.VisToken(), std::nullopt,
                                  std::nullopt, std::nullopt);
  const AccountDetails emptyMetadata(one.InstallCredentials(), one.GameAccount(), one.VisToken(),
                                     std::nullopt, std::nullopt, Metadata());
  EXPECT_FALSE(noMetadata == emptyMetadata);
}

TEST_F(AccountDetailsTest, FromCreatedTakesInstallCredentialsInOrderOfPreference) {
  const auto existing = MakeAccount(5, 10);
  identity::AccountCreated created;
  created.GameAccount = existing.GameAccount();
  EXPECT_EQ(AccountDetails::From(created, existing)->InstallCredentials()->Identifier, 5);
  const auto fresh = AccountDetails::From(created, std::nullopt);
  EXPECT_EQ(fresh->InstallCredentials(), (identity::InstallCredentials{0, std::string()}));
  EXPECT_TRUE(fresh->Metadata() && fresh->Metadata()->empty());
  created.InstallCredentials = identity::InstallCredentials{8, "n"};
  EXPECT_EQ(AccountDetails::From(created, existing)->InstallCredentials()->Identifier, 8);
  EXPECT_FALSE(AccountDetails::From(std::optional<identity::AccountCreated>(), existing));
}

TEST_F(AccountDetailsTest, FromUpdatedKeepsInstallAndMetadataAndNeedsExisting) {
  Metadata metadata;
  metadata.Set("k", "v");
  auto existing = MakeAccount(5, 10);
  existing.SetMetadata(metadata);
  identity::AccountUpdated updated;
  updated.GameAccount = existing.GameAccount();
  updated.UserAccount = MakeUser(3);
  const auto account = AccountDetails::From(updated, existing);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->InstallCredentials(), existing.InstallCredentials());
  EXPECT_EQ(account->Metadata()->Find("k")->GetIf<std::string>()[0], "v");
  EXPECT_FALSE(account->VisToken());
  EXPECT_FALSE(account->IsAnonymous());
  EXPECT_FALSE(AccountDetails::From(updated, std::nullopt));
}

TEST_F(AccountDetailsTest, UpdateTokenIgnoresAbsentToken) {
  auto account = MakeAccount(1, 10);
  account.UpdateToken(std::nullopt);
  EXPECT_EQ(account.VisToken()->Token, "vis-secret-1");
  account.UpdateToken(identity::VisToken{"new", testing::At(20), testing::At(30), {}});
  EXPECT_EQ(account.VisToken()->Token, "new");
}

TEST_F(AccountDetailsTest, TextFormHidesSecrets) {
  auto account = MakeAccount(1, 10);
  const AccountDetails withSso(account.InstallCredentials(), account.GameAccount(), account.VisToken(),
                               MakeUser(4), MakeSso(4, 10).SsoToken(), std::nullopt);
  const std::string text = withSso.ToString();
  for (const auto* secret : {"install-secret", "vis-secret-1", "sso-secret-4"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(text.find(secret), std::string::npos);
  }
  EXPECT_NE(text.find("user4"), std::string::npos);
}

TEST_F(AccountDetailsTest, SsoTokenInfoNeedsBothPartsAndRoundTrips) {
  EXPECT_FALSE(SsoTokenInfo(MakeUser(1), std::nullopt).UserAccount());
  EXPECT_FALSE(SsoTokenInfo(std::nullopt, MakeSso(1, 1).SsoToken()).SsoToken());
  const auto info = MakeSso(12, 500);
  const auto back = SsoTokenInfo::Parse(info.ToJson().ToString());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, info);
  EXPECT_FALSE(SsoTokenInfo::Parse(""));
  EXPECT_TRUE(SsoTokenInfo::Parse(R"({"other":1})"));
  EXPECT_EQ(CountLogs("Unknown key 'other' in parsing SsoTokenInfo"), 1u);
}

}  // namespace
}  // namespace kavrik::login

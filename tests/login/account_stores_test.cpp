/*
 * Checks the preference-backed account and SSO token stores over one in-memory preference object
 * and a temporary key folder, which the fixture builds anew for each test. Records go in through a
 * store, then come back out either through that store or as the raw string under its preference
 * key. More stores are opened over the same preferences with the same keys, another folder's keys
 * or no keys, to show who can read or write the list. The last tests cover the wrapper that
 * presents a multiple store as a single token and the factory that picks an implementation.
 */
#include "login/accounts/account_stores.h"

#include <gtest/gtest.h>

#include "core/storage/in_memory_preferences.h"
#include "core/util/type_registry.h"
#include "kit/common/sealed_text.h"
#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using testing::MakeAccount;
using testing::MakeSso;

constexpr std::string_view kAppId = "5001";
// The complete preference keys the stores write for kAppId. Both end in the app id, so changing
// kAppId means changing them too, or the raw-value checks look in the wrong place.
const std::string kAccountKey = "varlo_accounts_v2_5001";
const std::string kSsoKey = "varlo_sso_tokens_v2_5001";

class StoresTest : public testing::LoginLogTest {
 protected:
  // Reads through the store and keeps list order, so comparisons check positions as well as ids.
  // InstallCredentials is dereferenced unchecked, so stored accounts must have them.
  std::vector<std::int64_t> StoredIds() {
    std::vector<std::int64_t> ids;
    for (const auto& account : accounts_.GetAccounts())
      ids.push_back(account.InstallCredentials()->Identifier);
    return ids;
  }
  std::string Stored(const std::string& key) { return prefs_->GetString(key); }

  // Members initialise in the order declared: the keys need the folder path, and both stores need
  // the preferences and the keys, so this order must stay.
  testing::TempDir dir_;
  std::shared_ptr<platform::SecureKeys> keys_ = std::make_shared<platform::SecureKeys>(dir_.Path());
  std::shared_ptr<core::InMemoryPreferences> prefs_ = std::make_shared<core::InMemoryPreferences>();
  AccountStorePreferences accounts_{prefs_, kAppId, AccountStorePreferences::kDefaultPreferencesKey, keys_};
  SsoTokenStorePreferences tokens_{prefs_, kAppId, SsoTokenStorePreferences::kDefaultPreferencesKey, keys_};
};

TEST_F(StoresTest, SaveReplacesInPlaceByInstallIdOrAppends) {
  accounts_.Save(MakeAccount(1, 100));
  accounts_.Save(MakeAccount(2, 100));
  accounts_.Save(MakeAccount(3, 100));
  // Id 2 is already at index 1, so this record overwrites it there and the order stays 1, 2, 3;
  // player id 555 at that index proves the new record won.
  accounts_.Save(MakeAccount(2, 900, 555));
  EXPECT_EQ(StoredIds(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(accounts_.GetAccounts()[1].GameAccount()->PlayerId, kit::Pid(555));
  accounts_.Save(MakeAccount(4, 100));
  EXPECT_EQ(StoredIds(), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(StoresTest, LastUsedAccountIsTheLatestIssuedTokenAndFirstOnTies) {
  EXPECT_FALSE(accounts_.GetLastUsedAccount());
  accounts_.Save(MakeAccount(1, 36000));  // 10:00
  accounts_.Save(MakeAccount(2, 43200));  // 12:00
  accounts_.Save(MakeAccount(3, 39600));  // 11:00
  EXPECT_EQ(accounts_.GetLastUsedAccount()->InstallCredentials()->Identifier, 2);
  // Account 4 ties with account 2 at 43200. The earlier list entry keeps its place as last used,
  // so the answer is still 2.
  accounts_.Save(MakeAccount(4, 43200));
  EXPECT_EQ(accounts_.GetLastUsedAccount()->InstallCredentials()->Identifier, 2);
}

TEST_F(StoresTest, DeleteRemovesOnlyThatInstallAndUnknownIdKeepsTheList) {
  accounts_.Save(MakeAccount(1, 100));
  accounts_.Save(MakeAccount(2, 100));
  accounts_.Delete(99);
  EXPECT_EQ(StoredIds(), (std::vector<std::int64_t>{1, 2}));
  accounts_.Delete(1);
  EXPECT_EQ(StoredIds(), (std::vector<std::int64_t>{2}));
  accounts_.DeleteAll();
  // DeleteAll removes the key itself rather than storing an empty list.
  EXPECT_FALSE(prefs_->HasKey(kAccountKey));
  EXPECT_TRUE(accounts_.GetAccounts().empty());
}

TEST_F(StoresTest, StoredValuesAreSealedAndHoldNoSecretInClear) {
  accounts_.Save(MakeAccount(1, 100));
  tokens_.Save(MakeSso(7, 100));
  for (const auto& key : {kAccountKey, kSsoKey}) {
    SCOPED_TRACE(key);
    const std::string stored = Stored(key);
    EXPECT_TRUE(stored.starts_with(kit::SealedText::kPrefix));
    for (const auto* secret : {"install-secret", "vis-secret", "sso-secret"}) {
      EXPECT_EQ(stored.find(secret), std::string::npos);
    }
  }
  // A second store on the same install reads what the first wrote.
  AccountStorePreferences again(prefs_, kAppId, AccountStorePreferences::kDefaultPreferencesKey, keys_);
  ASSERT_EQ(again.GetAccounts().size(), 1u);
  EXPECT_EQ(again.GetAccounts()[0], MakeAccount(1, 100));
  // The bare word is searched for, so even a harmless log line containing "secret" would fail
  // this.
  EXPECT_TRUE(AllLogs().find("secret") == std::string::npos);
}

TEST_F(StoresTest, UnreadableStoredValuesReadAsEmpty) {
  const std::string plainArray = "[" + MakeAccount(5, 100).ToJson().ToString() + "]";
  struct Case {
    const char* name;
    std::string stored;
    std::size_t accounts;
  };
  const std::string sealed = [&] {
    accounts_.Save(MakeAccount(1, 100));
    return Stored(kAccountKey);
  }();
  std::string tampered = sealed;
  // Swaps the third character from the end: an 'a' becomes 'b', anything else becomes 'a'. The
  // value therefore differs for certain while its length stays the same.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'a' ? 'b' : 'a';
  const Case cases[] = {
      {"plain array of an older build", plainArray, 1},    {"tampered", tampered, 0},
      {"not an array", "{\"install_credentials\":{}}", 0}, {"malformed array", "[{\"game_account\":", 0},
      {"array of non-records", "[1, \"x\", null]", 0},     {"empty", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_->SetString(kAccountKey, c.stored);
    EXPECT_EQ(accounts_.GetAccounts().size(), c.accounts);
  }
  // Another install's key cannot open it either.
  testing::TempDir otherDir;
  AccountStorePreferences other(prefs_, kAppId, AccountStorePreferences::kDefaultPreferencesKey,
                                std::make_shared<platform::SecureKeys>(otherDir.Path()));
  // The loop ended with an empty value under this key, so the sealed list is put back; otherwise
  // the other store would read empty for the wrong reason.
  prefs_->SetString(kAccountKey, sealed);
  EXPECT_TRUE(other.GetAccounts().empty());
}

TEST_F(StoresTest, PlainListOfAnOlderBuildIsSealedOnTheNextWrite) {
  prefs_->SetString(kAccountKey, "[" + MakeAccount(5, 100).ToJson().ToString() + "]");
  accounts_.Save(MakeAccount(6, 100));
  EXPECT_TRUE(Stored(kAccountKey).starts_with(kit::SealedText::kPrefix));
  // Account 5 is read from the clear list and 6 is appended, so sealing loses nothing.
  EXPECT_EQ(StoredIds(), (std::vector<std::int64_t>{5, 6}));
}

TEST_F(StoresTest, WithoutAKeyNothingIsWrittenInClear) {
  prefs_->SetString(kAccountKey, "[" + MakeAccount(5, 100).ToJson().ToString() + "]");
  AccountStorePreferences keyless(prefs_, kAppId, AccountStorePreferences::kDefaultPreferencesKey, nullptr);
  // With no key to seal with, Save drops the whole list: neither the old account 5 nor the new 6
  // remains.
  keyless.Save(MakeAccount(6, 100));
  EXPECT_FALSE(prefs_->HasKey(kAccountKey)) << "the stale clear list is removed too";
  EXPECT_EQ(CountLogs("No key to seal 'varlo_accounts_v2_5001'; the stored value is removed"), 1u);
}

TEST_F(StoresTest, FailedPreconditionsDoNothing) {
  accounts_.Save(std::nullopt);
  EXPECT_FALSE(prefs_->HasKey(kAccountKey));
  AccountStorePreferences noPrefs(nullptr, kAppId, AccountStorePreferences::kDefaultPreferencesKey, keys_);
  noPrefs.Save(MakeAccount(1, 1));
  EXPECT_TRUE(noPrefs.GetAccounts().empty());
  AccountStorePreferences noApp(prefs_, "", AccountStorePreferences::kDefaultPreferencesKey, keys_);
  noApp.Save(MakeAccount(1, 1));
  // With an empty app id the key would stop at the underscore, so this looks there for a stray
  // write.
  EXPECT_TRUE(prefs_->GetString("varlo_accounts_v2_").empty());
  accounts_.Save(MakeAccount(1, 1));
  accounts_.Dispose();
  accounts_.Save(MakeAccount(2, 1));
  EXPECT_TRUE(accounts_.GetAccounts().empty());
  EXPECT_FALSE(accounts_.GetLastUsedAccount());
  // Disposing ends the store object, not its data: a new reader finds account 1, saved before
  // Dispose, and not account 2, saved after it.
  AccountStorePreferences reader(prefs_, kAppId, AccountStorePreferences::kDefaultPreferencesKey, keys_);
  EXPECT_EQ(reader.GetAccounts().size(), 1u);
}

TEST_F(StoresTest, SsoTokensAreKeyedByUserVid) {
  tokens_.Save(MakeSso(1, 100));
  tokens_.Save(MakeSso(2, 100));
  // The second token for vid 1 replaces the first at index 0, leaving two entries.
  tokens_.Save(MakeSso(1, 300));
  auto stored = tokens_.Get();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], MakeSso(1, 300));
  tokens_.Delete(kit::Vid(1));
  stored = tokens_.Get();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].UserAccount()->Id, kit::Vid(2));
  tokens_.DeleteAll();
  EXPECT_FALSE(prefs_->HasKey(kSsoKey));
}

TEST_F(StoresTest, SingularStoreAnswersTheEarliestTokenAndSavesExactlyOne) {
  auto multiple = std::make_shared<SsoTokenStorePreferences>(
      prefs_, kAppId, SsoTokenStorePreferences::kDefaultPreferencesKey, keys_);
  SingularSsoTokenStoreWrappingMultiple singular(multiple);
  EXPECT_FALSE(singular.Get());
  multiple->Save(MakeSso(1, 36000));  // 10:00
  multiple->Save(MakeSso(2, 32400));  // 09:00
  multiple->Save(MakeSso(3, 32400));  // 09:00, later entry
  // Tokens 2 and 3 share the earliest time, 32400, and the first entry wins. This is the reverse
  // of the account store, which prefers the latest.
  EXPECT_EQ(singular.Get()->UserAccount()->Id, kit::Vid(2));
  singular.Save(MakeSso(9, 50000));
  ASSERT_EQ(multiple->Get().size(), 1u);
  EXPECT_EQ(singular.Get(), MakeSso(9, 50000));
  singular.Delete();
  EXPECT_TRUE(multiple->Get().empty());
  singular.Dispose();
  EXPECT_TRUE(multiple->Get().empty());
  multiple->Save(MakeSso(4, 1));
  EXPECT_TRUE(multiple->Get().empty()) << "disposing the singular store disposes the wrapped one";
}

TEST_F(StoresTest, FactoryPicksNoOpNativeOrPreferences) {
  const auto noOp = SsoTokenStoreFactory().CreateTokenStore(prefs_, kAppId, true);
  noOp->Save(MakeSso(1, 1));
  EXPECT_TRUE(noOp->Get().empty());
  EXPECT_TRUE(std::dynamic_pointer_cast<SsoTokenStorePreferences>(
      SsoTokenStoreFactory().CreateTokenStore(prefs_, kAppId, false)));
  // The no-op store serves here as a recognisable instance: the check compares pointers, so the
  // factory must return this very object.
  auto native = std::make_shared<SsoTokenStoreNoOp>();
  core::TypeRegistry::Instance().RegisterFactory<SsoTokenStoreBase>(
      std::string(SsoTokenStoreFactory::kNativeStoreTypeName),
      std::function<std::shared_ptr<SsoTokenStoreBase>()>([native] { return native; }));
  EXPECT_EQ(SsoTokenStoreFactory().CreateTokenStore(prefs_, kAppId, false), native);
  // The registry is shared by the whole process, so a factory left in it would change what later
  // tests get. The check above is an EXPECT, so a mismatch still reaches this line.
  core::TypeRegistry::Instance().Unregister(SsoTokenStoreFactory::kNativeStoreTypeName);
}

}  // namespace
}  // namespace kavrik::login

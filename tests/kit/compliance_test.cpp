/*
 * Drives the compliance service, its PIN cache and their JSON records, mostly against a test web
 * server that answers with whatever `reply_` holds. The fixture wires one client, one preference
 * store and one key folder into the service and the cache, so a test can set up stored state, make
 * a call, then inspect the result, the request, the logs and the store. Requests need a session
 * from `SignIn` or internal authorisation on the client first. The cache tests also freeze a
 * process-wide clock, which teardown releases. The utility and record tests at the end need no
 * server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/time_util.h"
#include "kit/common/sealed_text.h"
#include "kit/compliance/compliance_package.h"
#include "kit/compliance/compliance_utils.h"
#include "platform/secure_keys.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_web_test.h"
#include "tests/kit/sealed_text_checks.h"

namespace kavrik::kit {
namespace {

using Category = ComplianceServiceErrorCategory;
using tests::TestReply;

// Fixes the last two `TestReply` fields, so that a case spells out only the status, body and
// headers it is about.
TestReply Reply(int status, std::string body, std::map<std::string, std::string> headers = {}) {
  return TestReply{status, std::move(body), std::move(headers), std::chrono::milliseconds(0), false};
}

// The default answer of the fixture. `player_id` arrives as the text "55" and must still compare
// equal to a `Pid` built from the integer 55.
constexpr const char* kPinReply = R"({"status_code":200,"data":{"app_id":7,"player_id":"55","pin":"1234"}})";

class ComplianceTest : public testing::KitWebTest {
 protected:
  // The base runs first because the service takes `client_` from it. The cache comes after the
  // service, preferences and keys, since it is handed all of them; a test that later replaces
  // `client_` must rebuild both the service and the cache.
  void SetUp() override {
    KitWebTest::SetUp();
    service_ = std::make_shared<ComplianceService>(client_);
    preferences_ = std::make_shared<core::InMemoryPreferences>();
    keys_ = std::make_shared<platform::SecureKeys>(keysFolder_.Path());
    cache_ = std::make_shared<CompliancePinCache>(service_, client_, preferences_, keys_);
    reply_ = Reply(200, kPinReply);
  }
  // The clock override is static, so a frozen time left in place would carry over into later tests
  // in the same process.
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitWebTest::TearDown();
  }

  // Acts on the current value of `client_`, so call it after any replacement of the client. The
  // player id is set to 55 to match `kPinReply` and the request paths and cache keys expected
  // below.
  void SignIn() {
    auto session = SessionWithToken();
    session->SetPlayerId(Pid(std::int64_t{55}));
    client_->SetSession(session);
  }

  // Fetches the key under the cache's own key name, which lets a test seal values the cache can
  // open and open values the cache sealed. `value()` throws if no key can be had, ending the test
  // there.
  platform::SecureKeys::Key PinKey() { return keys_->Get(CompliancePinCache::kKeyName).value(); }
  std::string Sealed(const std::string& pin) { return SealedText::Seal(PinKey(), pin).value(); }
  // Gives nullopt when the stored text does not open, so comparing the result with an expected PIN
  // fails cleanly instead of throwing.
  std::optional<std::string> StoredPin(const std::string& key) {
    return SealedText::Open(PinKey(), preferences_->GetString(key));
  }

  // Uses EXPECT because gtest's ASSERT macros return void and cannot stand in a function with a
  // result. An unexpected success is recorded as a failure and yields a default record, so
  // `ErrorValue()` is never read from a successful result.
  static ComplianceErrorData ErrorOf(const ComplianceServiceBase::PinResult& result) {
    EXPECT_FALSE(result.IsSuccessful());
    return result.IsSuccessful() ? ComplianceErrorData{} : result.ErrorValue();
  }

  std::shared_ptr<ComplianceService> service_;
  std::shared_ptr<core::InMemoryPreferences> preferences_;
  // Declared before `keys_` so that it is destroyed after it. The folder also lets a second
  // `SecureKeys` find the same key, as a restarted program would.
  core::testing::TempFolder keysFolder_;
  std::shared_ptr<platform::SecureKeys> keys_;
  std::shared_ptr<CompliancePinCache> cache_;
};

// With no argument, the player in the path comes from the session. The path's "app-1" belongs to
// the client, while the 7 in the result is read from the reply's `app_id`; the two are
// independent.
TEST_F(ComplianceTest, GeneratesAPinForTheSessionsPlayer) {
  SignIn();
  const auto result = Run(service_->PlayerGeneratePin());
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  EXPECT_EQ(result.SuccessValue(), (PlayerGeneratePinResponse{7, Pid(std::int64_t{55}), "1234"}));
  const auto request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/compliance/v1/apps/app-1/players/55/pin");
  EXPECT_EQ(request.body, "{}");
  EXPECT_EQ(request.headers.at("authorization"), "token secret-token");
  EXPECT_EQ(LogsWithoutServerAddress().find("1234"), std::string::npos) << "the PIN must not be logged";
}

// There is no user session here, so the player must be passed in: 9 goes straight into the path.
TEST_F(ComplianceTest, ApplicationAuthorisationNamesThePlayer) {
  client_->SetInternalAuth();
  ASSERT_TRUE(Run(service_->PlayerGeneratePin(Pid(std::int64_t{9}))).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/compliance/v1/apps/app-1/players/9/pin");
  EXPECT_EQ(LastRequest().headers.at("auth-type"), "app");
}

TEST_F(ComplianceTest, FailedAuthorisationSendsNothing) {
  struct Case {
    const char* name;
    bool signedIn;
    bool internal;
    std::optional<Pid> pid;
  };
  const Case cases[] = {
      {"no session", false, false, std::nullopt},
      {"user session naming a player", true, false, Pid(std::int64_t{3})},
      {"application auth without a player", false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new client per case keeps a session or internal authorisation from leaking into the next
    // one. The service and cache are rebuilt because they were constructed with the previous
    // client.
    client_ = MakeServiceClient();
    if (c.signedIn) SignIn();
    if (c.internal) client_->SetInternalAuth();
    service_ = std::make_shared<ComplianceService>(client_);
    cache_ = std::make_shared<CompliancePinCache>(service_, client_, preferences_, keys_);
    const ComplianceErrorData error = ErrorOf(Run(service_->PlayerGeneratePin(c.pid)));
    EXPECT_EQ(error.Code, 4998);
    EXPECT_EQ(error.Category, Category::Precondition);
    EXPECT_EQ(error.Message, "PreconditionFailure");
    EXPECT_FALSE(error.Details.empty());
    // The cache must hand on the service's precondition error unchanged rather than wrap it or
    // report a cache miss.
    const auto cached = Run(cache_->Get(c.pid));
    ASSERT_FALSE(cached.IsSuccessful());
    EXPECT_EQ(cached.ErrorValue(), error);
  }
  // Checked after the loop, so it covers both the service and the cache call of every case: six
  // calls and no request.
  EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(ComplianceTest, RepliesBecomeErrorData) {
  struct Case {
    const char* name;
    TestReply reply;
    ComplianceErrorData expected;
  };
  // `error_data` decides the outcome even under HTTP 200 or beside valid `data`. The header
  // outranks the body's category: "other" with the deleted-player header gives PlayerDeleted,
  // while the code 404 and message still come from the body. Absent fields fall back to Unknown or
  // empty text. Code 4999 marks errors made on the client side, when the reply holds neither data
  // nor a readable error.
  const Case cases[] = {
      {"error_data in a delivered reply",
       Reply(
           200,
           R"({"status_code":400,"error_data":{"code":12,"category":"Precondition","message":"m","details":"d"}})"),
       {12, Category::Precondition, "m", "d"}},
      {"error_data next to data",
       Reply(200, R"({"data":{"pin":"1"},"error_data":{"code":3,"message":"both"}})"),
       {3, Category::Unknown, "both", ""}},
      {"deleted player by header",
       Reply(404, R"({"error_data":{"code":404,"category":"other","message":"gone"}})",
             {{"ERROR-CATEGORY", "Compliance.Player.Deleted"}}),
       {404, Category::PlayerDeleted, "gone", ""}},
      {"deleted player by category text",
       Reply(404, R"({"error_data":{"code":1,"category":"Compliance.Player.Deleted"}})"),
       {1, Category::PlayerDeleted, "", ""}},
      {"no data",
       Reply(200, R"({"status_code":200})"),
       {4999, Category::Unknown, "The compliance response holds no data.", ""}},
      {"HTTP failure without a body", Reply(500, ""), {4999, Category::Unknown, "Web request error.", ""}},
      {"HTTP failure with an unreadable body",
       Reply(502, "<html>"),
       {4999, Category::Unknown, "Web request error.", ""}},
  };
  SignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = c.reply;
    EXPECT_EQ(ErrorOf(Run(service_->PlayerGeneratePin())), c.expected);
  }
}

TEST_F(ComplianceTest, UnreadableDeliveredReplyAndUnknownKeys) {
  SignIn();
  // Two strings without a comma between them break the JSON just after the PIN, so the parser's
  // message can contain it. That text may go into the error's details but not into the log.
  reply_ = Reply(200, R"({"data":{"pin":"8642" "x"}})");
  const ComplianceErrorData broken = ErrorOf(Run(service_->PlayerGeneratePin()));
  EXPECT_EQ(broken.Code, 4999);
  EXPECT_EQ(broken.Message, "Could not read the compliance response.");
  EXPECT_FALSE(broken.Details.empty());
  EXPECT_EQ(LogsWithoutServerAddress().find("8642"), std::string::npos)
      << "the reader's message quotes the PIN";

  // Unknown keys are skipped at both the outer and the inner level, each with one log line naming
  // the parser that met it. The missing `app_id` and `player_id` do not fail the parse either.
  reply_ = Reply(200, R"({"extra":1,"data":{"pin":"5","odd":true}})");
  const auto result = Run(service_->PlayerGeneratePin());
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.SuccessValue().Pin, "5");
  EXPECT_EQ(CountLogs("Unknown key 'extra' in parsing ParseComplianceResponse"), 1u);
  EXPECT_EQ(CountLogs("Unknown key 'odd' in parsing PlayerGeneratePinResponse"), 1u);
}

// Feeds finished tasks straight into `ReadReply`, reaching the two outcomes without a server. A
// fault keeps its exception in `ErrorInfo()`, while the error record carries only a fixed message.
TEST_F(ComplianceTest, CanceledAndFaultedRequests) {
  using Task = platform::Task<ServiceClientStringResult>;
  const ComplianceErrorData canceled = ErrorOf(ComplianceService::ReadReply(Task::FromCanceled()));
  EXPECT_EQ(canceled, (ComplianceErrorData{4999, Category::Unknown, "Task was canceled.", ""}));
  const auto faulted =
      ComplianceService::ReadReply(Task::FromException(std::make_exception_ptr(std::runtime_error("boom"))));
  EXPECT_EQ(ErrorOf(faulted), (ComplianceErrorData{4999, Category::Unknown, "Task was faulted.", ""}));
  EXPECT_NE(faulted.ErrorInfo()->Exception(), nullptr);
}

TEST_F(ComplianceTest, PinCacheKeepsAPinForSevenDays) {
  struct Case {
    const char* name;
    std::optional<std::chrono::hours> cachedAgo;
    bool fetches;
  };
  // Against a limit of 168 hours, 144 hours is a hit that returns "old-pin" without a request, and
  // 192 hours is a miss that fetches "1234" and overwrites the entry.
  const Case cases[] = {
      {"missing", std::nullopt, true},
      {"6 days old", std::chrono::hours(24 * 6), false},
      {"8 days old", std::chrono::hours(24 * 8), true},
  };
  SignIn();
  const auto now = core::TimeUtil::TimestampToDateTime(std::int64_t{1'800'000'000});
  // With time frozen, the stamp written by a fetch can be compared with `now` exactly.
  core::TimeUtil::SetOverrideDateTimeUtc(now);
  const std::string key = CompliancePinCache::PinKey("app-1", Pid(std::int64_t{55}));
  EXPECT_EQ(key, "compliance_pin_app-1_55");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    preferences_->DeleteAll();
    if (c.cachedAgo) {
      preferences_->SetString(key, Sealed("old-pin"));
      preferences_->SetLong(key + "_timestamp", core::TimeUtil::DateTimeToTimestamp(now - *c.cachedAgo));
    }
    // The server's counter runs on across cases, so only the difference tells what this one sent.
    const std::size_t before = server_->RequestCount();
    const auto pin = Run(cache_->Get());
    ASSERT_TRUE(pin.IsSuccessful());
    EXPECT_EQ(pin.SuccessValue(), c.fetches ? "1234" : "old-pin");
    EXPECT_EQ(server_->RequestCount() - before, c.fetches ? 1u : 0u);
    EXPECT_EQ(StoredPin(key), c.fetches ? "1234" : "old-pin");
    // A hit leaves the stamp as it was, so age counts from the fetch and not from the last use;
    // otherwise a PIN read often would never expire.
    const auto stamp = core::TimeUtil::DateTimeToTimestamp(c.fetches ? now : now - *c.cachedAgo);
    EXPECT_EQ(preferences_->GetLong(key + "_timestamp"), stamp);
  }
}

TEST_F(ComplianceTest, PinCacheStoresOnlyTheSealedPin) {
  SignIn();
  const std::string key = CompliancePinCache::PinKey("app-1", Pid(std::int64_t{55}));
  ASSERT_TRUE(Run(cache_->Get()).IsSuccessful());
  const std::string stored = preferences_->GetString(key);
  ASSERT_TRUE(stored.starts_with(SealedText::kPrefix));
  // The rest is hex of random bytes, which spell "1234" by chance now and then, as hex digits or
  // as bytes: the PIN's ciphertext block is set against the PIN's own block instead.
  EXPECT_TRUE(testing::CipherHidesSecret(stored, "1234"));
  EXPECT_EQ(StoredPin(key), "1234");

  // A later run: new cache and keys over the same install answer from the cache.
  auto nextRun = std::make_shared<CompliancePinCache>(
      service_, client_, preferences_, std::make_shared<platform::SecureKeys>(keysFolder_.Path()));
  // Succeeds only if the new `SecureKeys` loads the same key from the folder. With a different key
  // the value would not open and the request count below would rise to 2.
  const auto again = Run(nextRun->Get());
  ASSERT_TRUE(again.IsSuccessful());
  EXPECT_EQ(again.SuccessValue(), "1234");
  EXPECT_EQ(server_->RequestCount(), 1u);
  // A hit must not seal the PIN again, which would change the stored text.
  EXPECT_EQ(preferences_->GetString(key), stored);
}

TEST_F(ComplianceTest, PinCacheReplacesAValueThatDoesNotOpen) {
  const std::string otherInstall = *SealedText::Seal(platform::SecureKeys::Key{}, "stale-pin");
  const std::string good = Sealed("stale-pin");
  struct Case {
    const char* name;
    std::string stored;
  };
  // Each value must count as a miss and be replaced. The tampered one changes only its last
  // character, to "1" if it was "0" and to "0" otherwise, so it always differs yet stays a hex
  // digit and reaches the deciphering step.
  const Case cases[] = {
      {"plain text of an older build", "stale-pin"},
      {"tampered", good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0")},
      {"another install's key", otherInstall},
      {"empty", ""},
  };
  SignIn();
  const auto now = core::TimeUtil::TimestampToDateTime(std::int64_t{1'800'000'000});
  core::TimeUtil::SetOverrideDateTimeUtc(now);
  const std::string key = CompliancePinCache::PinKey("app-1", Pid(std::int64_t{55}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    preferences_->SetString(key, c.stored);
    // One day old is well within the limit, so the request that follows can only be due to the
    // value not opening.
    preferences_->SetLong(key + "_timestamp",
                          core::TimeUtil::DateTimeToTimestamp(now - std::chrono::hours(24)));
    const std::size_t before = server_->RequestCount();
    const auto pin = Run(cache_->Get());
    ASSERT_TRUE(pin.IsSuccessful());
    EXPECT_EQ(pin.SuccessValue(), "1234");
    EXPECT_EQ(server_->RequestCount() - before, 1u);
    EXPECT_EQ(StoredPin(key), "1234");
    EXPECT_EQ(preferences_->GetLong(key + "_timestamp"), core::TimeUtil::DateTimeToTimestamp(now));
    EXPECT_EQ(CountLogs("could not be deciphered"), 1u);
    // Searching for an empty string finds it at position 0, so the check would fail for the empty
    // case whatever was logged.
    if (!c.stored.empty()) {
      EXPECT_EQ(AllLogs().find(c.stored), std::string::npos);
    }
    EXPECT_EQ(AllLogs().find("stale-pin"), std::string::npos);
  }
}

// A failed fetch passes the service's error through and writes no PIN entry.
TEST_F(ComplianceTest, PinCacheLeavesTheStoreAloneOnFailure) {
  SignIn();
  reply_ = Reply(404, R"({"error_data":{"code":404,"message":"gone"}})",
                 {{"ERROR-CATEGORY", "Compliance.Player.Deleted"}});
  const auto pin = Run(cache_->Get());
  ASSERT_FALSE(pin.IsSuccessful());
  EXPECT_EQ(pin.ErrorValue(), (ComplianceErrorData{404, Category::PlayerDeleted, "gone", ""}));
  EXPECT_FALSE(preferences_->HasKey("compliance_pin_app-1_55"));
}

TEST(ComplianceUtilsTest, PortalAddress) {
  struct Case {
    const char* route;
    const char* pin;
    const char* expected;
  };
  // The route may start with a slash or not, and an empty one adds no trailing slash. The PIN is
  // percent-encoded with lower-case hex: "1&x=2" becomes "1%26x%3d2", where the raw text would
  // have added a second query parameter.
  const Case cases[] = {
      {"request/delete", "1234", "https://privacy.varlo.com/#/app/7/player/55/request/delete?playerPin=1234"},
      {"/ccpa", "1234", "https://privacy.varlo.com/#/app/7/player/55/ccpa?playerPin=1234"},
      {"", "1234", "https://privacy.varlo.com/#/app/7/player/55?playerPin=1234"},
      {"", "1&x=2", "https://privacy.varlo.com/#/app/7/player/55?playerPin=1%26x%3d2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    EXPECT_EQ(ComplianceUtils::PortalUrlAutoLogin(7, Pid(std::int64_t{55}), c.pin, c.route), c.expected);
  }
}

TEST(ComplianceRecordsTest, ErrorCategoryForms) {
  struct Case {
    const char* json;
    Category expected;
  };
  // A category may come as its name, its number or service text that contains the deleted-player
  // phrase, even behind a prefix such as "svc.". An unlisted number or null gives Unknown and does
  // not fail the parse.
  const Case cases[] = {
      {R"({"category":"PlayerDeleted"})", Category::PlayerDeleted},
      {R"({"category":2})", Category::PlayerDeleted},
      {R"({"category":"svc.Compliance.Player.Deleted"})", Category::PlayerDeleted},
      {R"({"category":"Precondition"})", Category::Precondition},
      {R"({"category":7})", Category::Unknown},
      {R"({"category":null})", Category::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    core::JsonReader reader(c.json);
    const auto error = ComplianceErrorData::Parse(reader);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Category, c.expected);
  }
}

// `ToJson` must carry the PIN for the round trip to hold, whereas `ToString` must leave it out, as
// that form may end up in logs.
TEST(ComplianceRecordsTest, RecordsRoundTripAndThePinStaysHidden) {
  const ComplianceErrorData error{12, Category::PlayerDeleted, "m", "d"};
  const std::string errorJson = error.ToJson();
  core::JsonReader errorReader(errorJson);
  EXPECT_EQ(ComplianceErrorData::Parse(errorReader), error);
  const PlayerGeneratePinResponse pin{7, Pid(std::int64_t{55}), "4321"};
  const std::string json = pin.ToJson();
  core::JsonReader pinReader(json);
  EXPECT_EQ(PlayerGeneratePinResponse::Parse(pinReader), pin);
  EXPECT_EQ(pin.ToString().find("4321"), std::string::npos);
  // Valid JSON that is not an object gives nullopt, not a record with default fields.
  core::JsonReader notAnObject("[1]");
  EXPECT_FALSE(PlayerGeneratePinResponse::Parse(notAnObject).has_value());
}

TEST_F(ComplianceTest, PackagesAndContainer) {
  auto common = std::make_shared<ServicesCommonContainerPackage>(client_);
  CompliancePackage package(common, preferences_);
  EXPECT_NE(package.Service(), nullptr);
  EXPECT_NE(package.PinCache(), nullptr);
  // Without the common services the package can still be constructed; it then offers a null
  // service, which callers have to check for.
  CompliancePackage missing(nullptr, preferences_);
  EXPECT_EQ(missing.Service(), nullptr);

  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<VdkDependencyServicesCompliance>();
  auto vdk = builder.Build(true);
  auto built = vdk->Get<CompliancePackageBase>();
  ASSERT_NE(built, nullptr);
  // The package and the container must give out the same instances, so that code reaching the
  // service or cache by either way shares one object.
  EXPECT_EQ(built->Service(), vdk->Get<ComplianceServiceBase>());
  EXPECT_EQ(built->PinCache(), vdk->Get<CompliancePinCacheBase>());
  vdk->Dispose();
}

}  // namespace
}  // namespace kavrik::kit

/*
 * Exercises the app's small helpers: mail and address checks, server timers, the texture cache,
 * lists, cropping, task callbacks and dictionary printing. Several of them depend on process-wide
 * state, namely the clock, the URL opener and the cache instance. Their fixtures install a known
 * state in SetUp and remove it in TearDown so that tests do not affect each other. Where a helper
 * replaces or refuses bad input, the captured log is compared as well as the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/util/dictionary_extensions.h"
#include "app/util/list_extensions.h"
#include "app/util/mail_validator.h"
#include "app/util/task_extensions.h"
#include "app/util/texture_cache.h"
#include "app/util/time_utils.h"
#include "app/util/url_utils.h"
#include "app/util/util.h"
#include "core/util/time_util.h"
#include "platform/os/url_opener.h"
#include "platform/tasks/task_completion_source.h"
#include "tests/core/log_capture.h"

namespace kavrik::app {
namespace {

using UtilMailTest = ::testing::Test;

// Covers one-letter and accented local parts, dots, hyphens and underscores, and a numeric IPv4
// host.
TEST(UtilMailTest, AcceptList) {
  for (const char* email : {"a@bc.de", "ab@bc.de", "first.last@mail.example.com", "jo-an_1@my-mail.info",
                            "xy@192.168.0.1", "\xC3\xA9l\xC3\xA8ve@ecole.fr", "a.b.c@host.info"}) {
    SCOPED_TRACE(email);
    EXPECT_TRUE(MailValidator::EmailValid(email));
  }
}

TEST(UtilMailTest, RejectList) {
  for (const char* email :
       {"", "a@b.c", "a@bc", "ab@b.c", "no-at-sign.com", "a@b.toolong", "a b@c.com",
        "a@b.cc" /* every domain label takes two characters */, "a.b.c@host.museum", "ab@b.cc\n",
        "x@256.1.1.1x", "ab@.com", "@mail.com", "ab@mail..com", "ab@1mail.com"}) {
    SCOPED_TRACE(email);
    EXPECT_FALSE(MailValidator::EmailValid(email));
  }
}

// Freezes the UTC clock at a fixed moment, so elapsed times come out exact and do not depend on
// how fast the test runs.
class UtilTimerTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp. A clock left overridden would carry over into later
    // tests in the same process.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    LogCaptureTest::TearDown();
  }
  // Derived from the same `now_` that overrides the clock, so an offset added to it is exactly the
  // elapsed time the helper sees.
  std::int64_t NowMs() const {
    return static_cast<std::int64_t>(core::TimeUtil::DateTimeToMillisecondsTimestamp(now_));
  }
  const core::DateTime now_ = core::MakeDateTime(2026, 1, 2, 3, 4, 5);
};

// The result is the expected time minus the elapsed time minus the buffer, rounded to two
// decimals: 15 - 4 - 1.1 = 9.9, and 10 - 1.234 = 8.766 gives 8.77. When that falls below zero, as
// with 5 - 7 - 0.1 = -2.1, the last argument (0.3) is returned instead.
TEST_F(UtilTimerTest, RemainingTimeOfServerTimers) {
  struct Case {
    const char* name;
    double expected;
    std::int64_t receivedOffsetMs;
    double buffer;
    double result;
  };
  const Case cases[] = {
      {"running turn timer", 15, -4'000, 1.1, 9.9},
      {"just started", 10, 0, 0.1, 9.9},
      {"ended two seconds ago", 5, -7'000, 0.1, 0.3},
      {"rounded to two decimals", 10, -1'234, 0, 8.77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(TimeUtils::GetCalculateRemainingTimeWithoutDelay(
                         c.expected, NowMs() + c.receivedOffsetMs, c.buffer, 0.3),
                     c.result);
  }
  EXPECT_TRUE(capture_->Messages().empty());
}

// Each call has two bad arguments, giving four messages in call order. In the first, a receive
// time in the future counts as now and the buffer becomes 0.1, so 10 - 0 - 0.1 = 9.9. In the
// second, the expected time becomes 0, the sum is -0.1, and the fallback of -2 is itself replaced
// by 0.3.
TEST_F(UtilTimerTest, BadArgumentsAreReplacedAndLogged) {
  EXPECT_DOUBLE_EQ(TimeUtils::GetCalculateRemainingTimeWithoutDelay(10, NowMs() + 5'000, -1, 0.3), 9.9);
  EXPECT_DOUBLE_EQ(TimeUtils::GetCalculateRemainingTimeWithoutDelay(-3, NowMs(), 0.1, -2), 0.3);
  const std::vector<std::string> expected = {
      "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: ReceivedTimeStampMs is bigger than now time so "
      "set "
      "now time value.",
      "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: Buffer (-1) is negative so set default value "
      "(0.1).",
      "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: ExpectedTime (-3) is negative so set default "
      "value (0).",
      "[TimeUtils]::GetCalculateRemainingTimeWithoutDelay: RemainingTimeForNegativeTime (-2) is negative so "
      "set "
      "default value (0.3).",
  };
  EXPECT_EQ(capture_->Messages(), expected);
}

// Replaces the process-wide opener with one that only records, so no browser or store is started.
// TearDown unregisters it so that later tests do not write into this recorder.
class UtilUrlTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::UrlOpener::Set(opener_);
  }
  void TearDown() override {
    platform::UrlOpener::Set(nullptr);
    LogCaptureTest::TearDown();
  }
  std::shared_ptr<platform::RecordingUrlOpener> opener_ = std::make_shared<platform::RecordingUrlOpener>();
};

// Accepted addresses are passed on unchanged, and the scheme is compared without regard to case,
// as the upper-case HTTPS shows. The refused ones cover other schemes, an https address without a
// host and a text without any scheme; each writes one error.
TEST_F(UtilUrlTest, OpensOnlyHttpsAndStoreLinks) {
  UrlUtils::OpenUrl("https://kavrik.example/terms");
  UrlUtils::RedirectUrl("market://details?id=com.example.kavrik");
  UrlUtils::OpenDataRequestUrl("HTTPS://privacy.example/request");
  for (const char* refused :
       {"http://kavrik.example/terms?token=secret", "javascript:alert(1)", "file:///etc/passwd",
        "intent://x#Intent;end", "https:///nohost", "kavrik.example"}) {
    SCOPED_TRACE(refused);
    UrlUtils::OpenUrl(refused);
  }
  const std::vector<std::string> opened = {"https://kavrik.example/terms",
                                           "market://details?id=com.example.kavrik",
                                           "HTTPS://privacy.example/request"};
  EXPECT_EQ(opener_->Opened(), opened);
  const auto messages = capture_->Messages();
  ASSERT_EQ(messages.size(), 6u);
  // The logged address ends before the question mark. The query may carry a token, so it must stay
  // out of the log.
  EXPECT_EQ(
      messages[0],
      "[UrlUtils]::OpenUrl: refused to open http://kavrik.example/terms: only https addresses are opened.");
  for (const auto& entry : capture_->Entries()) EXPECT_EQ(entry.level, core::logging::LogLevel::Error);
}

// Empty input has its own message, separate from the refusal, and names the operation that was
// called.
TEST_F(UtilUrlTest, EmptyAddressesAreLoggedPerOperation) {
  UrlUtils::OpenUrl("");
  UrlUtils::OpenDataRequestUrl("");
  UrlUtils::RedirectUrl("");
  EXPECT_TRUE(opener_->Opened().empty());
  const std::vector<std::string> expected = {"[UrlUtils]::OpenUrl: URL is null or empty.",
                                             "[UrlUtils]::OpenDataRequestUrl: URL is null or empty.",
                                             "[UrlUtils]::RedirectUrl: URL is null or empty."};
  EXPECT_EQ(capture_->Messages(), expected);
}

// The cache is one shared instance, so it is emptied both before and after each test.
class UtilTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { TextureCache::Reset(); }
  void TearDown() override { TextureCache::Reset(); }
  static TextureCache::TexturePtr Texture() { return std::make_shared<platform::Texture2D>(1, 1); }
  // Bound when the fixture is constructed, before SetUp calls Reset, so the tests rely on Reset
  // keeping this same instance alive.
  TextureCache& cache_ = TextureCache::Instance();
};

// The limit is 30 entries, but only unreferenced ones may be dropped. Caching a texture counts as
// one reference, so 31 entries in use all stay and the count exceeds the limit.
TEST_F(UtilTextureCacheTest, ReferencedEntriesSurviveTheLimit) {
  for (int i = 0; i < 31; ++i) cache_.CacheTexture("u" + std::to_string(i), Texture());
  EXPECT_EQ(cache_.Count(), 31u);  // all referenced

  // Releasing u7 does not shrink the cache by itself in this check; caching u31 makes 32, and u7
  // is the only entry that can go, which leaves 31.
  cache_.OnTextureRemoved("u7");
  cache_.CacheTexture("u31", Texture());
  EXPECT_EQ(cache_.Count(), 31u);
  EXPECT_EQ(cache_.GetCachedTexture("u7"), nullptr);
  EXPECT_EQ(cache_.GetReferenceCountForTexture("u7"), 0);
  EXPECT_NE(cache_.GetCachedTexture("u0"), nullptr);

  // Two released, one cached: the walk drops unreferenced entries until the limit holds again.
  cache_.OnTextureRemoved("u3");
  cache_.OnTextureRemoved("u9");
  // This makes 32 again, now with two released entries; both go and the count reaches 30.
  cache_.CacheTexture("u32", Texture());
  EXPECT_EQ(cache_.Count(), 30u);
  EXPECT_EQ(cache_.GetCachedTexture("u3"), nullptr);
  EXPECT_EQ(cache_.GetCachedTexture("u9"), nullptr);
}

// Storing gives one reference and a hit adds another, hence 2. Three releases stop at 0 and do not
// go negative. An empty key finds nothing and stores nothing, so the count stays at 1.
TEST_F(UtilTextureCacheTest, HitsCountReferencesAndRefreshRecency) {
  const auto texture = Texture();
  cache_.CacheStoredTexture("avatar_1", texture);
  EXPECT_EQ(cache_.GetCachedTexture("avatar_1"), texture);
  EXPECT_EQ(cache_.GetReferenceCountForTexture("avatar_1"), 2);
  for (int i = 0; i < 3; ++i) cache_.OnTextureRemoved("avatar_1");
  EXPECT_EQ(cache_.GetReferenceCountForTexture("avatar_1"), 0);
  EXPECT_EQ(cache_.GetCachedTexture(""), nullptr);
  cache_.CacheTexture("", texture);
  EXPECT_EQ(cache_.Count(), 1u);
  // avatar_1 is unreferenced but was read most recently: the others, unreferenced too, go first.
  for (int i = 0; i < 30; ++i) {
    cache_.CacheTexture("u" + std::to_string(i), Texture());
    cache_.OnTextureRemoved("u" + std::to_string(i));
  }
  // Releasing a key that is no longer cached is harmless: its count reads 0 afterwards.
  cache_.OnTextureRemoved("avatar_1");
  // 31 entries were cached and 30 remain. The one missing is avatar_1, whose last use came before
  // the u entries were added.
  EXPECT_EQ(cache_.Count(), 30u);
  EXPECT_EQ(cache_.GetReferenceCountForTexture("avatar_1"), 0);
  EXPECT_EQ(cache_.GetCachedTexture("avatar_1"), nullptr);
}

// The least a type needs for ListExtensions::Swap: a getter and a setter for its table position.
struct Seat {
  int position;
  int TablePosition() const { return position; }
  void SetTablePosition(int value) { position = value; }
};

TEST(UtilListTest, MovesComparesAndSwaps) {
  std::vector<int> list = {1, 2, 3, 4};
  // The size_t casts matter: in a list of int, a plain first argument means the item, a size_t one
  // its index.
  ListExtensions::Move(list, 1, std::size_t{3});  // the item 1, standing before index 3
  EXPECT_EQ(list, (std::vector<int>{2, 3, 1, 4}));
  ListExtensions::Move(list, std::size_t{3}, std::size_t{0});  // by index
  EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1}));
  ListExtensions::Move(list, 9, std::size_t{0});  // absent
  EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1}));
  const std::vector<int> other = {1, 2, 3, 4};
  // The list is now 4, 2, 3, 1, so AreEquals compares contents and ignores order.
  EXPECT_TRUE(ListExtensions::AreEquals(&list, &other));
  EXPECT_FALSE(ListExtensions::AreEquals<int>(&list, nullptr));
  ListExtensions::Replace(
      list, [](int v) { return v == 2; }, 7);
  EXPECT_EQ(list, (std::vector<int>{4, 7, 3, 1}));
  // Unlike Move, which leaves the list alone when the item is absent, Replace throws when nothing
  // matches.
  EXPECT_THROW(ListExtensions::Replace(
                   list, [](int v) { return v == 99; }, 0),
               std::invalid_argument);

  const std::vector<std::shared_ptr<Seat>> seats = {std::make_shared<Seat>(Seat{0}),
                                                    std::make_shared<Seat>(Seat{3})};
  // The arguments are table positions, not indexes: position 3 belongs to seats[1]. The seats
  // exchange their positions and keep their places in the vector, which is why a const vector will
  // do. A position nobody holds throws.
  ListExtensions::Swap(seats, 0, 3);
  EXPECT_EQ(seats[0]->position, 3);
  EXPECT_EQ(seats[1]->position, 0);
  EXPECT_THROW(ListExtensions::Swap(seats, 0, 5), std::invalid_argument);
}

// Each source pixel stores its own x in red and y in green, so the first pixel of a crop tells
// where it was taken from.
TEST(UtilTextureTest, CropClampsToTheSource) {
  platform::Texture2D source(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      source.SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
  }
  struct Case {
    const char* name;
    int left, top, width, height;
    int expectedWidth, expectedHeight;
    platform::Color32 firstPixel;
  };
  // The requested area is cut to the 4 by 3 source. Left -1 with width 3 keeps columns 0 and 1; 5
  // by 5 from (2, 1) keeps 4 - 2 = 2 columns and 3 - 1 = 2 rows.
  const Case cases[] = {
      {"inside", 1, 1, 2, 2, 2, 2, {1, 1, 0, 255}},
      {"negative left shrinks the width", -1, 0, 3, 1, 2, 1, {0, 0, 0, 255}},
      {"past the right and top edges", 2, 1, 5, 5, 2, 2, {2, 1, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cropped = Util::CropTexture(source, c.left, c.top, c.width, c.height);
    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->Width(), c.expectedWidth);
    EXPECT_EQ(cropped->Height(), c.expectedHeight);
    EXPECT_EQ(cropped->GetPixel32(0, 0), c.firstPixel);
  }
  // When no column is left, the result is null, not an empty texture: columns -2 and -1 lie
  // outside, as does column 4.
  EXPECT_EQ(Util::CropTexture(source, -2, 0, 2, 2), nullptr);
  EXPECT_EQ(Util::CropTexture(source, 4, 0, 2, 2), nullptr);
}

// Cancellation is reported through the error callback, with a non-null exception like a fault. If
// the completed callback throws, its exception goes to the error callback too, so that row alone
// expects one call of each.
TEST(UtilTaskTest, AwaitCallsBackOnceForEveryOutcome) {
  struct Case {
    const char* name;
    std::function<void(platform::TaskCompletionSource<int>&)> complete;
    bool throwInCompleted;
    int expectedCompleted;
    int expectedErrors;
  };
  const Case cases[] = {
      {"success", [](auto& source) { source.TrySetResult(1); }, false, 1, 0},
      {"fault", [](auto& source) { source.TrySetException(std::runtime_error("lost")); }, false, 0, 1},
      {"cancelled", [](auto& source) { source.TrySetCanceled(); }, false, 0, 1},
      {"completed callback throws", [](auto& source) { source.TrySetResult(1); }, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TaskCompletionSource<int> source;
    int completed = 0;
    int errors = 0;
    TaskExtensions::Await(
        source.Task(),
        [&] {
          // Counted before the throw, so the failing callback still registers as called.
          ++completed;
          if (c.throwInCompleted) throw std::logic_error("listener failed");
        },
        [&](const std::exception_ptr& error) {
          EXPECT_NE(error, nullptr);
          ++errors;
        });
    // Await was attached while the task was still pending. The counts are read straight after this
    // line, so the callbacks must run before completion returns.
    c.complete(source);
    EXPECT_EQ(completed, c.expectedCompleted);
    EXPECT_EQ(errors, c.expectedErrors);
  }
  TaskExtensions::Await(platform::Task<int>::FromResult(3), nullptr);  // no callbacks: nothing to call
}

// A nested map prints its key with a colon and then its entries on the same level, without
// indentation. Null prints as "null" and true as "True". Keys are expected in the order written
// here, not sorted.
TEST(UtilDictionaryTest, PrintsNestedMapsInPlace) {
  const core::JsonObject dict{{"user", "ann"},
                              {"missing", nullptr},
                              {"wallet", core::JsonObject{{"chips", 1500}, {"vip", true}}},
                              {"level", 3}};
  EXPECT_EQ(DictionaryExtensions::Printed(dict, "Summary"),
            "Summary\nuser : ann\nmissing : null\nwallet:\nchips : 1500\nvip : True\nlevel : 3\n");
}

}  // namespace
}  // namespace kavrik::app

/*
 * Checks the small helpers that other core code builds on: reading typed values from JSON maps,
 * converting values, the test clock, URLs and queries, hashes, enums, caches, the type registry
 * and events. The groups do not depend on each other. Tests that expect log output use a fixture
 * with capture_, while the clock and the type registry are shared by the whole process and are put
 * back by the test that changes them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/logging/logger.h"
#include "core/util/auto_cache.h"
#include "core/util/collections_util.h"
#include "core/util/crypto_util.h"
#include "core/util/enum_names.h"
#include "core/util/event.h"
#include "core/util/time_util.h"
#include "core/util/type_registry.h"
#include "core/util/uri_utils.h"
#include "core/util/weak_self.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

class CollectionsUtilTest : public testing::LogCaptureTest {
 protected:
  // One entry for each kind of value, usable or not. Another test counts its visits over this map,
  // so adding an entry changes the expected 8.
  JsonObject map_{{"text", "12"},
                  {"bad", "x"},
                  {"int", 7},
                  {"float", 2.5},
                  {"flag", "TRUE"},
                  {"nothing", nullptr},
                  {"list", JsonValue::List{1, "2", "z"}},
                  {"map", JsonObject{{"a", 1}}}};
};

TEST_F(CollectionsUtilTest, TypedGettersFallBackToTheDefault) {
  EXPECT_EQ(CollectionsUtil::GetLong(map_, "text", -1), 12);
  EXPECT_EQ(CollectionsUtil::GetLong(map_, "bad", -1), -1);
  EXPECT_EQ(CollectionsUtil::GetLong(map_, "missing", -1), -1);
  // A null value is treated like a missing entry and gives the default.
  EXPECT_EQ(CollectionsUtil::GetInt(map_, "nothing", -1), -1);
  EXPECT_EQ(CollectionsUtil::GetInt(map_, "float", 0), 2);  // ties to even
  EXPECT_DOUBLE_EQ(CollectionsUtil::GetDouble(map_, "int", 0), 7.0);
  EXPECT_TRUE(CollectionsUtil::GetBool(map_, "flag", false));
  EXPECT_EQ(CollectionsUtil::GetString(map_, "int", "d"), "7");
  EXPECT_EQ(CollectionsUtil::GetString(map_, "nothing", "d"), "d");
  EXPECT_EQ(CollectionsUtil::GetNullableInt(map_, "missing", std::nullopt), std::nullopt);
  // GetObject asks for the stored type and does not convert, so the text "12" gives the default
  // here, while GetLong reads it as 12.
  EXPECT_EQ(CollectionsUtil::GetObject<std::int64_t>(map_, "text", 0), 0);  // present, but text
  // Elements are converted one by one and those that fail are dropped: 1 and "2" stay, "z" goes.
  // GetListOrThrow fails on the same list.
  EXPECT_EQ(CollectionsUtil::GetListOrDefault<int>(map_, "list"), (std::vector<int>{1, 2}));
  EXPECT_EQ(CollectionsUtil::GetDictionary(map_, "map")->size(), 1u);
  // The result is a pointer, so an entry of another type is reported as null, not as an empty map.
  EXPECT_EQ(CollectionsUtil::GetDictionary(map_, "list"), nullptr);
  EXPECT_TRUE(CollectionsUtil::GetDictionaryOrDefault(map_, "missing").empty());
}

TEST_F(CollectionsUtilTest, OrThrowErrors) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // Each case pins the full message, since it tells the reasons apart: no entry, a null value, a
  // stored type that differs, or text that does not convert.
  const Case cases[] = {
      {"missing", [&] { CollectionsUtil::GetStringOrThrow(map_, "k"); },
       "The given dictionary does not have an entry for k"},
      {"null", [&] { CollectionsUtil::GetIntOrThrow(map_, "nothing"); },
       "The value for nothing in the dictionary was null."},
      {"wrong type", [&] { CollectionsUtil::GetObjectOrThrow<std::int64_t>(map_, "text"); },
       "The value for text is not of type int64: 12, actual type: string"},
      {"conversion", [&] { CollectionsUtil::GetLongOrThrow(map_, "bad"); },
       "Input string was not in a correct format."},
      {"list element", [&] { CollectionsUtil::GetListOrThrow<int>(map_, "list"); },
       "Input string was not in a correct format."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "expected a throw";
    } catch (const std::exception& e) {
      // Catching the common base lets one loop handle different exception types; the message is
      // what gets compared.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(CollectionsUtil::GetLongOrThrow(map_, "text"), 12);
}

TEST_F(CollectionsUtilTest, DebugTextAndContents) {
  // Booleans are printed with a capital letter, null as a word, and lists inside square brackets.
  EXPECT_EQ(CollectionsUtil::GetContentsAsString(
                JsonObject{{"a", 1}, {"b", nullptr}, {"c", JsonValue::List{true}}}),
            "{ a = 1, b = null, c = [ True ] }");
  const JsonObject copy = CollectionsUtil::CloneDictionary(map_);
  EXPECT_TRUE(CollectionsUtil::SameContents(&copy, &map_));
  // Two null maps count as equal, but a null map never equals a real one.
  EXPECT_TRUE(CollectionsUtil::SameContents(nullptr, nullptr));
  EXPECT_FALSE(CollectionsUtil::SameContents(&copy, nullptr));
  int visits = 0;
  CollectionsUtil::SafeForEach(&map_, [&](const std::string&, const JsonValue&) { ++visits; });
  // All eight entries are visited, including the one whose value is null.
  EXPECT_EQ(visits, 8);
  // A null map must not throw. The check below allows exactly one log message in the whole test.
  CollectionsUtil::SafeForEach(static_cast<const JsonObject*>(nullptr),
                               [&](const std::string&, const JsonValue&) {});
  EXPECT_EQ(capture_->Messages().size(), 1u);
}

TEST(ConvertInvariantTest, Conversions) {
  // Halves go to the even neighbour: 3.5 becomes 4, while -2.5 becomes -2.
  EXPECT_EQ(ConvertInvariant::ToInt32(JsonValue(3.5)), 4);
  EXPECT_EQ(ConvertInvariant::ToInt32(JsonValue(-2.5)), -2);
  EXPECT_THROW(ConvertInvariant::ToByte(JsonValue(256)), OverflowException);
  // The text is a valid number but too big for 32 bits, so this is an overflow and not a format
  // error. A list has no numeric meaning at all and fails as a cast.
  EXPECT_THROW(ConvertInvariant::ToInt32(JsonValue("99999999999")), OverflowException);
  EXPECT_THROW(ConvertInvariant::ToInt32(JsonValue(JsonValue::List{})), InvalidCastException);
  EXPECT_EQ(ConvertInvariant::ToInt32(JsonValue()), 0);
  EXPECT_EQ(ConvertInvariant::ToString(JsonValue(0.1)), "0.1");
  EXPECT_EQ(ConvertInvariant::ToString(JsonValue(false)), "False");
  // The offset is subtracted to get UTC: 10:20:30.5 at +02:00 is 08:20:30.5, and 5000000 ticks are
  // the half second.
  EXPECT_EQ(ConvertInvariant::ToDateTime(JsonValue("2024-05-01T10:20:30.5+02:00")),
            MakeDateTime(2024, 5, 1, 8, 20, 30, 5000000));
  // The month comes first in this form, and without an offset the time is kept as it stands.
  EXPECT_EQ(ConvertInvariant::ToDateTime(JsonValue("05/01/2024 10:20:30")),
            MakeDateTime(2024, 5, 1, 10, 20, 30));
  EXPECT_THROW(ConvertInvariant::ToDateTime(JsonValue("2024-02-30")), FormatException);
}

TEST(TimeUtilTest, TimestampsAndTheTestClock) {
  EXPECT_EQ(TimeUtil::TimestampToDateTime(std::int64_t{0}), MakeDateTime(1970, 1, 1));
  // Half a second before the epoch gives 0, so the fraction is cut towards zero; rounding down
  // would give -1.
  EXPECT_EQ(TimeUtil::DateTimeToTimestamp(MakeDateTime(1969, 12, 31, 23, 59, 59, 5000000)), 0);
  EXPECT_EQ(TimeUtil::TimestampToDateTime(std::int64_t{1700000000}), MakeDateTime(2023, 11, 14, 22, 13, 20));
  // 5000 ticks of 100 ns are half a millisecond, which survives because the result is a double.
  EXPECT_DOUBLE_EQ(TimeUtil::DateTimeToMillisecondsTimestamp(MakeDateTime(1970, 1, 1, 0, 0, 1, 5000)),
                   1000.5);
  // Values outside the range of DateTime are clamped to its nearest end and do not overflow or
  // throw.
  EXPECT_EQ(TimeUtil::MillisecondsTimestampToDateTime(1e300), kMaxDateTime);
  EXPECT_EQ(TimeUtil::TimestampToDateTime(1e12), kMaxDateTime);
  EXPECT_EQ(TimeUtil::TimestampToDateTime(-1e12), kMinDateTime);

  const DateTime frozen = MakeDateTime(2030, 1, 1);
  TimeUtil::SetOverrideDateTimeUtc(frozen);
  // CurrentTime counts the seconds since this reset, and the reset reads the overridden clock. It
  // therefore starts at 0 and shows 1 after the clock is set one second ahead.
  TimeUtil::ResetCurrentTime();
  EXPECT_EQ(TimeUtil::CurrentDateTime(), frozen);
  EXPECT_EQ(TimeUtil::CurrentTimestamp(), TimeUtil::DateTimeToTimestamp(frozen));
  EXPECT_FLOAT_EQ(TimeUtil::CurrentTime(), 0.0f);
  TimeUtil::SetOverrideDateTimeUtc(frozen + std::chrono::seconds(1));
  EXPECT_FLOAT_EQ(TimeUtil::CurrentTime(), 1.0f);
  // The override is global; left in place, it would freeze the clock for tests that run later.
  TimeUtil::ClearOverrideDateTimeUtc();
  EXPECT_GT(TimeUtil::CurrentDateTime(), MakeDateTime(2020, 1, 1));
}

TEST(UriUtilsTest, QueryLists) {
  using Pairs = UriUtils::QueryList;
  // A name without "=" gets an empty value, the empty part between the two "&" is skipped, and a
  // pair is split at its first "=" so the value keeps the second.
  EXPECT_EQ(UriUtils::GetQueryInfoList("https://h/p?a=1&b&&c=x=y"),
            (Pairs{{"a", "1"}, {"b", ""}, {"c", "x=y"}}));
  // A semicolon separates pairs as well, and the fragment is not part of the last value.
  EXPECT_EQ(UriUtils::GetQueryInfoList("https://h/p?a=1;b=2#frag"), (Pairs{{"a", "1"}, {"b", "2"}}));
  // A relative address gives no list at all, which callers can tell from an address without a
  // query.
  EXPECT_FALSE(UriUtils::GetQueryInfoList("/relative?a=1").has_value());
  EXPECT_FALSE(UriUtils::GetQueryInfoList("").has_value());
  EXPECT_EQ(UriUtils::AddQueryInfoList("https://h/p", {{"a", "1"}, {"b", std::nullopt}}),
            "https://h/p?a=1&b=");
  // The new pair joins the existing query with "&" and goes in front of the fragment; behind "#"
  // it would no longer be part of the query.
  EXPECT_EQ(UriUtils::AddQueryInfoList("https://h/p?x=0#f", {{"a", "1"}}), "https://h/p?x=0&a=1#f");
  EXPECT_EQ(UriUtils::AddQueryInfoList("https://h/p", {}), "https://h/p");
}

TEST(HttpUtilityTest, ParseQueryString) {
  // The leading "?" is ignored, "+" becomes a space, and %C3%BC is decoded into the two UTF-8
  // bytes of one letter.
  const QueryValues values = HttpUtility::ParseQueryString("?name=J%C3%BCrgen+K&tag=a&TAG=b&empty=");
  EXPECT_EQ(values.Get("name"), "J\xC3\xBCrgen K");
  // Names are compared without regard to case, so tag and TAG collect their values in order. Get
  // joins them with a comma.
  EXPECT_EQ(values.GetValues("tag"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(values.Get("Tag"), "a,b");
  EXPECT_EQ(values.Get("empty"), "");
  EXPECT_FALSE(values.Get("missing").has_value());
  // The hex digits are lower case. Code that signs or compares encoded text depends on that.
  EXPECT_EQ(HttpUtility::UrlEncode("a b/\xC3\xBC"), "a+b%2f%c3%bc");
  // A broken escape is left as it is: "zz" is not hex, and "%4" is one digit short.
  EXPECT_EQ(HttpUtility::UrlDecode("%zz%4"), "%zz%4");
}

TEST(CryptoUtilTest, PublishedVectors) {
  using C = CryptoUtil;
  // ToHex writes lower-case digits, so the digests can be compared as plain text.
  EXPECT_EQ(C::ToHex(C::ComputeSHA1Hash(C::AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(C::ToHex(C::ComputeSHA1Hash(C::AsBytes(""))), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(C::ToHex(C::ComputeSHA256Hash(C::AsBytes("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // RFC 4231 test cases 1 and 2.
  const Bytes key1(20, 0x0b);
  EXPECT_EQ(C::ToHex(C::ComputeHMACSHA256Hash(key1, C::AsBytes("Hi There"))),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(
      C::ToHex(C::ComputeHMACSHA256Hash(C::AsBytes("Jefe"), C::AsBytes("what do ya want for nothing?"))),
      "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

// AC is the combination of A and C, 1 + 4 = 5, and stands for a named value with more than one
// bit.
enum class Flags { None = 0, A = 1, B = 2, C = 4, AC = 5 };
// AC is listed first on purpose for the checks below: GetFlags returns its results by value, not
// in the order of this table.
inline constexpr auto kFlagsNames = MakeEnumTable<Flags>(
    {{Flags::AC, "AC"}, {Flags::None, "None"}, {Flags::A, "A"}, {Flags::B, "B"}, {Flags::C, "C"}});
// The enum helpers find this table through the type of the argument; its value is not used.
constexpr const auto& EnumNamesOf(Flags) { return kFlagsNames; }

TEST(CryptoUtilTest, FixedTimeEqualsComparesWholeByteStrings) {
  // The cases put the difference at the first byte, at the last byte and in the length alone, so a
  // comparison that stops at the shorter string would fail.
  const struct {
    const char* name;
    std::string left, right;
    bool equal;
  } cases[] = {
      {"equal", "0123456789abcdef", "0123456789abcdef", true},
      {"both empty", "", "", true},
      {"first byte differs", "x123456789abcdef", "0123456789abcdef", false},
      {"last byte differs", "0123456789abcdeF", "0123456789abcdef", false},
      {"one is a prefix of the other", "0123456789abcde", "0123456789abcdef", false},
      {"one empty", "", "0", false},
      {"bytes above 0x7f", "\xff\x80", "\xff\x81", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CryptoUtil::FixedTimeEquals(CryptoUtil::AsBytes(c.left), CryptoUtil::AsBytes(c.right)),
              c.equal);
    // The same pair in the other order must give the same answer, which matters most when the
    // lengths differ.
    EXPECT_EQ(CryptoUtil::FixedTimeEquals(CryptoUtil::AsBytes(c.right), CryptoUtil::AsBytes(c.left)),
              c.equal);
  }
}

// A class that owns its enable_shared_from_this through a base gets its own type back.
class SelfBase : public std::enable_shared_from_this<SelfBase> {
 public:
  virtual ~SelfBase() = default;
};
class SelfDerived final : public SelfBase {
 public:
  int Value() const { return 7; }
};

TEST(WeakSelfTest, TypedHandlesOfAnOwnedObjectAndNoneOfAnUnownedOne) {
  const auto owned = std::make_shared<SelfDerived>();
  // shared_from_this would give a pointer to SelfBase here; the helper turns it into the caller's
  // own type, so Value() can be called without a cast.
  const std::weak_ptr<SelfDerived> weak = WeakSelf(*owned);
  const std::shared_ptr<SelfDerived> shared = SharedSelf(*owned);
  ASSERT_EQ(weak.lock(), owned);
  EXPECT_EQ(shared, owned);
  EXPECT_EQ(weak.lock()->Value(), 7);
  // From a const object the handle is const as well, but it still shares ownership with owned.
  const SelfDerived& constant = *owned;
  EXPECT_EQ(WeakSelf(constant).lock(), owned);

  // No shared_ptr owns this object, so the weak handle is already expired, and asking for a shared
  // one throws.
  SelfDerived unowned;
  EXPECT_TRUE(WeakSelf(unowned).expired());
  EXPECT_THROW(SharedSelf(unowned), std::bad_weak_ptr);
}

TEST(EnumUtilsTest, Flags) {
  using V = std::vector<Flags>;
  // The first switch adds the zero value and the second adds named combinations. For AC the single
  // bits A and C are returned in every case.
  EXPECT_EQ(EnumUtils::GetFlags(Flags::AC, false, false), (V{Flags::A, Flags::C}));
  EXPECT_EQ(EnumUtils::GetFlags(Flags::AC, false, true), (V{Flags::A, Flags::C, Flags::AC}));
  EXPECT_EQ(EnumUtils::GetFlags(Flags::AC, true, false), (V{Flags::None, Flags::A, Flags::C}));
  // Returns None and the single-bit values of the whole enum, not just those set in the argument.
  // AC is left out as a combination.
  EXPECT_EQ(EnumUtils::GetFlagsIndividual(Flags::A), (V{Flags::None, Flags::A, Flags::B, Flags::C}));
  EXPECT_EQ(EnumName(Flags::C), "C");
  // 9 has no name of its own, so its number is printed. Parsing accepts numbers too: "2" gives B.
  EXPECT_EQ(EnumName(static_cast<Flags>(9)), "9");
  EXPECT_EQ(EnumParse<Flags>("ac", true), Flags::AC);
  EXPECT_EQ(EnumParse<Flags>("2"), Flags::B);
  EXPECT_FALSE(EnumParse<Flags>("ac"));
}

TEST(AutoCacheTest, StoresUpToItsCapacity) {
  int loads = 0;
  // The comma operator counts the load first and then returns the text. The capacity of 1 leaves
  // room for a single key.
  AutoCache<int, std::string> cache([&](const int& key) { return ++loads, std::to_string(key); }, 1);
  EXPECT_EQ(cache.GetOrCache(1), "1");
  EXPECT_EQ(cache.GetOrCache(1), "1");
  EXPECT_EQ(loads, 1);
  // The cache is full, so key 2 is loaded on both calls and never stored: 1 + 2 = 3 loads. Key 1
  // is not pushed out to make room.
  cache.GetOrCache(2);
  cache.GetOrCache(2);
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(cache.Keys(), std::vector<int>{1});
  cache.Flush();
  EXPECT_TRUE(cache.Keys().empty());
}

struct Shape {
  virtual ~Shape() = default;
  virtual int Sides() const = 0;
};
struct Square : Shape {
  int Sides() const override { return 4; }
};

TEST(TypeRegistryTest, NamedFactoriesAndMembers) {
  auto& registry = TypeRegistry::Instance();
  // The lambda is wrapped in std::function so that the factory's signature is known. Lookups match
  // on it: the call below with an extra argument finds no factory and returns null.
  registry.RegisterFactory<Shape>(
      "test::Square", std::function<std::shared_ptr<Shape>()>([] { return std::make_shared<Square>(); }));
  registry.RegisterProperty<int>("test::Square", "Corners", [] { return 4; });
  ASSERT_TRUE(registry.TryResolveType("test::Square"));
  EXPECT_EQ(registry.TryResolve<Shape>("test::Square")->Sides(), 4);
  EXPECT_EQ(registry.TryResolve<Shape>("test::Square", 1), nullptr);  // no factory of that shape
  EXPECT_EQ(registry.TryGetProperty<int>("test::Square", "Corners"), 4);
  // The stored type must match the one asked for; an int is not converted to a string.
  EXPECT_FALSE(registry.TryGetProperty<std::string>("test::Square", "Corners"));
  // The registry is one shared instance, so the name is removed for later tests. Its factory goes
  // with it.
  registry.Unregister("test::Square");
  EXPECT_FALSE(registry.TryResolveType("test::Square"));
  EXPECT_EQ(registry.TryResolve<Shape>("test::Square"), nullptr);
}

class EventsUtilTest : public testing::LogCaptureTest {};

TEST_F(EventsUtilTest, AFailingHandlerIsLoggedAndTheRestRun) {
  Event<int> event;
  int sum = 0;
  // The failing handler is subscribed first, so a sum of 5 shows that the second one still ran
  // after it.
  event.Subscribe([](int) { throw InvalidOperationException("handler broke"); });
  event.Subscribe([&](int v) { sum += v; });
  logging::Logger log("test.Events");
  EventsUtil::SafeInvoke(event, &log, 5);
  EXPECT_EQ(sum, 5);
  const auto entries = capture_->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(
      entries[0].message.starts_with("Encountered exception in event handler: "
                                     "kavrik::core::InvalidOperationException: handler broke"))
      << entries[0].message;
  // The log entry carries the exception itself as well as its text.
  EXPECT_NE(entries[0].exception, nullptr);
  // Without a logger the call still does not throw, but the second handler does not run; it would
  // have raised sum to 6.
  EventsUtil::SafeInvoke(event, static_cast<logging::LoggerBase*>(nullptr), 1);
  EXPECT_EQ(sum, 5);
}

}  // namespace
}  // namespace kavrik::core

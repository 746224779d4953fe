/*
 * Covers track events from construction to serialized text, together with the lookup tables and
 * result types used around them. An event comes from object text plus a version, from an existing
 * track call, or from the builder, which collects data, sorts the keys and supplies a timestamp.
 * The fixture pins the clock to one day after the epoch, so a timestamp filled in by the builder
 * shows up as 86400. Refused input is checked through invalid or null results, in several cases
 * along with the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/time_util.h"
#include "kit/track/track_api.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_enums.h"
#include "kit/track/track_event.h"
#include "kit/track/track_event_builder.h"
#include "kit/track/track_results.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;

class TrackEventsTest : public KitLogTest {
 protected:
  void SetUp() override {
    KitLogTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(1970, 1, 2));  // 86400
  }
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitLogTest::TearDown();
  }
};

// Unlike the factory's FromString, this constructor wants the text with its outer braces.
TEST_F(TrackEventsTest, DataConstructorAcceptsOnlyObjectTextsAndAVersion) {
  struct Case {
    const char* name;
    std::string version;
    std::string data;
    bool valid;
  };
  const Case cases[] = {{"empty object", "1", "{}", true},
                        {"members", "1", "{\"a\":1}", true},
                        {"single brace", "1", "{", false},
                        {"single letter", "1", "a", false},
                        {"empty version", "", "{}", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrackEvent event("e", c.version, c.data, false);
    EXPECT_EQ(event.IsValid(), c.valid);
    if (c.valid) {
      // Serializing strips the two braces: the 7 characters of {"a":1} lose their first and last
      // and leave 5, and {} leaves an empty string.
      EXPECT_EQ(event.SerializeData(), c.data.substr(1, c.data.size() - 2));
      // Without a batch the event's index is -1, while a track call without one reports 0.
      EXPECT_EQ(event.BatchIndex(), -1);
    }
  }
}

TEST_F(TrackEventsTest, WrappedCallSharesItsFragmentAndBatchFields) {
  JsonTrackCallFactory factory;
  auto call = std::dynamic_pointer_cast<JsonTrackCall>(
      factory.FromString("\"a\":1", "count", "u", 4, TrackCallTag::None));
  // The event takes its name from the call's track type and its batch fields from the call. Its
  // version stays empty, which the data constructor would refuse but is valid here.
  TrackEvent event(call);
  ASSERT_TRUE(event.IsValid());
  EXPECT_EQ(event.EventName(), "count");
  EXPECT_EQ(event.EventVersion(), "");
  EXPECT_EQ(event.Data(), call->Json());
  EXPECT_EQ(event.BatchUuid(), "u");
  EXPECT_EQ(event.BatchIndex(), 4);
  EXPECT_EQ(event.TrackCall(), call);
  EXPECT_FALSE(TrackEvent(TrackCallPtr()).IsValid());
  // Braces make the inner call invalid, and the event built on it is invalid as well.
  EXPECT_FALSE(TrackEvent(factory.FromString("{}", "count", TrackCallTag::None)).IsValid());
  // Both a null call and an invalid call are refused, but only one of the two refusals logs this
  // text.
  EXPECT_EQ(CountLogs("trackCall.IsValid"), 1u);
}

TEST_F(TrackEventsTest, EqualityIgnoresPriorityAndBatchFields) {
  TrackEvent low("e", "1", "{\"a\":1}", false);
  TrackEvent high("e", "1", "{\"a\":1}", true);
  // Adds a second difference besides the priority flag. Name, version and data still agree, so
  // equality and hash must not change.
  high.BatchUuidAndIndex("u", 3);
  EXPECT_TRUE(low == high);
  EXPECT_EQ(low.GetHashCode(), high.GetHashCode());
  EXPECT_FALSE(low == TrackEvent("e", "2", "{\"a\":1}", false));
  EXPECT_FALSE(low.Equals(nullptr));
}

TEST_F(TrackEventsTest, BuilderSortsKeysAndFillsClientDeviceTs) {
  // The keys are added as b, then a, and come out sorted. The timestamp takes part in the same
  // sort and is not simply appended.
  auto built = TrackEventBuilder("e", "1").Datum("b", 2).Datum("a", "x").Build();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->SerializeData(), "\"a\":\"x\",\"b\":2,\"clientDeviceTs\":86400");

  auto given = TrackEventBuilder("e", "1").ClientDeviceTs(5).Datum("a", 1).Build();
  EXPECT_EQ(given->SerializeData(), "\"a\":1,\"clientDeviceTs\":5");
  // A datum stored under the timestamp's own key wins over the dedicated setter, so 9 is written
  // and not 5.
  auto kept = TrackEventBuilder("e", "1").ClientDeviceTs(5).Datum("clientDeviceTs", 9).Build();
  EXPECT_EQ(kept->SerializeData(), "\"clientDeviceTs\":9");
  // A null datum under that key counts as not given, so the pinned clock supplies the value.
  auto replaced = TrackEventBuilder("e", "1").Datum("clientDeviceTs", nullptr).Datum("z", true).Build();
  EXPECT_EQ(replaced->SerializeData(), "\"clientDeviceTs\":86400,\"z\":true");
  EXPECT_TRUE(TrackEventBuilder("e", "1").HighPriority().Datum("a", 1).Build()->HighPriority());
}

// The wire order is the platform's default string order: case does not lead, digits and
// punctuation come before letters, and case only breaks a tie.
TEST_F(TrackEventsTest, BuilderOrdersKeysAsThePlatformSorts) {
  auto built = TrackEventBuilder("e", "1")
                   .ClientDeviceTs(50)
                   .Datum("SNUid", "Facebook")
                   .Datum("isActive", true)
                   .Build();
  ASSERT_NE(built, nullptr);
  // A plain byte comparison would put SNUid first, because capital letters have lower codes than
  // small ones.
  EXPECT_EQ(built->SerializeData(), R"("clientDeviceTs":50,"isActive":true,"SNUid":"Facebook")");

  // A difference in letters outranks one in case, so Ab precedes aC. When only case differs, the
  // first differing position decides and the small letter leads, so aB precedes Ab. A prefix sorts
  // before the longer key, and the last pair places a non-ASCII letter after z.
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"isActive", "SNUid"}, {"a", "B"},       {"b", "B"},    {"Ab", "aC"},
               {"_x", "1"},           {"1", "a"},       {"ab", "abc"}, {"aB", "Ab"},
               {"game_id", "gameId"}, {"z", "\xc3\xa9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " < " + c.after);
    EXPECT_LT(core::StringUtil::CompareCultureAware(c.before, c.after), 0);
    // Checking the reverse as well guards the symmetry that a sort depends on.
    EXPECT_GT(core::StringUtil::CompareCultureAware(c.after, c.before), 0);
  }
  EXPECT_EQ(core::StringUtil::CompareCultureAware("SNUid", "SNUid"), 0);
}

TEST_F(TrackEventsTest, BuilderRefusesWhatItCannotBuild) {
  TrackEventBuilder noVersion("e", "");
  // The datum is there so that the empty version is the only reason for Build to fail.
  noVersion.Datum("a", 1);
  EXPECT_EQ(noVersion.Build(), nullptr);
  EXPECT_EQ(TrackEventBuilder("e", "1").Build(), nullptr);
  // Taken before the empty-key builder runs, so the two messages belong to the missing version and
  // the missing data.
  EXPECT_EQ(CountLogs("track data is valid"), 2u);
  TrackEventBuilder emptyKey("e", "1");
  emptyKey.Datum("", 1);
  EXPECT_EQ(emptyKey.Build(), nullptr);
}

TEST_F(TrackEventsTest, DatumIfSetWritesOnlySetValuesInTheirForm) {
  // Passing true as the third argument turns a value into a quoted string, so 12 becomes "12" and
  // false becomes "false". An empty string is skipped like an absent one, except through
  // DatumSetEmptyIfNotSet, which writes "" for an absent value.
  auto event = TrackEventBuilder("e", "1")
                   .ClientDeviceTs(1)
                   .DatumIfSet("absent", std::optional<std::int64_t>())
                   .DatumIfSet("n", std::optional<std::int64_t>(12), true)
                   .DatumIfSet("b", std::optional<bool>(false), true)
                   .DatumIfSet("s", std::optional<std::string>(""))
                   .DatumSetEmptyIfNotSet("e", std::nullopt)
                   .DatumIfSet("v", std::optional<Vid>(Vid(77)))
                   .DatumIfSet("p", std::optional<Pid>(Pid(8)), true)
                   .DatumIfSet("sn", std::optional<Snid>(Snid::Varlo))
                   .DatumIfSet("zero", core::DateTime{})
                   .DatumIfSet("min", core::kMinDateTime)
                   .DatumIfSet("day", core::MakeDateTime(2024, 3, 5, 23, 59))
                   .Build();
  // Dates keep only their day, so 23:59 is lost. A default DateTime is the epoch and is written,
  // whereas kMinDateTime means not set and is left out. A Vid is a bare number here, unlike in the
  // visit call.
  EXPECT_EQ(event->SerializeData(),
            "\"b\":\"false\",\"clientDeviceTs\":1,\"day\":\"2024-03-05\",\"e\":\"\",\"n\":\"12\",\"p\":\"8\","
            "\"sn\":18,\"v\":77,\"zero\":\"1970-01-01\"");
}

TEST_F(TrackEventsTest, TrackApiTableLooksTypesUpExactly) {
  // The size is fixed here, so adding or removing an API entry means changing this number too.
  EXPECT_EQ(TrackApi::TrackApis().size(), 33u);
  EXPECT_EQ(TrackApi::TrackApis().front(), &TrackApi::Unknown);
  EXPECT_EQ(TrackApi::TrackApiByType("versionTracker").Id(), 30);
  // Lookup is case-sensitive, and a miss returns the shared Unknown entry instead of failing.
  // Comparing addresses proves that it is that very object.
  EXPECT_EQ(&TrackApi::TrackApiByType("VERSIONTRACKER"), &TrackApi::Unknown);
  EXPECT_EQ(&TrackApi::TrackApiByType(std::nullopt), &TrackApi::Unknown);
  // Each entry must be found again under its own type string. Two entries sharing a type would
  // break this, since one lookup can return only one of them.
  for (const TrackApi* api : TrackApi::TrackApis()) {
    SCOPED_TRACE(api->TrackType());
    EXPECT_EQ(&TrackApi::TrackApiByType(api->TrackType()), api);
  }
}

TEST_F(TrackEventsTest, EnumerationsTakeTheirWireStrings) {
  EXPECT_EQ(TrackEnums::StringValue(PerfMetric::MemUsage), "mem_usage");
  EXPECT_EQ(TrackEnums::StringValue(NumFriendsMetric::NumNonFriendNeighbors), "num_non_friend_neighbors");
  EXPECT_EQ(TrackEnums::StringValue(Provider::PaypalEco), "paypal_eco");
  EXPECT_EQ(TrackEnums::StringValue(GoodsSubtype::Null), "null");
  // A value outside the enumeration gives an empty string and logs its number, so callers must be
  // ready for an empty result.
  EXPECT_EQ(TrackEnums::StringValue(static_cast<PerfMetric>(99)), "");
  EXPECT_EQ(CountLogs("perf metric not defined: 99"), 1u);
  EXPECT_EQ(TrackEnums::StringValue(static_cast<Provider>(-1)), "");
  EXPECT_EQ(CountLogs("provider not defined: -1"), 1u);
  // Gender names match in any case but only as whole words, so "f" gives Unknown, as does an
  // absent string.
  EXPECT_EQ(TrackEnums::StringToGender("FEMALE"), Gender::Female);
  EXPECT_EQ(TrackEnums::StringToGender("Male"), Gender::Male);
  EXPECT_EQ(TrackEnums::StringToGender("f"), Gender::Unknown);
  EXPECT_EQ(TrackEnums::StringToGender(std::nullopt), Gender::Unknown);
}

TEST_F(TrackEventsTest, AnalyticsFlowResponsePrintsAndCompares) {
  EXPECT_EQ(AnalyticsFlowResponse("flow", true).ToString(), "AnalyticsFlow = flow, IsSandbox = True");
  // An absent flow drops its label and the separator, and the flag is printed with a capital
  // letter in both forms.
  EXPECT_EQ(AnalyticsFlowResponse(std::nullopt, false).ToString(), "IsSandbox = False");
  EXPECT_EQ(AnalyticsFlowResponse("f", true), AnalyticsFlowResponse("f", true));
  EXPECT_NE(AnalyticsFlowResponse("f", true), AnalyticsFlowResponse("f", false));
  const auto& unknown = TrackEventError::UnknownTrackEventError();
  EXPECT_EQ(unknown.ErrorCode(), -1);
  EXPECT_EQ(unknown.ErrorMsg(), "unknown error");
  EXPECT_FALSE(unknown.EventHasBeenLogged());
}

}  // namespace
}  // namespace kavrik::kit::track

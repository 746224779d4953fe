/*
 * Exercises the JSON track calls from their creation through a factory to the member text they
 * serialize. A call is built either from ready text or by a create operation that checks its
 * arguments, and the tests then read back its type, validity and serialized members. The fixture
 * pins the clock, because calls made without a device time take it from there and the expected
 * strings contain it. Failed checks are observed through the captured log as well as through the
 * result. The later tests cover the taxonomy and encrypt-field helpers, the numeric conversion of
 * economy amounts and the parity of app load ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/util/time_util.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_call.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_utils.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;

// Expected strings below spell this instant out as clientDeviceTs, so a change here must be
// carried into them.
const core::DateTime kTime = core::MakeDateTime(2024, 3, 5, 12, 0, 0);  // 1709640000

class TrackCallsTest : public KitLogTest {
 protected:
  // The override is set through static functions and would outlive a test, so SetUp and TearDown
  // must stay paired.
  void SetUp() override {
    KitLogTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(kTime);
  }
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitLogTest::TearDown();
  }

  JsonTrackCallFactory factory_;
};

// The text given to FromString is the inside of a JSON object, without its outer braces. Empty
// text is accepted and stands for an object with no members.
TEST_F(TrackCallsTest, FromStringKeepsMemberTextAndRejectsBraces) {
  auto empty = factory_.FromString("", "count", TrackCallTag::None);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->IsValid());
  EXPECT_EQ(empty->SerializeData(), "");

  // Text with braces still yields a call object, but an invalid one. Callers therefore have to ask
  // IsValid, since a null test does not catch this case.
  auto braced = factory_.FromString("{\"a\":1}", "count", TrackCallTag::None);
  ASSERT_NE(braced, nullptr);
  EXPECT_FALSE(braced->IsValid());
  // A count of one also shows that the empty text above passed the check without logging.
  EXPECT_EQ(CountLogs("serializedData is valid"), 1u);

  auto members = factory_.FromString("\"a\":1", "count", TrackCallTag::HeartbeatStat);
  EXPECT_TRUE(members->IsValid());
  EXPECT_EQ(members->SerializeData(), "\"a\":1");
  EXPECT_EQ(members->TrackType(), "count");
  EXPECT_EQ(members->Tag(), TrackCallTag::HeartbeatStat);
  // Good text does not make up for a missing track type.
  EXPECT_FALSE(factory_.FromString("\"a\":1", "", TrackCallTag::None)->IsValid());
}

// Uuid and index are kept or dropped as a pair. With "u1" and -1 the good uuid is dropped too, and
// the call itself stays valid with its data untouched.
TEST_F(TrackCallsTest, BatchFieldsAreSetOnlyWhenBothCheckPass) {
  struct Case {
    const char* name;
    std::optional<std::string> uuid;
    std::int32_t index;
    bool kept;
  };
  const Case cases[] = {{"valid", "u1", 7, true},
                        {"negative index", "u1", -1, false},
                        {"empty uuid", "", 3, false},
                        {"absent uuid", std::nullopt, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto call = factory_.FromString("\"a\":1", "count", c.uuid, c.index, TrackCallTag::None);
    EXPECT_TRUE(call->IsValid());
    EXPECT_EQ(call->SerializeData(), "\"a\":1");
    EXPECT_EQ(call->BatchUuid(), c.kept ? c.uuid : std::nullopt);
    // A dropped index reads back as 0, which is also a legal index, so only the absent uuid tells
    // that no batch was set.
    EXPECT_EQ(call->BatchIndex(), c.kept ? c.index : 0);
  }
}

TEST_F(TrackCallsTest, EqualityIgnoresBatchFieldsAndTag) {
  auto a = std::dynamic_pointer_cast<JsonTrackCall>(
      factory_.FromString("\"a\":1", "count", "u1", 1, TrackCallTag::None));
  auto b = std::dynamic_pointer_cast<JsonTrackCall>(
      factory_.FromString("\"a\":1", "count", "u2", 5, TrackCallTag::HeartbeatStat));
  auto otherType =
      std::dynamic_pointer_cast<JsonTrackCall>(factory_.FromString("\"a\":1", "perf", TrackCallTag::None));
  // These two differ in uuid, index and tag but share text and type, so they must be equal and
  // hash alike.
  EXPECT_TRUE(*a == *b);
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  // The same text under another track type is a different call.
  EXPECT_FALSE(*a == *otherType);
  EXPECT_FALSE(a->Equals(nullptr));
}

TEST_F(TrackCallsTest, TaxonomyPrintsPresentLevelsAndWritesOnlyNonEmptyOnes) {
  EXPECT_EQ(Taxonomy(std::nullopt, std::nullopt, "c").ToString(), "Class = c");
  // Skipped levels leave neither a label nor a stray separator, even when they lie between two
  // present ones.
  EXPECT_EQ(Taxonomy("k", std::nullopt, std::nullopt, "f").ToString(), "Kingdom = k, Family = f");
  EXPECT_EQ(Taxonomy().ToString(), "");
  EXPECT_EQ(Taxonomy("a", "b"), Taxonomy("a", "b"));
  // The level a name sits on counts, so equal names on different levels are unequal.
  EXPECT_NE(Taxonomy("a"), Taxonomy(std::nullopt, "a"));
  EXPECT_EQ(Taxonomy("a", "b").GetHashCode(), Taxonomy("a", "b").GetHashCode());

  core::JsonFragment none;
  // A taxonomy with no levels and a null pointer both leave the fragment untouched, so callers
  // need not test for either first.
  TrackUtils::WriteTaxonomy(none, std::make_shared<Taxonomy>());
  TrackUtils::WriteTaxonomy(none, nullptr);
  EXPECT_EQ(none.ToString(), "");
  core::JsonFragment some;
  // The empty second level is left out just like an absent one, and the override variant prefixes
  // each key it writes.
  TrackUtils::WriteOverrideTaxonomy(some, std::make_shared<Taxonomy>("k", "", "c"));
  EXPECT_EQ(some.ToString(), "\"overrideKingdom\":\"k\",\"overrideClass\":\"c\"");
}

TEST_F(TrackCallsTest, CountCallWritesItsMembersInOrder) {
  // An absent value is still written, as null, while the other absent arguments leave no member at
  // all. The taxonomy levels follow the call's own members.
  auto call = factory_.CreateCountTrack("c", std::nullopt, std::make_shared<Taxonomy>("k"), std::nullopt,
                                        true, 0.5, std::nullopt, "app");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->TrackType(), "count");
  EXPECT_EQ(call->SerializeData(),
            "\"counter\":\"c\",\"clientDeviceTs\":1709640000,\"value\":null,\"sampleByUser\":true,"
            "\"sampleRate\":0.5,\"overrideAppId\":\"app\",\"kingdom\":\"k\"");
  // A device time passed in wins over the pinned clock: ten seconds after the epoch becomes 10.
  // The empty string argument is omitted like an absent one.
  auto valued = factory_.CreateCountTrack("c", 4, nullptr, "", std::nullopt, std::nullopt,
                                          core::MakeDateTime(1970, 1, 1, 0, 0, 10), std::nullopt);
  EXPECT_EQ(valued->SerializeData(), "\"counter\":\"c\",\"clientDeviceTs\":10,\"value\":4");
}

TEST_F(TrackCallsTest, CreateOperationsMapToTheirTrackTypes) {
  EXPECT_EQ(factory_.CreatePreinstallSendkeyTrack("k", std::nullopt, std::nullopt)->TrackType(),
            "preinstallSendkey");
  EXPECT_EQ(factory_.CreatePreInstallTrack(nullptr, std::nullopt)->TrackType(), "preInstall");
  // Vid and Pid values are written as quoted strings, whereas the Snid goes out as its bare
  // number, here 18.
  auto visit = factory_.CreateVisitTrack(true, nullptr, "ch", Vid(5), Snid::Varlo, std::nullopt, 3,
                                         std::nullopt, Pid(9));
  EXPECT_EQ(visit->TrackType(), "visit");
  EXPECT_EQ(
      visit->SerializeData(),
      "\"clientDeviceTs\":1709640000,\"channel\":\"ch\",\"isActive\":true,\"fromVid\":\"5\",\"fromSnid\":18,"
      "\"externalSendId\":3,\"fromPlayerId\":\"9\"");
  // The id list becomes a JSON array whose elements are quoted one by one.
  auto message =
      factory_.CreateMessageSendKeyTrack("sk", "st", std::vector<Vid>{Vid(1), Vid(2)}, std::nullopt);
  EXPECT_EQ(message->SerializeData(),
            "\"sendKey\":\"sk\",\"status\":\"st\",\"clientDeviceTs\":1709640000,\"toVidList\":[\"1\",\"2\"]");
}

TEST_F(TrackCallsTest, RejectedArgumentsGiveNoCallAndLogTheirCheck) {
  struct Case {
    const char* name;
    // Each case holds a function instead of a finished result, so that the call is made inside the
    // loop, after the log has been cleared.
    std::function<TrackCallPtr(JsonTrackCallFactory&)> create;
    const char* text;
  };
  // One more than the limit of 8. The lambda that uses it captures by reference, so the vector
  // must be declared before the table and outlive it.
  const std::vector<OptString> nine(9, OptString("s"));
  const Case cases[] = {
      {"empty counter",
       [](auto& f) {
         return f.CreateCountTrack("", 1, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt);
       },
       "!string.IsNullOrEmpty(counter)"},
      {"nine string values",
       [&](auto& f) {
         return f.CreateCountDetailTrack(nine, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
       },
       "stringValues length should not exceed 8 if set"},
      {"empty player ids and no vids",
       [](auto& f) {
         // An empty list counts as missing here, so it cannot stand in for the absent vids.
         return f.CreateAppFriendTrack(AppFriendAction::Add, nullptr, std::nullopt, std::nullopt,
                                       std::nullopt, std::vector<Pid>{});
       },
       "friendVidList and friendPlayerIds cannot both be null"},
      {"two empty lists",
       [](auto& f) {
         return f.CreateAppFriendTrack(AppFriendAction::Add, nullptr, std::vector<Vid>{}, std::nullopt,
                                       std::nullopt, std::vector<Pid>{});
       },
       "friendVidList and friendPlayerIds cannot both be null"},
      {"lists of different lengths",
       [](auto& f) {
         // One non-empty list is enough to get past the check for missing lists. The empty list is
         // then still compared by length, 1 against 0, and the call is refused.
         return f.CreateAppFriendTrack(AppFriendAction::Add, nullptr, std::vector<Vid>{Vid(1)}, std::nullopt,
                                       std::nullopt, std::vector<Pid>{});
       },
       "Length of friendVidList and friendPlayerIds arrays should be the same"},
      {"bad encrypt field",
       [](auto& f) {
         // The second entry differs from the accepted first one only in case, and one bad entry
         // rejects the whole array.
         return f.CreateEncryptAssociateTrack(std::vector<OptString>{"value", "Value"}, "k", "v", nullptr,
                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt);
       },
       "invalid encryptFields array"},
      {"long education",
       [](auto& f) {
         // The education text has 46 characters, one above the allowed 45.
         return f.CreateDemographicTrack(1, "a", "b", "c", Gender::Male, "e", "l", "t", std::nullopt,
                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, std::string(46, 'x'), std::nullopt);
       },
       "education == null || education.Length <= 45"},
      {"social without targets",
       [](auto& f) {
         return f.CreateSocialTrack("gift", std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt);
       },
       "targetVidList and targetPlayerIds cannot both be null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same message, so without clearing, the second of them would count 2.
    capture_->Clear();
    EXPECT_EQ(c.create(factory_), nullptr);
    EXPECT_EQ(CountLogs(c.text), 1u) << AllLogs();
  }
}

TEST_F(TrackCallsTest, EncryptFieldsAreComparedExactly) {
  // Entries must match a known field name exactly, and there must be at least one. An absent
  // array, an empty array and an array holding an absent entry all fail.
  EXPECT_TRUE(TrackUtils::VerifyEncryptAssociateFields(std::vector<OptString>{"value", "genus", "value4"}));
  EXPECT_FALSE(TrackUtils::VerifyEncryptAssociateFields(std::vector<OptString>{"value", "Value"}));
  EXPECT_FALSE(TrackUtils::VerifyEncryptAssociateFields(std::vector<OptString>{}));
  EXPECT_FALSE(TrackUtils::VerifyEncryptAssociateFields(std::nullopt));
  EXPECT_FALSE(TrackUtils::VerifyEncryptAssociateFields(std::vector<OptString>{std::nullopt}));
}

// Records the integer amounts that the floating-point default hands on.
class EconomyCapture : public JsonTrackCallFactory {
 public:
  using JsonTrackCallFactory::CreateEconomyTrack;
  // Overrides the integer overload, which the floating-point default ends up calling, and passes
  // the amounts on so that a real call is still built. The unnamed arguments are replaced by
  // absent values.
  TrackCallPtr CreateEconomyTrack(std::int32_t amount1, const OptString& currency1,
                                  const TaxonomyPtr& taxonomy, const OptString&, const OptString&,
                                  const OptString&, const OptString&, OptInt amount2, OptInt, OptInt,
                                  OptInt totalAmount, OptTime) override {
    // The expected vector in the test below relies on this order: first amount, second amount,
    // total.
    seen = {amount1, amount2, totalAmount};
    return JsonTrackCallFactory::CreateEconomyTrack(amount1, currency1, taxonomy, std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt, amount2, std::nullopt,
                                                    std::nullopt, totalAmount, std::nullopt);
  }
  std::vector<OptInt> seen;
};

TEST_F(TrackCallsTest, EconomyDefaultTruncatesTowardZeroAndKeepsAbsentAmounts) {
  struct Case {
    double in;
    std::int32_t out;
  };
  // Finite values beyond the range stop at the nearer end, so 3e10 gives the maximum and -3e10 the
  // minimum. Infinity follows another rule: both signs give the minimum.
  const Case cases[] = {{2.9, 2},
                        {-2.9, -2},
                        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::min()},
                        {-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::min()},
                        {3e10, std::numeric_limits<std::int32_t>::max()},
                        {-3e10, std::numeric_limits<std::int32_t>::min()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EconomyCapture capture;
    // The qualified name calls the base class default directly, bypassing any override of the
    // floating-point overload. The default's own call to the integer overload is still virtual and
    // so reaches the capture.
    auto call = capture.TrackCallFactoryBase::CreateEconomyTrack(
        c.in, "chips", nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1.5,
        std::nullopt, 7.9, std::nullopt);
    ASSERT_NE(call, nullptr);
    // The total 7.9 loses its fraction and becomes 7, while the absent second amount stays absent
    // instead of turning into 0. The 1.5 belongs to an argument that is not recorded.
    EXPECT_EQ(capture.seen, (std::vector<OptInt>{c.out, std::nullopt, 7}));
  }
}

TEST_F(TrackCallsTest, JsonFactoryWidensIntegerEconomyAmounts) {
  // Integer arguments select the integer overload. The amounts must still print as 3 and 2, with
  // no decimal point, after being widened.
  auto call =
      factory_.CreateEconomyTrack(3, "chips", nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  2, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(call->TrackType(), "economy");
  EXPECT_EQ(call->SerializeData(),
            "\"amount1\":3,\"currency1\":\"chips\",\"clientDeviceTs\":1709640000,\"amount2\":2");
}

TEST_F(TrackCallsTest, AppLoadIdParityMarksItsMaker) {
  // A single id could have the right parity by chance, so the check is repeated: client ids must
  // be odd and server ids even.
  for (int i = 0; i < 200; ++i) {
    const auto client = TrackUtils::GenerateAppLoadId(false);
    const auto server = TrackUtils::GenerateAppLoadId(true);
    // Masking the low bit also works for negative ids, where a remainder by 2 would give -1 for
    // odd values.
    ASSERT_EQ(client & 1, 1);
    ASSERT_EQ(server & 1, 0);
    // The smallest 64-bit value is even, so the parity check alone would let it through. It has no
    // positive counterpart in the type.
    ASSERT_NE(server, std::numeric_limits<std::int64_t>::min());
  }
}

}  // namespace
}  // namespace kavrik::kit::track

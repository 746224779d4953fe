/*
 * Pins down the ad event arguments, the event base class and the JSON records for impressions and
 * revenue, without any ad SDK behind them. The event tests subscribe to a small concrete ad and
 * raise its events directly. The record tests feed in JSON text and check which fields are filled,
 * which stay empty and what text is written back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/ad_base.h"
#include "ads/ad_event_args.h"
#include "ads/ad_impression.h"

namespace kavrik::ads {
namespace {

// An empty surface name must read back as no name at all, so listeners have one case to test and
// not two.
TEST(AdEventArgsTest, SurfaceNamesAndDefaults) {
  EXPECT_EQ(InterstitialAdEventArgs("").SurfaceName(), std::nullopt);
  EXPECT_EQ(InterstitialAdEventArgs(std::nullopt, "boot").SurfaceName(), std::nullopt);
  EXPECT_EQ(InterstitialAdEventArgs("lobby", "boot").Stage(), "boot");

  const RewardedAdEventArgs rewarded("shop");
  EXPECT_EQ(rewarded.SurfaceName(), "shop");
  EXPECT_FALSE(rewarded.DidReceiveCredit());
  EXPECT_EQ(rewarded.ImpressionId(), std::nullopt);

  const RewardedAdEventArgs dismissed("", true, "imp-1");
  EXPECT_EQ(dismissed.SurfaceName(), std::nullopt);
  EXPECT_TRUE(dismissed.DidReceiveCredit());
  EXPECT_EQ(dismissed.ImpressionId(), "imp-1");
}

// A minimal concrete ad that makes the base class's Dispose and leak check callable from the
// tests.
class CountingAd final : public AdEventBase {
 public:
  int disposeCalls = 0;
  using AdEventBase::Dispose;
  using AdEventBase::EndOfLifeWarningDue;

 protected:
  // The weights tell the two paths apart in one number: a disposing call adds 1 and a
  // non-disposing one adds 100, so a total of 1 means one disposing call and none of the other
  // kind.
  void Dispose(bool disposing) override { disposeCalls += disposing ? 1 : 100; }
};

TEST(AdEventBaseTest, RaisesWithSenderAndStage) {
  CountingAd ad;
  const AdEventBase* sender = nullptr;
  // Starts with a value the event never sends, so a listener that did not run cannot be mistaken
  // for one that received no stage.
  std::optional<std::string> stage = "unset";
  int clicks = 0;
  ad.AdClicked().Subscribe([&](AdEventBase& from, const EventArgs&) {
    sender = &from;
    ++clicks;
  });
  ad.AdFailedMemoryThreshold().Subscribe(
      [&](AdEventBase&, const AdEventArgs& args) { stage = args.Stage(); });

  ad.OnAdClicked();
  ad.OnAdDisplayed();  // no listener: nothing happens
  ad.OnAdFailedMemoryThreshold("precache");

  EXPECT_EQ(sender, &ad);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stage, "precache");
}

TEST(AdEventBaseTest, DisposeRunsDisposingAndEndsTheLeakWarning) {
  CountingAd ad;
  EXPECT_TRUE(ad.EndOfLifeWarningDue());
  ad.Dispose();
  EXPECT_EQ(ad.disposeCalls, 1);
  EXPECT_FALSE(ad.EndOfLifeWarningDue());
}

// Unset fields are written as null and not left out, and the key order is part of the expected
// text.
TEST(AdImpressionDetailsTest, ToStringWritesAllTenKeysInOrder) {
  AdImpressionDetails details;
  details.impressionId = "imp-1";
  EXPECT_EQ(
      details.ToString(),
      R"({"impressionId":"imp-1","slotName":null,"slotType":null,"creativeType":null,"lineItemId":null,)"
      R"("creativeId":null,"providerId":null,"network":null,"attemptDate":null,"adGroupId":null})");
}

// A missing text and a JSON array give no record. Inside an object, an unknown key such as extra
// is skipped, and adGroupId 7 is dropped because it is a number, while the other fields are still
// read.
TEST(AdImpressionDetailsTest, CreateFromJson) {
  EXPECT_FALSE(AdImpressionDetails::CreateFromJSON(std::nullopt));
  EXPECT_FALSE(AdImpressionDetails::CreateFromJSON("[1]"));
  const auto details = AdImpressionDetails::CreateFromJSON(
      R"({"slotType":"banner","network":"gam","extra":"x","adGroupId":7})");
  ASSERT_TRUE(details);
  EXPECT_EQ(details->slotType, "banner");
  EXPECT_EQ(details->network, "gam");
  EXPECT_EQ(details->impressionId, std::nullopt);
  EXPECT_EQ(details->adGroupId, std::nullopt);  // not a text
}

TEST(AdImpressionDataTest, ReadsTheEmbeddedRecords) {
  // Both parts are strings that themselves hold JSON, so the reader parses twice: first the outer
  // object, then the text of each part.
  const AdImpressionData data(R"({"impressionDetails":"{\"impressionId\":\"i9\",\"slotType\":\"1\"}",)"
                              R"("revenueDetails":"{\"revenue\":0.25,\"currencyType\":\"EUR\"}"})");
  ASSERT_TRUE(data.GetAdImpressionDetails());
  EXPECT_EQ(data.GetAdImpressionDetails()->impressionId, "i9");
  ASSERT_TRUE(data.GetAdRevenueDetails());
  EXPECT_DOUBLE_EQ(data.GetAdRevenueDetails()->revenue, 0.25);
  EXPECT_EQ(data.GetAdRevenueDetails()->currencyType, "EUR");
}

// The two parts stand or fall together. In the first case the revenue text is valid, yet it is not
// offered because the impression details are null.
TEST(AdImpressionDataTest, IncompleteReportsHaveNeitherPart) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"details null", R"({"impressionDetails":null,"revenueDetails":"{\"revenue\":1}"})"},
      {"revenue missing", R"({"impressionDetails":"{\"impressionId\":\"a\"}"})"},
      {"not an object", R"(["impressionDetails","revenueDetails"])"},
      {"not json", "impression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AdImpressionData data(c.text);
    EXPECT_FALSE(data.GetAdImpressionDetails());
    EXPECT_FALSE(data.GetAdRevenueDetails());
  }
}

TEST(AdRevenueDetailsTest, RoundTripsInMemberOrder) {
  // The input has the currency first and the output has the revenue first, which shows that the
  // order comes from the record and not from the text read.
  const auto details = AdRevenueDetails::CreateFromJson(R"({"currencyType":"USD","revenue":0.5})");
  ASSERT_TRUE(details);
  EXPECT_EQ(details->ToString(), R"({"revenue":0.5,"currencyType":"USD"})");
  EXPECT_FALSE(AdRevenueDetails::CreateFromJson(std::nullopt));
  // An empty object still makes a record, with revenue 0.0 and no currency, whereas no text makes
  // none.
  const auto empty = AdRevenueDetails::CreateFromJson("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->revenue, 0.0);
  EXPECT_EQ(empty->currencyType, std::nullopt);
}

}  // namespace
}  // namespace kavrik::ads

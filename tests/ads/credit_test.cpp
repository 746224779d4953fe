/*
 * Drives rewarded credits through their life by sending the callbacks a native SDK would send and
 * watching listeners, stored credits and log lines. An available credit is announced to
 * subscribers but is stored only once Validate() is called. A success or failure callback is then
 * matched to the stored credit by its impression ID and runs the callbacks given to Validate().
 * Success keeps the credit stored, while failure removes it. Malformed or unmatched payloads must
 * end in a log line and leave the recorded results alone.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/credit.h"
#include "ads_test_fixture.h"

namespace kavrik::ads {
namespace {

using platform::HeadlessAdsSdk;
using platform::JavaValue;

class CreditTest : public AdsTest {
 protected:
  // The base SetUp has to come first: it resets and initializes NativeInterface, and the receiver
  // is created on top of that.
  void SetUp() override {
    AdsTest::SetUp();
    NativeInterface::CreateNativeMessageReceiver();
  }

  // Validates a credit for `impressionId`, recording what its callbacks receive.
  std::shared_ptr<Credit> Validating(const std::string& impressionId) {
    // The ID is spliced in unescaped, so "i2" gives {"impressionId":"i2","slotName":"reward"}; an
    // ID containing a quote or backslash would break the JSON.
    auto credit = Credit::CreateFromJSON(R"({"impressionId":")" + impressionId + R"(","slotName":"reward"})");
    // Both callbacks capture this and write to the fixture's vectors, so they may run only while
    // the fixture is alive.
    credit->Validate([this](const std::optional<Reward>& reward) { rewards_.push_back(reward); },
                     [this](const Text& code, const Text& message) {
                       // Code and message are joined by a slash, as in "40964/claimed". A missing
                       // part becomes empty text, so two missing parts would give "/".
                       failures_.push_back(code.value_or("") + "/" + message.value_or(""));
                     });
    return credit;
  }

  // A nullopt entry means the success callback ran without a reward; an empty vector means it did
  // not run at all.
  std::vector<std::optional<Reward>> rewards_;
  std::vector<std::string> failures_;
};

TEST_F(CreditTest, AvailableCreditsReachTheListeners) {
  std::shared_ptr<Credit> announced;
  // Nobody has subscribed yet, so the credit parses but the event has no receiver, which is
  // logged.
  HeadlessAdsSdk::SendCallback("OnCreditAvailable", R"({"impressionId":"i1"})");
  EXPECT_TRUE(
      Logged("VADE: method=RaiseEventForNativeMessage, msg=msgType=CreditAvailable impressionId=i1 "
             "Credit.CreditAvailable is null"));

  Credit::CreditAvailable().Subscribe([&](const std::shared_ptr<Credit>& credit) { announced = credit; });
  // The unknown key "other" must not stop the rest of the credit from being read.
  HeadlessAdsSdk::SendCallback(
      "OnCreditAvailable",
      R"({"impressionId":"i1","providerPayload":"p","providerPayloadSignature":"ps","rewardClaim":"c",)"
      R"("rewardClaimSignature":"cs","slotName":"reward","surfaceName":"shop","other":1})");
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->RewardClaimSignature, "cs");
  EXPECT_EQ(announced->SurfaceName, "shop");
  EXPECT_TRUE(Logged("VADE: method=RaiseEventForNativeMessage, msg=msgType=CreditAvailable impressionId=i1"));
  EXPECT_EQ(Credit::RetrieveCredit("i1"), nullptr);  // not stored until validated

  // Clearing the pointer first lets the next check tell a new announcement from the earlier one.
  announced.reset();
  HeadlessAdsSdk::SendCallback("OnCreditAvailable", "not json");
  EXPECT_FALSE(announced);
  EXPECT_TRUE(
      Logged("VADE: method=RaiseEventForNativeMessage msg=Failed to parse credit, ex=the credit is not a "
             "JSON object: not json"));
  // Type 1 is not one this entry point handles, so it ends in the unknown-type line without
  // raising the event.
  Credit::RaiseEventForNativeMessage("{}", 1);
  EXPECT_TRUE(Logged("VADE: method=RaiseEventForNativeMessage message=Unknown Type"));
}

TEST_F(CreditTest, ValidateWithoutImpressionIdDoesNothing) {
  const struct {
    const char* name;
    const char* json;
  } cases[] = {{"missing", "{}"}, {"empty", R"({"impressionId":""})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto credit = Credit::CreateFromJSON(c.json);
    credit->Validate([this](const std::optional<Reward>& reward) { rewards_.push_back(reward); },
                     [this](const Text&, const Text&) { failures_.push_back("x"); });
    EXPECT_TRUE(Logged("VADE: method=Validate msg=impressionId is null or empty"));
  }
  // A credit without a usable ID stops inside Validate(): the SDK is not called and neither
  // callback runs.
  EXPECT_TRUE(Sdk().CallsOf("validateCredit").empty());
  EXPECT_TRUE(rewards_.empty());
  EXPECT_TRUE(failures_.empty());
}

TEST_F(CreditTest, SuccessCallsTheCallbacksOnce) {
  const auto credit = Validating("i2");
  // The impression ID is the second argument here, but the first one of notifyCreditProcessed
  // below.
  EXPECT_EQ(Sdk().CallsOf("validateCredit").at(0).args[1], JavaValue(std::string("i2")));
  const std::string success =
      R"({"impressionId":"i2","reward":{"type":"coins","value":"50","validity":"v","validitySignature":"s"}})";
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", success);
  // The first success uses up the callback, so this repeat finds none, logs that and leaves
  // rewards_ at one entry. The credit itself stays stored, which is why NotifyGranted() can still
  // follow.
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", success);
  ASSERT_EQ(rewards_.size(), 1u);
  ASSERT_TRUE(rewards_[0]);
  EXPECT_EQ(rewards_[0]->value, "50");
  EXPECT_EQ(rewards_[0]->validitySignature, "s");
  EXPECT_TRUE(
      Logged("VADE: method=RaiseEventWithParameterForNativeMessage msg=Invoking credit.ValidationSuccess "
             "with impressionId(i2)"));
  EXPECT_TRUE(
      Logged("VADE: method=RaiseEventWithParameterForNativeMessage msg=Credit or "
             "Credit.ValidationSuccess is null with ImpressionId=i2"));
  EXPECT_EQ(Credit::RetrieveCredit("i2"), credit);  // still stored

  credit->NotifyGranted();
  EXPECT_EQ(Sdk().CallsOf("notifyCreditProcessed").at(0).args[0], JavaValue(std::string("i2")));
  EXPECT_TRUE(Logged("VADE: method=NotifyGranted msg=impressionId=i2"));
}

TEST_F(CreditTest, SuccessWithoutRewardPassesNone) {
  Validating("i3");
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", R"({"impressionId":"i3"})");
  ASSERT_EQ(rewards_.size(), 1u);
  EXPECT_FALSE(rewards_[0]);
  // Without an impression ID the result cannot be matched to a credit, and text that is not JSON
  // has none to offer, so the count stays at the one reward call from above.
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", R"({"reward":{}})");
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", "garbage");
  EXPECT_EQ(rewards_.size(), 1u);
  EXPECT_TRUE(Logged("VADE: method=RaiseEventWithParameterForNativeMessage msg=impressionId is null"));
}

TEST_F(CreditTest, FailureRemovesTheCredit) {
  Validating("i4");
  HeadlessAdsSdk::SendCallback("OnValidationFailure",
                               R"({"impressionId":"i4","errorCode":"40964","errorMsg":"claimed"})");
  EXPECT_EQ(failures_, (std::vector<std::string>{"40964/claimed"}));
  EXPECT_EQ(Credit::RetrieveCredit("i4"), nullptr);
  EXPECT_TRUE(
      LoggedAs("VADE: method=RaiseEventWithParameterForNativeMessage msg=credit validation fails, "
               "impressionId=i4, errorCode=40964 errorMessage=claimed",
               platform::LogType::Error));

  // The failure has removed the credit, so a late success for the same ID finds nothing to call
  // and is merely logged.
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", R"({"impressionId":"i4","reward":{}})");
  EXPECT_TRUE(rewards_.empty());
  EXPECT_TRUE(
      Logged("VADE: method=RaiseEventWithParameterForNativeMessage msg=Credit or "
             "Credit.ValidationSuccess is null with ImpressionId=i4"));
  // A second failure for the removed credit is logged as an error, but its callback does not run
  // again, so failures_ keeps its single entry.
  HeadlessAdsSdk::SendCallback("OnValidationFailure", R"({"impressionId":"i4"})");
  EXPECT_TRUE(
      LoggedAs("VADE: method=RaiseEventWithParameterForNativeMessage msg=CreditValidationFailure: credit is "
               "null, impressionId=i4",
               platform::LogType::Error));
  EXPECT_EQ(failures_.size(), 1u);
}

TEST_F(CreditTest, UnreadableFailuresAreLoggedAsErrors) {
  // The expected lines quote the raw payload back, once for text that cannot be parsed and once
  // for a readable object whose impression ID is empty.
  const struct {
    const char* text;
    const char* log;
  } cases[] = {
      {"nope", "VADE: method=RaiseEventWithParameterForNativeMessage msg=Failed to parse RewardError(nope)"},
      {R"({"impressionId":""})",
       R"(VADE: method=RaiseEventWithParameterForNativeMessage msg=RewardError.impressionId is empty, RewardError=({"impressionId":""}))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Type 2 selects the failure path, which parses the text as a RewardError; type 0 below
    // matches no path and logs the payload as unknown.
    Credit::RaiseEventWithParameterForNativeMessage(c.text, 2);
    EXPECT_TRUE(LoggedAs(c.log, platform::LogType::Error));
  }
  Credit::RaiseEventWithParameterForNativeMessage("x", 0);
  EXPECT_TRUE(Logged("VADE: method=RaiseEventWithParameterForNativeMessage msg=payload=x type=Unknown"));
}

// Runs without the fixture, so it resets the stored credits itself before and after. The
// comparison is by pointer: both credits carry the ID "same", and the later object must be the one
// retrieved. Replacing still returns true, while a credit without an ID is refused.
TEST(CreditRegistryTest, AddCreditReplacesByImpressionId) {
  Credit::ResetForTests();
  const auto first = Credit::CreateFromJSON(R"({"impressionId":"same"})");
  const auto second = Credit::CreateFromJSON(R"({"impressionId":"same"})");
  EXPECT_TRUE(Credit::AddCredit(first));
  EXPECT_TRUE(Credit::AddCredit(second));
  EXPECT_EQ(Credit::RetrieveCredit("same"), second);
  EXPECT_FALSE(Credit::AddCredit(Credit::CreateFromJSON("{}")));
  Credit::ResetForTests();
}

}  // namespace
}  // namespace kavrik::ads

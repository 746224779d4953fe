/*
 * Exercises the static and per-instance parts of the ads runner: starting the SDK, forwarding
 * switches, and turning native messages into events. Message tests subscribe to an event, pass a
 * text and a type number to RaiseEventForNativeMessage, and check what the listener received. The
 * impression report test also follows the revenue into the key-value store. SDK calls are checked
 * through the headless SDK's recorded arguments.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/contexts.h"
#include "ads/native/ads_runner.h"
#include "ads_test_fixture.h"
#include "core/json/json.h"

namespace kavrik::ads {
namespace {

using platform::HeadlessAdsSdk;
using platform::JavaValue;

class AdsRunnerTest : public AdsTest {};

TEST_F(AdsRunnerTest, StartWithoutContextSendsThePluginVersionOnAFreshOne) {
  AdsRunner runner;
  const AdClientConfigOptions options;
  // Passing no context makes the runner create one; the parameter text 11.0.2 is the runner's own
  // and not the 1.2.3 passed here.
  runner.Start(nullptr, "app-1", 3, options, "1.2.3");

  const auto parameters = Sdk().CallsOf("addCustomTargetingParameterToUserContext");
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].args[1], JavaValue(std::string("client.mirelVersion")));
  EXPECT_EQ(parameters[0].args[2], JavaValue(std::string("11.0.2")));
  const auto starts = Sdk().CallsOf("start");
  ASSERT_EQ(starts.size(), 1u);
  // The context handed to start is the fresh one whose user context got the parameter.
  const auto context = ObjectAt(starts[0], 1);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->ClassName(), "VadeContext");
  EXPECT_TRUE(NativeInterface::CreatedMessageReceiver());
  EXPECT_TRUE(Logged("VADE SDK version: " + std::string(HeadlessAdsSdk::kVersion)));
  EXPECT_TRUE(runner.Started());
}

// Enum values cross to Java as their names, so renaming an enumerator such as helium changes what
// the SDK receives. The threshold goes over as a 64-bit integer, and a negative one is passed on
// as it is.
TEST_F(AdsRunnerTest, SwitchesAreForwardedByName) {
  AdsRunner runner;
  runner.SetEnvironment(VAPEnvironment::staging);
  runner.SetDefaultMediator(Mediator::helium);
  runner.Pause();
  EXPECT_TRUE(runner.Paused());
  runner.Resume();
  EXPECT_FALSE(runner.Paused());
  AdsRunner::SetMemoryThreshold(-9);
  AdsRunner::SetMemoryThresholdEnabled(true);
  EXPECT_EQ(AdsRunner::MemoryThreshold(), -9);
  EXPECT_TRUE(AdsRunner::MemoryThresholdEnabled());
  EXPECT_EQ(Sdk().CallsOf("setEnvironment").at(0).args[0], JavaValue(std::string("staging")));
  EXPECT_EQ(Sdk().CallsOf("setDefaultMediator").at(0).args[0], JavaValue(std::string("helium")));
  EXPECT_EQ(Sdk().CallsOf("setMemoryThresholdValue").at(0).args[0], JavaValue(std::int64_t{-9}));
  EXPECT_EQ(Sdk().CallsOf("enableMemoryThreshold").at(0).args[0], JavaValue(true));
}

TEST_F(AdsRunnerTest, UnboundHelperAnswersFalseAndNone) {
  Sdk().SetHelperClassAvailable(false);
  // The reset follows the change of availability so that a helper bound earlier cannot answer the
  // calls below.
  NativeInterface::ResetForTests();
  AdsRunner runner;
  runner.Pause();
  EXPECT_FALSE(runner.Started());
  EXPECT_EQ(runner.Version(), std::nullopt);
  EXPECT_TRUE(Sdk().CallsOf("pause").empty());
}

// The text is split at its first colon: "gam:a:b" gives gam and the message "a:b". Names are
// matched with case, so "Helium" is reported as unknown but its message still arrives.
TEST_F(AdsRunnerTest, SessionMessagesNameTheNetworkExactly) {
  std::vector<std::pair<SDK, std::string>> seen;
  AdsRunner::SessionStartSuccess().Subscribe(
      [&](SDK sdk, const std::string& message) { seen.emplace_back(sdk, message); });
  const struct {
    const char* text;
    SDK sdk;
    const char* message;
  } cases[] = {{"helium:ok", SDK::helium, "ok"},
               {"Helium:ok", SDK::unknown, "ok"},
               {"gam:a:b", SDK::gam, "a:b"},
               {"max:", SDK::unknown, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    seen.clear();
    AdsRunner::RaiseEventForNativeMessage(c.text, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, c.sdk);
    EXPECT_EQ(seen[0].second, c.message);
  }
  seen.clear();
  // With no colon there is nothing to split, so no event is raised and one error is logged. The
  // count of 1 also shows that the cases above logged none.
  AdsRunner::RaiseEventForNativeMessage("helium", 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ErrorCount(), 1u);
}

TEST_F(AdsRunnerTest, ImpressionAndTrackCallFields) {
  std::vector<std::string> impression;
  std::vector<std::string> track;
  AdsRunner::DidTrackImpression().Subscribe([&](const std::string& json, const std::string& source) {
    impression = {json, source};
  });
  AdsRunner::MakeTrackCall().Subscribe([&](const std::string& a, const std::string& b, const std::string& c,
                                           const std::string& d, const std::string& e, const std::string& f,
                                           const std::string& g,
                                           const std::string& h) { track = {a, b, c, d, e, f, g, h}; });
  std::string idfa;
  AdsRunner::RequestIDFATrackingAuthorizationCompletion().Subscribe(
      [&](const std::string& text) { idfa = text; });

  // The source comes before the first colon and the JSON after it, so colons inside the JSON
  // survive. The listener gets them in the opposite order, JSON first.
  AdsRunner::RaiseEventForNativeMessage(R"(gam:{"a":"b:c"})", 4);
  EXPECT_EQ(impression, (std::vector<std::string>{R"({"a":"b:c"})", "gam"}));
  // Eight fields are cut at the first seven colons and the last one keeps the rest, here "m:x:y".
  // The authorization message, by contrast, is handed over whole.
  AdsRunner::RaiseEventForNativeMessage("ads:k:p:c:f:g:1:m:x:y", 6);
  EXPECT_EQ(track, (std::vector<std::string>{"ads", "k", "p", "c", "f", "g", "1", "m:x:y"}));
  AdsRunner::RaiseEventForNativeMessage("authorized:3", 3);
  EXPECT_EQ(idfa, "authorized:3");
  // Emptied first, so that it stays empty only if the three-field text below raises no event.
  track.clear();
  AdsRunner::RaiseEventForNativeMessage("ads:k:p", 6);
  EXPECT_TRUE(track.empty());
  AdsRunner::RaiseEventForNativeMessage("whatever", 42);  // unknown type: ignored
}

// Builds a complete report in the nested form: both parts are serialized to text first and then
// placed as strings in the outer object, which is serialized again.
std::string Report(const std::string& id, const std::string& slotType) {
  core::JsonObject details{{"impressionId", id}, {"slotType", slotType}};
  core::JsonObject revenue{{"revenue", 0.5}, {"currencyType", "USD"}};
  core::JsonObject report{{"impressionDetails", core::Json::Serialize(core::JsonValue(details))},
                          {"revenueDetails", core::Json::Serialize(core::JsonValue(revenue))}};
  return core::Json::Serialize(core::JsonValue(report));
}

// The slot type picks the store key: "BANNER" in any tested case and "1" go to the banner key, "2"
// and "interstitial" to the full-screen key. The stored object has the impression id as its key
// and the revenue JSON, as text, for its value.
TEST_F(AdsRunnerTest, ImpressionReportsStoreTheLatestRevenueByKind) {
  auto& store = platform::KeyValueStore::Instance();
  AdsRunner::RaiseEventForNativeMessage(Report("i0", "banner"), 5);
  EXPECT_FALSE(store.HasKey("bannerRevenueData"));  // no listener: nothing parsed or stored

  std::vector<std::string> reported;
  AdsRunner::DidTrackImpressionData().Subscribe([&](const AdImpressionData& data) {
    // The details are dereferenced without a test because Report fills in both parts.
    reported.push_back(data.GetAdImpressionDetails()->impressionId.value_or(""));
  });
  const struct {
    const char* slotType;
    const char* key;
  } cases[] = {{"BANNER", "bannerRevenueData"},
               {"1", "bannerRevenueData"},
               {"2", "fullScreenRevenueData"},
               {"interstitial", "fullScreenRevenueData"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slotType);
    // Two cases share each key, so the store is emptied to keep one case's value from passing for
    // the next one's.
    store.DeleteAll();
    AdsRunner::RaiseEventForNativeMessage(Report(std::string("id-") + c.slotType, c.slotType), 5);
    EXPECT_EQ(store.FindString(c.key),
              "{\"id-" + std::string(c.slotType) + R"(":"{\"revenue\":0.5,\"currencyType\":\"USD\"}"})");
  }
  // Four and not five, as report i0 came before the subscription and is not delivered later.
  EXPECT_EQ(reported.size(), 4u);
}

// A warning given while logging is off is dropped and not held back, so "first" does not appear
// after logging is enabled.
TEST_F(AdsRunnerTest, LoggerWarnsOnlyWhenEnabled) {
  Logger::LogWarning("first");
  Logger::SetEnabled(true);
  Logger::LogWarning("second");
  Logger::SetMemoryLogEnabled(true);
  EXPECT_FALSE(Logged("first"));
  EXPECT_TRUE(LoggedAs("second", platform::LogType::Warning));
  EXPECT_EQ(Sdk().CallsOf("enableLog").at(0).args[0], JavaValue(true));
  EXPECT_EQ(Sdk().CallsOf("enableMemoryLog").at(0).args[0], JavaValue(true));
}

}  // namespace
}  // namespace kavrik::ads

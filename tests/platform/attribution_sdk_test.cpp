// The headless attribution SDK: every measurement call recorded in order with its arguments,
// nothing sent, and the deep-link event raised to its subscribers as the SDK would.
#include <gtest/gtest.h>

#include <any>

#include "platform/attribution/attribution_sdk.h"

namespace kavrik::platform {
namespace {

// The log holds what was called, not what took effect: the first startSDK is recorded although it
// leaves Started false. Arguments are logged as text, so an absent value becomes "null", false
// becomes "False" and a pair becomes "key=value".
TEST(RecordingAttributionSdk, RecordsTheMeasurementCallsInOrder) {
  RecordingAttributionSdk sdk;
  sdk.SetCustomerUserId(std::nullopt);
  sdk.SetAdditionalData(AttributionCustomData{{"vid", std::nullopt}, {"game_id", "5011"}});
  sdk.SetIsDebug(false);
  EXPECT_FALSE(sdk.Started());
  sdk.StartSdk();
  EXPECT_FALSE(sdk.Started());  // not before initSDK
  // The null third argument leaves no trace in the log, where initSDK has just the two strings.
  sdk.InitSdk("key", "", nullptr);
  sdk.StartSdk();
  sdk.SendEvent("af_dau", AttributionParameters{{"client_device_ts", "1"}});
  // Reading the id is itself a recorded call, so moving this line would change the expected order
  // below.
  EXPECT_EQ(sdk.GetAppsFlyerId(), RecordingAttributionSdk::kAppsFlyerId);
  sdk.UpdateServerUninstallToken("token");

  const std::vector<RecordingAttributionSdk::Call> expected = {
      {"setCustomerUserId", {"null"}},
      {"setAdditionalData", {"vid=null", "game_id=5011"}},
      {"setIsDebug", {"False"}},
      {"startSDK", {}},
      {"initSDK", {"key", ""}},
      {"startSDK", {}},
      {"sendEvent", {"af_dau", "client_device_ts=1"}},
      {"getAppsFlyerId", {}},
      {"updateServerUninstallToken", {"token"}},
  };
  EXPECT_EQ(sdk.Calls(), expected);
  EXPECT_TRUE(sdk.Initialized());
  EXPECT_TRUE(sdk.Started());
  ASSERT_EQ(sdk.Events().size(), 1u);
  // The additional data keeps the order it was given in, so index 1 is "game_id".
  EXPECT_EQ(sdk.AdditionalData()->at(1).second, std::optional<std::string>("5011"));
}

TEST(RecordingAttributionSdk, RaisesTheDeepLinkEventToItsSubscribers) {
  RecordingAttributionSdk sdk;
  std::vector<DeepLinkEventArgs> received;
  // The payload arrives as std::any, and the cast throws unless it holds exactly
  // DeepLinkEventArgs. The sender is the address of the SDK object.
  const auto token = sdk.OnDeepLinkReceived().Subscribe([&](const void* sender, const std::any& args) {
    EXPECT_EQ(sender, &sdk);
    received.push_back(std::any_cast<DeepLinkEventArgs>(args));
  });
  sdk.RaiseDeepLink({DeepLinkStatus::FOUND, false, AttributionData{{"deep_link_value", "freespin"}}});
  // The token ends this one subscription, so the NOT_FOUND event raised next is not received and
  // the count stays at 1.
  sdk.OnDeepLinkReceived().Unsubscribe(token);
  sdk.RaiseDeepLink({DeepLinkStatus::NOT_FOUND, false, std::nullopt});
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].status, DeepLinkStatus::FOUND);
  EXPECT_EQ(received[0].deepLink->at("deep_link_value"), std::optional<std::string>("freespin"));
  // Subscribing and raising are not measurement calls, so the log stays empty.
  EXPECT_TRUE(sdk.Calls().empty());
}

}  // namespace
}  // namespace kavrik::platform

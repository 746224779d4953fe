// The AppsFlyer strategy over the headless attribution SDK: the waiting queue and its bound, the
// start's calls and custom data, name and key mapping, purchase fields, the device-tracking
// event, the partner toggle, the deep-link event, the developer key kept out of the log, disposal.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/logging/secret_masker.h"
#include "kit/metrics/acquisition/apps_flyer_strategy.h"
#include "platform/engine/scene_object.h"
#include "tests/kit/acquisition_test_support.h"

namespace kavrik::kit::acquisition::testing {
namespace {

// Two wrappers serve two kinds of test. MockAppsFlyerWrapper records event names, customer id and
// custom data, for tests about queueing and switching; AppsFlyerWrapper passes calls on to the
// recording sdk_, for tests about what the SDK receives. Before StartTrackingSession events wait
// in the strategy, and afterwards they go out at once, so most tests start the session first.
class AppsFlyerStrategyTest : public AcquisitionTest {
 protected:
  // The bound limits how many events may wait before the start; the default of 500 keeps it out of
  // the way of tests that are about something else.
  std::shared_ptr<AppsFlyerTrackerStrategy> Make(std::shared_ptr<AppsFlyerWrapperBase> wrapper,
                                                 int bound = 500) {
    return std::make_shared<AppsFlyerTrackerStrategy>(facade_, Settings(bound), std::move(wrapper));
  }
  // Sends an event with no currency, zero revenue and no transaction, so names and parameters can
  // be tested apart from the purchase fields.
  static bool Track(AppsFlyerTrackerStrategy& strategy, const std::string& name,
                    const OptParameters& parameters = {}) {
    return strategy.TrackEvent(name, std::nullopt, 0, std::nullopt, parameters);
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& event : sdk_->Events()) names.push_back(event.name);
    return names;
  }
  static std::optional<std::string> Value(const AttributionParameters& values, const std::string& key) {
    for (const auto& [k, v] : values) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
};

TEST_F(AppsFlyerStrategyTest, EventsWaitWithinTheBoundThenGoOutInOrderAfterTheDau) {
  auto wrapper = std::make_shared<MockAppsFlyerWrapper>();
  // With a bound of 2, three events are taken and the fourth is refused: the queue ends up holding
  // three.
  auto strategy = Make(wrapper, 2);
  EXPECT_TRUE(Track(*strategy, "Login"));
  EXPECT_TRUE(Track(*strategy, "FTUEComplete"));
  EXPECT_TRUE(Track(*strategy, "level_reach_3"));
  EXPECT_FALSE(Track(*strategy, "Registration"));
  // The message carries the partner's name and not "Registration", so names are already mapped
  // when an event is refused.
  EXPECT_EQ(
      CountLogs("Failed to queue up event af_complete_registration because we hit the max number of events"),
      1u);
  EXPECT_EQ(strategy->QueuedEvents(), 3u);

  ASSERT_TRUE(strategy->StartTrackingSession());
  EXPECT_TRUE(wrapper->TestAppsFlyerAwake);
  EXPECT_TRUE(wrapper->TestAppsFlyerStarted);
  EXPECT_EQ(wrapper->TestAppsFlyerSettings, strategy->Settings());
  EXPECT_EQ(wrapper->AppsFlyerCUID, std::optional<std::string>("30000000000"));
  // The waiting events leave first, in the order they were tracked; af_dau and the device-tracking
  // event follow them.
  EXPECT_EQ(wrapper->AppsFlyerEvents,
            (std::vector<std::string>{"af_login", "af_ftue_complete", "level_reach_3", "af_dau",
                                      "appsflyer_device_tracking"}));
  // The queue is emptied by the start, so nothing is left to be sent twice.
  EXPECT_EQ(strategy->QueuedEvents(), 0u);
}

TEST_F(AppsFlyerStrategyTest, StartHandsTheSdkTheKeyCustomerIdAndCustomDataInOrder) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  const auto names = sdk_->CallNames();
  // Compares the first six calls and leaves the later ones open. The customer id and the custom
  // data have to be set before initSDK and startSDK; the custom data is then set again after the
  // start.
  const std::vector<std::string> start(names.begin(), names.begin() + 6);
  EXPECT_EQ(start, (std::vector<std::string>{"setCustomerUserId", "setAdditionalData", "setIsDebug",
                                             "initSDK", "startSDK", "setAdditionalData"}));
  // Index 3 is initSDK in the list above.
  EXPECT_EQ(sdk_->Calls()[3].arguments, (std::vector<std::string>{"Hl9GCaulvuf1c0M4a07Nnu", ""}));
  EXPECT_NE(sdk_->Callbacks(), nullptr);
  // The start creates a scene object of this name in the engine; the disposal test checks that it
  // goes away again.
  EXPECT_NE(platform::Engine::Instance().Find("AppsFlyer"), nullptr);

  // Guards the dereference on the next line.
  ASSERT_TRUE(sdk_->AdditionalData().has_value());
  const auto& data = *sdk_->AdditionalData();
  std::vector<std::string> keys;
  keys.reserve(data.size());

  for (const auto& entry : data) keys.push_back(entry.first);
  // The order is part of the check, and the indexes below rely on it: 0 is vid, 5 is dedup_id, 7
  // is player_id.
  EXPECT_EQ(keys, (std::vector<std::string>{"vid", "app_load_id", "game_id", "ua_sdk", "client_id",
                                            "dedup_id", "environment", "player_id"}));
  // The vid, load id and player id come from the fake facade, and the game id comes from the
  // settings.
  EXPECT_EQ(data[0].second, std::optional<std::string>("30000000000"));
  EXPECT_EQ(data[1].second, std::optional<std::string>("4242"));
  EXPECT_EQ(data[2].second, std::optional<std::string>("5011"));
  EXPECT_EQ(data[3].second, std::optional<std::string>("7.0.0"));
  // The id is drawn anew, so the test can ask no more than that there is one.
  EXPECT_FALSE(data[5].second.value_or("").empty());
  EXPECT_EQ(data[6].second, std::optional<std::string>("Sandbox"));
  EXPECT_EQ(data[7].second, std::optional<std::string>("777"));
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"af_dau", "appsflyer_device_tracking"}));
  // The timestamp depends on the moment of the run, so just its presence is checked.
  EXPECT_TRUE(Value(*sdk_->Events()[0].parameters, "client_device_ts").has_value());
}

TEST_F(AppsFlyerStrategyTest, PurchaseCarriesCurrencyRevenueAndReceipt) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  ASSERT_TRUE(strategy->TrackEvent(std::string("Purchase"), std::string("USD"), 4.99,
                                   TransactionInfo(std::string("t1"), std::string("r"), std::nullopt),
                                   std::nullopt));
  const auto& sent = sdk_->Events().back();
  EXPECT_EQ(sent.name, "af_purchase");
  // The amount is sent as text, and the receipt id is the transaction id "t1", not the receipt
  // "r".
  EXPECT_EQ(*sent.parameters,
            (AttributionParameters{{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_receipt_id", "t1"}}));
  const auto& data = *sdk_->AdditionalData();
  // The transaction id is added behind the usual custom data for this purchase.
  EXPECT_EQ(data.back(), (std::pair<std::string, std::optional<std::string>>{"transaction_id", "t1"}));

  ASSERT_TRUE(
      strategy->TrackEvent(std::string("Purchase"), std::string("EUR"), 5, std::nullopt, std::nullopt));
  // A whole amount is written without decimals: 5 becomes "5", not "5.00". Without a transaction
  // there is no receipt field.
  EXPECT_EQ(*sdk_->Events().back().parameters,
            (AttributionParameters{{"af_currency", "EUR"}, {"af_revenue", "5"}}));
  // The custom data ends with player_id again, so the previous purchase's transaction_id has not
  // stuck to this one.
  EXPECT_EQ(sdk_->AdditionalData()->back().first, "player_id");
}

TEST_F(AppsFlyerStrategyTest, NamesAndParameterKeysAreMapped) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  // Known names are mapped together with their parameter keys, and unknown ones pass through
  // unchanged. Matching respects case: "purchase" is not "Purchase" and stays as it is. Absent
  // parameters reach the SDK as an empty list.
  const struct {
    const char* name;
    OptParameters parameters;
    const char* sentName;
    AttributionParameters sent;
  } cases[] = {
      {"LeveledUp", UAParameters{{"newLevel", "7"}}, "af_level_achieved", {{"af_level", "7"}}},
      {"Registration",
       UAParameters{{"registrar", "Facebook"}},
       "af_complete_registration",
       {{"af_registration_method", "Facebook"}}},
      {"TutorialComplete",
       UAParameters{{"tutorialIdentifier", "t"}},
       "af_tutorial_completion",
       {{"af_tutorial_id", "t"}}},
      {"level_reach_3", UAParameters{{"a", "b"}}, "level_reach_3", {{"a", "b"}}},
      {"purchase", std::nullopt, "purchase", {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Track(*strategy, c.name, c.parameters)) << c.name;
    EXPECT_EQ(sdk_->Events().back().name, c.sentName);
    EXPECT_EQ(*sdk_->Events().back().parameters, c.sent) << c.name;
  }
}

TEST_F(AppsFlyerStrategyTest, DeviceTrackingIsFiledWithTheTrackService) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  // The start sends two events to the partner, but just one event is filed through the facade's
  // LogTrackEvent.
  ASSERT_EQ(facade_->events.size(), 1u);
  ASSERT_NE(facade_->events[0], nullptr);
  EXPECT_EQ(facade_->events[0]->EventName(), "associate.appsflyer_device_tracking");
}

TEST_F(AppsFlyerStrategyTest, ToggleSwitchesThePartnerOffOnlyForFalse) {
  auto strategy = Make(std::make_shared<MockAppsFlyerWrapper>());
  // Only the word "false", in any mix of case, under the partner's own key switches it off. Other
  // negative-looking values such as "0" and "no", another partner's key, or an empty configuration
  // leave it on.
  const struct {
    MMPToggleConfig config;
    bool enabled;
  } cases[] = {{{{"appsflyer_enabled", "False"}}, false},
               {{{"appsflyer_enabled", "FALSE"}}, false},
               {{{"appsflyer_enabled", "false"}}, false},
               {{{"appsflyer_enabled", "0"}}, true},
               {{{"appsflyer_enabled", "no"}}, true},
               {{{"adjust_enabled", "False"}}, true},
               {{}, true}};
  for (const auto& c : cases) EXPECT_EQ(strategy->IsEnabled(c.config), c.enabled);
}

TEST_F(AppsFlyerStrategyTest, AnInvalidVidIsNoCustomerId) {
  const struct {
    const char* vid;
    // 100000000000000 has 15 digits and lies just above the highest accepted VID, and "x" is no
    // number at all. Both still let the session start, only without a customer id.
    std::optional<std::string> cuid;
  } cases[] = {{"30000000000", "30000000000"}, {"100000000000000", std::nullopt}, {"x", std::nullopt}};
  for (const auto& c : cases) {
    // Set before the strategy is made, so the new VID is in place whenever the strategy asks for
    // it.
    facade_->vid = c.vid;
    auto wrapper = std::make_shared<MockAppsFlyerWrapper>();
    auto strategy = Make(wrapper);
    ASSERT_TRUE(strategy->StartTrackingSession());
    EXPECT_EQ(wrapper->AppsFlyerCUID, c.cuid) << c.vid;
    ASSERT_TRUE(wrapper->AppsFlyerCustomData.has_value());
    // The vid entry stays at the front even without a value, so the positions of the entries
    // behind it do not shift.
    EXPECT_EQ(wrapper->AppsFlyerCustomData->front(),
              (std::pair<std::string, std::optional<std::string>>{"vid", c.cuid}));
  }
}

TEST_F(AppsFlyerStrategyTest, DisableDropsTheWaitingEventsAndRefusesNewOnes) {
  auto wrapper = std::make_shared<MockAppsFlyerWrapper>();
  auto strategy = Make(wrapper);
  EXPECT_TRUE(Track(*strategy, "Login"));
  // Disabling empties the queue for good: the Login tracked above is missing from the events sent
  // after Enable.
  strategy->Disable();
  EXPECT_EQ(strategy->QueuedEvents(), 0u);
  EXPECT_FALSE(Track(*strategy, "Login"));
  EXPECT_FALSE(strategy->StartTrackingSession());
  // Enable carries out the start that was asked for while the strategy was off; no second
  // StartTrackingSession call is needed.
  strategy->Enable();
  EXPECT_TRUE(wrapper->TestAppsFlyerStarted);
  EXPECT_EQ(wrapper->AppsFlyerEvents, (std::vector<std::string>{"af_dau", "appsflyer_device_tracking"}));
}

TEST_F(AppsFlyerStrategyTest, StartWithoutAKeyIsRefused) {
  auto settings = Settings();
  // Cleared on the built settings, before the strategy receives them.
  settings->DevKey.clear();
  auto wrapper = std::make_shared<MockAppsFlyerWrapper>();
  AppsFlyerTrackerStrategy strategy(facade_, settings, wrapper);
  EXPECT_FALSE(strategy.StartTrackingSession());
  EXPECT_EQ(CountLogs("DevKey is null"), 1u);
  EXPECT_FALSE(wrapper->TestAppsFlyerStarted);
  // The refused start does not disable the strategy: events are still taken and wait in the queue.
  EXPECT_TRUE(Track(strategy, "Login"));
}

TEST_F(AppsFlyerStrategyTest, TheSdksDeepLinkEventReachesTheSettingsHandler) {
  auto settings = Settings();
  std::vector<platform::DeepLinkEventArgs> received;
  // The handler keeps a copy of the event and then hands it on to the wrapper's own handler, which
  // writes the log lines counted below. It captures `received` by reference, so that list has to
  // outlive the strategy's use of the settings.
  settings->DeeplinkEventHandler = [&](const void*, const std::any& args) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* link = std::any_cast<platform::DeepLinkEventArgs>(&args)) received.push_back(*link);
    AppsFlyerWrapper::OnAppsFlyerDeeplinkEvent(nullptr, args);
  };
  AppsFlyerTrackerStrategy strategy(facade_, settings, std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy.StartTrackingSession());
  sdk_->RaiseDeepLink({platform::DeepLinkStatus::FOUND, true,
                       platform::AttributionData{{"link_type", "navigation"}, {"navigate_to", "FreeSpin"}}});
  sdk_->RaiseDeepLink({platform::DeepLinkStatus::ERROR, false, std::nullopt});
  // Both deep links arrive, the failed one too. The assertion also guards the index below.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].deepLink->at("navigate_to"), std::optional<std::string>("FreeSpin"));
  EXPECT_EQ(CountLogs("OnDeepLink This is a deferred deep link"), 1u);
  EXPECT_EQ(CountLogs("deepLink dictionary key : link_type, value = navigation"), 1u);
  EXPECT_EQ(CountLogs("OnDeepLink Deep link error"), 1u);
  // An int inside the std::any is not a deep-link event, and the handler reports it the same way
  // as a missing one.
  AppsFlyerWrapper::OnAppsFlyerDeeplinkEvent(nullptr, std::any(3));
  EXPECT_EQ(CountLogs("OnDeepLink deepLinkEventArgs is null!"), 1u);
}

TEST_F(AppsFlyerStrategyTest, TheDeveloperKeyReachesNoLogLine) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  // Written directly by the test, so the check covers lines from outside the strategy too. It
  // comes after the start, when the strategy has already received the key.
  core::logging::Log<AppsFlyerStrategyTest>::Error("a line that names Hl9GCaulvuf1c0M4a07Nnu by mistake");
  AppsFlyerWrapper::RegisterUninstallPushDeviceToken(std::string("push-token-123456"));
  // Shows that the capture did collect lines; the two searches below would also succeed on an
  // empty log.
  EXPECT_GT(capture_->Messages().size(), 5u);
  EXPECT_EQ(AllLogs().find("Hl9GCaulvuf1c0M4a07Nnu"), std::string::npos);
  EXPECT_EQ(AllLogs().find("push-token-123456"), std::string::npos);
  // The token is missing from the log, yet the call to the SDK was made.
  EXPECT_EQ(sdk_->Calls().back().name, "updateServerUninstallToken");
}

TEST_F(AppsFlyerStrategyTest, DisposeDestroysTheHostObjectOnce) {
  auto strategy = Make(std::make_shared<AppsFlyerWrapper>());
  ASSERT_TRUE(strategy->StartTrackingSession());
  ASSERT_NE(platform::Engine::Instance().Find("AppsFlyer"), nullptr);
  strategy->Dispose();
  EXPECT_EQ(platform::Engine::Instance().Find("AppsFlyer"), nullptr);
  EXPECT_FALSE(strategy->IsTrackingStarted());
  // A second Dispose has to be harmless, and the strategy goes on refusing events afterwards.
  strategy->Dispose();
  EXPECT_FALSE(Track(*strategy, "Login"));
}

TEST_F(AppsFlyerStrategyTest, DedupIdsAreFreshAndNeverTheMinimum) {
  const auto a = AppsFlyerTrackerStrategy::GenerateRandomNumber();
  const auto b = AppsFlyerTrackerStrategy::GenerateRandomNumber();
  EXPECT_NE(a, b);
  // The minimum is the one 64-bit value whose absolute value does not fit in the same type.
  EXPECT_NE(a, std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace kavrik::kit::acquisition::testing

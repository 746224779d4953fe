// The ad manager over the real ads engine facade and the headless ads SDK: the start and its log,
// the rewarded ad's load retries and back-off on the frame timers, show results, tracking and the
// revenue that reaches the attribution SDK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/kavrik_apps_flyer_service.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/engine/engine_time.h"
#include "services/ads/ad_manager.h"
#include "tests/ads/ads_test_fixture.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/core/log_capture.h"

namespace kavrik::services::ads {
namespace {

using app::tracking::AdsMonetizationActionType;
using platform::HeadlessAdsSdk;

// Keeps only the event fields the tests compare; the ad type and the string argument after it are
// dropped by the recorder.
struct TrackedAd {
  AdsMonetizationActionType action;
  DirectoryPage placement;
  std::optional<std::string> network, adUnit;
  double reward;
  std::optional<std::string> genus, family;
};

class RecordingTracker final : public tests::EventTrackerStub {
 public:
  void TriggerAdsMonetizationEvent(AdsMonetizationActionType action, app::tracking::AdsType,
                                   const std::string&, DirectoryPage placement,
                                   const std::optional<std::string>& network,
                                   const std::optional<std::string>& adUnit, double reward,
                                   const std::optional<std::string>& genus,
                                   const std::optional<std::string>& family) override {
    // Appends in call order, which lets Actions() compare whole sequences and lets a test pick an
    // event by its index.
    tracked.push_back({action, placement, network, adUnit, reward, genus, family});
  }
  std::vector<TrackedAd> tracked;
};

// Gives each test a new manager over state that outlives a test: the native interface, the VADE
// manager, the log configuration, the attribution SDK and the game clock. Set-up puts that state
// in order before the manager is built, and tear-down clears it again.
class AdManagerTest : public kavrik::ads::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    kavrik::ads::NativeInterface::ResetForTests();
    kavrik::ads::VADEManager::ResetForTests();
    core::logging::Config::ClearAppenders();
    capture_ = std::make_shared<core::testing::CaptureAppender>();
    core::logging::Config::RegisterAppender("capture", capture_);
    // The name "capture" ties this rule to the appender registered above. Trace level and the ".*"
    // pattern let messages through whatever their logger or level, so the check that the token is
    // absent looks at more than the start message.
    core::logging::Config::SetCurrent(
        std::make_shared<core::logging::Config>(std::vector<std::shared_ptr<core::logging::LogConfig>>{
            core::logging::LogConfig::Create(true, core::logging::LogLevel::Trace, ".*", {"capture"})}));
    // Set before the service's Init(), so that whatever Init() does with the SDK reaches the
    // recording one.
    platform::AttributionSdk::Set(attributionSdk_);
    attribution_ = std::make_shared<app::KavrikAppsFlyerService>();
    attribution_->Init();
    AdManager::Options options;
    options.appId = "app-7";
    options.appVersion = "3.1";
    options.clientId = 13;
    options.engineVersion = "1.0.0";
    // This lambda and the next capture the fixture and read the member when called, so the manager
    // must not call them after the fixture is gone. TearDown() drops the manager for that reason
    // too.
    options.eventTracker = [this] { return tracker_; };
    options.attribution = [this] { return attribution_; };
    manager_ = std::make_shared<AdManager>(std::move(options));
  }
  void TearDown() override {
    // The load failure test stops the game clock and does not restart it, so the scale is put back
    // here for the tests that follow.
    platform::Time::Instance().SetTimeScale(1.0);
    manager_.reset();
    platform::AttributionSdk::Set(nullptr);
    core::logging::Config::ClearAppenders();
    kavrik::ads::VADEManager::ResetForTests();
    AdsTest::TearDown();
  }

  // Takes the manager through sign-in and the mediator's answer to the first rewarded request,
  // after which RewardedRequests() is 1. The ASSERT leaves only this function when it fails; the
  // calling test carries on.
  void Start() {
    manager_->Initialize("501", "tok-secret-9");
    // The payload is split at the colon: "gam" is the mediator and "ready" its message, as the
    // start log shows.
    HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "gam:ready");
    ASSERT_TRUE(manager_->IsInitialized());
    Wait(AdManager::AdRequestDelay);  // the first rewarded request
  }
  // Advances the engine in one step without sleeping, so a wait of 120 s costs the test run no
  // real time.
  void Wait(double seconds) { platform::Engine::Instance().Step(seconds); }
  std::size_t RewardedRequests() const { return Sdk().CallsOf("precacheRewardedAd").size(); }
  // Rewarded callbacks start with the hash code of the ad they are meant for. "0" stands in while
  // the engine has no rewarded ad.
  std::string RewardedHash() const {
    const auto ad = manager_->Engine()->GetRewardedAd(AdManager::ADSLOT_REWARDED);
    return ad ? std::to_string(ad->Handle().GetHashCode()) : std::string("0");
  }
  // Sends the hash followed by `rest`, which must bring its own leading colon: ":0:DailyBonus:imp"
  // becomes "<hash>:0:DailyBonus:imp". The hash is read at the time of the call, so the message
  // goes to the current ad.
  void Rewarded(const std::string& message, const std::string& rest = "") {
    HeadlessAdsSdk::SendCallback(message, RewardedHash() + rest);
  }
  bool LoggedText(const std::string& fragment) const {
    for (const auto& m : capture_->Messages())
      if (m.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::vector<AdsMonetizationActionType> Actions() const {
    std::vector<AdsMonetizationActionType> out;
    for (const auto& t : tracker_->tracked) out.push_back(t.action);
    return out;
  }
  // Hides the base accessor so that const helpers such as RewardedRequests() can use it; the cast
  // is there because they only have a const `this`.
  platform::HeadlessAdsSdk& Sdk() const { return const_cast<AdManagerTest*>(this)->AdsTest::Sdk(); }

  std::shared_ptr<core::testing::CaptureAppender> capture_;
  std::shared_ptr<platform::RecordingAttributionSdk> attributionSdk_ =
      std::make_shared<platform::RecordingAttributionSdk>();
  std::shared_ptr<app::KavrikAppsFlyerService> attribution_;
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<AdManager> manager_;
};

TEST_F(AdManagerTest, TheStartLogNamesThePlayerButNeverTheToken) {
  Start();
  // Matched as one fragment, so the order of the fields and the line breaks between them are
  // checked as well.
  EXPECT_TRUE(LoggedText("Initializing VADE\nAppId: app-7\nAppVersion: 3.1\nClientId: 13\nPlayerId: 501"));
  EXPECT_TRUE(LoggedText("gam Initialized. Message: ready and IsInitialized: True"));
  for (const auto& message : capture_->Messages())
    EXPECT_EQ(message.find("tok-secret-9"), std::string::npos) << message;
  EXPECT_EQ(Sdk().CallsOf("precachePrestitialAd").size(), 1u);
  EXPECT_EQ(Sdk().CallsOf("precacheInterstitialAd").size(), 1u);
  // Start() has already waited out AdRequestDelay, so this counts the delayed request and shows
  // that it was sent once.
  EXPECT_EQ(RewardedRequests(), 1u);
  EXPECT_EQ(Sdk().CallsOf("start").size(), 1u);
  // A later sign-in finds the engine started and starts nothing.
  manager_->Initialize("501", "tok-secret-9");
  EXPECT_EQ(Sdk().CallsOf("start").size(), 1u);
}

TEST_F(AdManagerTest, TheFirstLoadFailureIsRetriedAfterTwentySecondsAndASecondIsNot) {
  Start();
  platform::Time::Instance().SetTimeScale(0.0);  // a stopped game clock holds no ad delay
  // The count starts at 1, not 0, and the failure raises it before the delay is chosen. The wait
  // is therefore LoadFailureDelay(2) = 20 s, not the 10 s of count 1.
  EXPECT_EQ(manager_->RewardedAdLoadRetryCount(), 1);
  Rewarded("OnRewardedAdFailedToLoad");
  EXPECT_EQ(manager_->RewardedAdLoadRetryCount(), 2);
  Wait(19.5);
  EXPECT_EQ(RewardedRequests(), 1u);
  // 19.5 + 0.6 = 20.1 s since the failure, just past the 20 s delay. Sending the retry raises the
  // count once more, to 3.
  Wait(0.6);
  EXPECT_EQ(RewardedRequests(), 2u);
  EXPECT_EQ(manager_->RewardedAdLoadRetryCount(), 3);
  Rewarded("OnRewardedAdFailedToLoad");
  // Twice the 60 s cap of LoadFailureDelay(), so a retry still pending at any back-off step would
  // have fired by now.
  Wait(120);
  EXPECT_EQ(RewardedRequests(), 2u);
  EXPECT_TRUE(LoggedText("Rewarded Ad MOB_KAVRIK_PLUS_RWD failed to load"));
  // The next resume asks again.
  manager_->OnAppResumed();
  // No Wait() comes in between: the resume sends its request at once, without a timer.
  EXPECT_EQ(RewardedRequests(), 3u);
}

TEST_F(AdManagerTest, ADisplayFailureRightAfterALoadAsksAgainAfterOneSecond) {
  Start();
  Rewarded("OnRewardedAdLoaded", ":imp");
  auto shown = manager_->ShowRewardedAd(DirectoryPage::DailyBonus);
  Rewarded("OnRewardedAdFailedToDisplay", ":DailyBonus:imp");
  EXPECT_EQ(shown.Result(), RewardedAdResult::Failed);
  // The count is still 1, so the delay is DisplayFailureDelay(1) = 1 s: nothing after 0.9 s, one
  // request after 1.1 s.
  EXPECT_EQ(manager_->RewardedAdLoadRetryCount(), 1);
  // Taken after the failure, so the checks below count only what the timer adds.
  const std::size_t before = RewardedRequests();
  Wait(0.9);
  EXPECT_EQ(RewardedRequests(), before);
  Wait(0.2);
  EXPECT_EQ(RewardedRequests(), before + 1);
}

// The rows fit 1 + 5 * (count / 2) in integer division, capped at 30, for display failures, and 10
// * count, capped at 60, for load failures. Count 3 gives 1 + 5 * 1 = 6 and 30; count 13 gives 1 +
// 5 * 6 = 31, cut to 30, and 130, cut to 60.
TEST(AdManagerBackOffTest, DelaysGrowWithTheRetryCountUpToTheirCaps) {
  const struct {
    std::int32_t count;
    double display, load;
  } cases[] = {{1, 1, 10}, {2, 6, 20}, {3, 6, 30}, {4, 11, 40}, {11, 26, 60}, {13, 30, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_DOUBLE_EQ(AdManager::DisplayFailureDelay(c.count), c.display);
    EXPECT_DOUBLE_EQ(AdManager::LoadFailureDelay(c.count), c.load);
  }
}

TEST_F(AdManagerTest, ADismissalWithoutCreditIsCancelledAndTheNextRequestWaitsFiveSeconds) {
  Start();
  Rewarded("OnRewardedAdLoaded", ":imp");
  ASSERT_TRUE(manager_->IsRewardedAdReady());
  auto shown = manager_->ShowRewardedAd(DirectoryPage::DailyBonus);
  // The result stays open after the show call and is settled by the dismissal callback further
  // down.
  EXPECT_FALSE(shown.IsCompleted());
  ASSERT_EQ(Sdk().CallsOf("showRewardedAd").size(), 1u);
  // The third argument of the native call carries the placement by name, and the callbacks below
  // repeat that name.
  EXPECT_EQ(Sdk().CallsOf("showRewardedAd")[0].args[2], platform::JavaValue(std::string("DailyBonus")));
  Rewarded("OnRewardedAdDisplayed", ":DailyBonus:imp");
  // The field after the hash is the credit: 0 ends the show as Cancelled, while the 1 sent in the
  // replaced-show test ends it as Rewarded.
  Rewarded("OnRewardedAdDismissed", ":0:DailyBonus:imp");
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_EQ(shown.Result(), RewardedAdResult::Cancelled);
  EXPECT_FALSE(manager_->IsRewardedAdReady());
  const std::size_t before = RewardedRequests();
  Wait(4.9);
  EXPECT_EQ(RewardedRequests(), before);
  Wait(0.2);
  EXPECT_EQ(RewardedRequests(), before + 1);
  // The whole sequence has to match, so an extra or missing event fails too. The first ad_request
  // belongs to Start(), the last to the request sent after the five seconds.
  EXPECT_EQ(Actions(),
            (std::vector<AdsMonetizationActionType>{
                AdsMonetizationActionType::ad_request, AdsMonetizationActionType::ad_request_success,
                AdsMonetizationActionType::click_button, AdsMonetizationActionType::ad_start,
                AdsMonetizationActionType::ad_close_button, AdsMonetizationActionType::ad_request}));
  // Index 2 is the click_button event in the list above, which carries the placement given to
  // ShowRewardedAd().
  EXPECT_EQ(tracker_->tracked[2].placement, DirectoryPage::DailyBonus);
}

TEST_F(AdManagerTest, ShowResultsBeforeAnAdIsReadyAndWhenAShowIsReplaced) {
  // Asked before Start(): both calls answer at once, so their results can be read without stepping
  // a frame.
  EXPECT_EQ(manager_->ShowRewardedAd(DirectoryPage::W2E).Result(), RewardedAdResult::NotLoaded);
  EXPECT_EQ(manager_->ShowXPromoAd().Result(), InterstitialAdShowResult::NotLoaded);
  Start();
  Rewarded("OnRewardedAdLoaded", ":imp");
  auto first = manager_->ShowRewardedAd(DirectoryPage::W2E);
  auto second = manager_->ShowRewardedAd(DirectoryPage::W2E);
  // The second show cancels the first one's result straight away, before any SDK callback. The
  // dismissal that follows settles only the second.
  EXPECT_TRUE(first.IsCanceled());
  Rewarded("OnRewardedAdDismissed", ":1:W2E:imp");
  EXPECT_EQ(second.Result(), RewardedAdResult::Rewarded);
}

TEST_F(AdManagerTest, ARewardedImpressionIsTrackedWithItsRevenueAndReachesAttribution) {
  Start();
  (void)manager_->ShowRewardedAd(DirectoryPage::DailyBonus);  // not ready: only remembers the placement
  // The two details objects are JSON texts inside the outer JSON, which is why their quotes are
  // escaped. Only the slot name varies between calls.
  const auto impression = [](const char* slot) {
    return std::string(R"({"impressionDetails":"{\"slotName\":\")") + slot +
           R"(\",\"providerId\":\"gam\",\"network\":\"unity\"}","revenueDetails":"{\"revenue\":0.0125,\"currencyType\":\"USD\"}"})";
  };
  HeadlessAdsSdk::SendCallback("OnDidTrackImpressionData", impression(AdManager::ADSLOT_INTERSTITIAL));
  // An impression in the interstitial slot sends nothing to attribution, so the single event
  // checked later comes from the rewarded one.
  EXPECT_TRUE(attributionSdk_->Events().empty());
  HeadlessAdsSdk::SendCallback("OnDidTrackImpressionData", impression(AdManager::ADSLOT_REWARDED));
  ASSERT_FALSE(tracker_->tracked.empty());
  // Refers into the tracker's vector, so it must be read before another event is recorded, as a
  // push may move the elements.
  const TrackedAd& watch = tracker_->tracked.back();
  EXPECT_EQ(watch.action, AdsMonetizationActionType::ad_watch_details);
  // Provider and network are joined with one colon, while the currency and revenue in `family` are
  // joined with two.
  EXPECT_EQ(watch.genus, "gam:unity");
  EXPECT_EQ(watch.family, "USD::0.0125");
  EXPECT_EQ(watch.network, "unity");
  EXPECT_EQ(watch.placement, DirectoryPage::DailyBonus);
  EXPECT_DOUBLE_EQ(watch.reward, 0.0125);
  ASSERT_EQ(attributionSdk_->Events().size(), 1u);
  EXPECT_EQ(attributionSdk_->Events()[0].name, "af_ad_monetization");
  // Attribution receives the revenue as text, unlike the double that the tracker gets.
  EXPECT_EQ(attributionSdk_->Events()[0].parameters,
            (app::AttributionParameters{{"af_revenue", "0.0125"}, {"af_currency", "USD"}}));
  HeadlessAdsSdk::SendCallback("OnDidTrackImpressionData", R"({"impressionDetails":null})");
  EXPECT_TRUE(LoggedText("No Revenue data."));
}

TEST(AdUnitSettingsTest, TheAdUnitFollowsTheClient) {
  const struct {
    std::int32_t client;
    const char* unit;
  } cases[] = {{2, "/98884801/kavrik_ios_w2e_phone"},
               {13, "/98884801/kavrik_android_w2e_tablet"},
               {25, "/98884801/kavrik_ios_w2e_tablet"},
               {1, "/98884801/kavrik_android_w2e_phone"}};
  // The first field is 0 in each row, so the client id alone selects the unit: 13 gives the
  // Android tablet, 25 the iOS tablet.
  for (const auto& c : cases) EXPECT_EQ((AdUnitSettings{0, c.client}.AdUnitId()), c.unit) << c.client;
  EXPECT_TRUE(DefaultIdfaAuthorizationService().CheckAuthorization().Result());
}

}  // namespace
}  // namespace kavrik::services::ads

/*
 * Drives one VADEManager component on the engine against a headless ads SDK and checks traffic
 * both ways. Facade calls are read back from the SDK's recorded calls, and native notifications
 * are injected as text with HeadlessAdsSdk::SendCallback and observed through the facade's events.
 * Ad notifications begin with the hash code of the ad's native handle, which picks the ad that
 * raises the event; credit notifications are JSON matched by impression id. A start only asks the
 * SDK to begin: the facade counts as initialized once the mediator's notification arrives. Facade
 * and native interface keep static state, so the fixture resets both before each test.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/vade_manager.h"
#include "ads_test_fixture.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads {
namespace {

using platform::HeadlessAdsSdk;
using platform::JavaValue;

// Each test gets a new facade. facade_ is a borrowed pointer to a component held by its scene
// object, so it must not be used once that object is destroyed.
class VADEManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    NativeInterface::ResetForTests();  // the facade's runner binds the SDK itself
    VADEManager::ResetForTests();
    facade_ = platform::Engine::Instance().CreateSceneObject("VADEManager").AddComponent<VADEManager>();
    // Subscribed before any start, because a refused start raises this event during the call
    // itself. Accepted and refused starts both land in initialized_.
    facade_->OnSDKInitialized()->Subscribe(
        [this](SDK sdk, const std::string& message) { initialized_.emplace_back(sdk, message); });
  }
  void TearDown() override {
    VADEManager::ResetForTests();
    AdsTest::TearDown();
  }

  // Arguments that pass validation. This alone leaves the facade uninitialized; a test that needs
  // IsInitialized must also send OnMediatorSdkInitializationFinished.
  void Start() { facade_->InitializeSDKWithVadeContext(5, "app", nullptr, "1.0"); }
  // The decimal hash text that an ad notification carries before its first colon, so a test can
  // address one particular ad.
  std::string HashOf(const NativeHandle& handle) const { return std::to_string(handle.GetHashCode()); }

  VADEManager* facade_ = nullptr;
  std::vector<std::pair<SDK, std::string>> initialized_;
};

TEST_F(VADEManagerTest, TestModeFindsTheFacadeInTheScene) {
  // Clears the static instance while the component stays in the scene, which is why Instance() is
  // null until test mode makes it look there.
  VADEManager::ResetForTests();
  EXPECT_EQ(VADEManager::Instance(), nullptr);
  VADEManager::SetTestMode(true);
  EXPECT_EQ(VADEManager::Instance(), facade_);
  EXPECT_NE(facade_->vadeContext(), nullptr);
}

TEST_F(VADEManagerTest, OneFacadePerRun) {
  EXPECT_EQ(VADEManager::Instance(), facade_);
  auto& second = platform::Engine::Instance().CreateSceneObject("VADEManager");
  // Taken before the component is added: the duplicate facade destroys its own scene object, after
  // which the plain reference `second` would dangle and only this one can still be asked.
  const platform::ObjectRef<platform::SceneObject> secondRef(second);
  second.AddComponent<VADEManager>();
  platform::Engine::Instance().Step(0.016);
  EXPECT_FALSE(secondRef.IsAlive());
  EXPECT_TRUE(LoggedAs("Another instance of VADEManager already exists. Destroying this object",
                       platform::LogType::Warning));
  EXPECT_EQ(VADEManager::Instance(), facade_);
  EXPECT_TRUE(facade_->GetSceneObject().SurvivesSceneChange());
}

// A facade left without a context: each identity setter drops its value with one Error.
TEST_F(VADEManagerTest, IdentitySettersOfAFacadeWithoutContextLogOneErrorEach) {
  facade_->SetVadeContext(nullptr);
  // Taken after the context is removed, so the expected total counts the three setters alone.
  const std::size_t before = ErrorCount();
  facade_->SetUserPlayerId("p-1");
  facade_->SetUserFacebook("fb-1", "fb-token");
  facade_->AddCustomTargetingParameter("tier", "gold");
  EXPECT_EQ(ErrorCount(), before + 3);
  EXPECT_TRUE(LoggedAs(
      "VADEManager::SetUserFacebook: the facade has no context (not initialised), the value is dropped",
      platform::LogType::Error));
}

// Each failed check appends its own text with a trailing space, so two failures join into one
// message: the first row gives "Empty appID " followed by "Empty appVersion ". A refusal still
// raises the initialized event, with SDK::unknown and that message.
TEST_F(VADEManagerTest, InvalidStartsAreRefused) {
  const struct {
    const char* name;
    std::int32_t clientId;
    std::optional<std::string> appId;
    std::optional<std::string> appVersion;
    const char* message;
  } cases[] = {
      {"both texts empty", 5, "", "", "Empty appID Empty appVersion "},
      {"no version", 5, "app", std::nullopt, "Empty appVersion "},
      {"client id zero", 0, "app", "1.0", "Invalid clientID 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    initialized_.clear();
    // An app id set earlier does not stand in for the one passed to the start: the first row is
    // still refused for its app id.
    facade_->SetAppID("set before");
    facade_->InitializeSDKWithVadeContext(c.clientId, c.appId, nullptr, c.appVersion);
    ASSERT_EQ(initialized_.size(), 1u);
    EXPECT_EQ(initialized_[0], (std::pair<SDK, std::string>{SDK::unknown, c.message}));
    EXPECT_TRUE(
        LoggedAs(std::string("InitializeSDKWithVadeContext error: ") + c.message, platform::LogType::Error));
    EXPECT_FALSE(facade_->IsInitialized());
  }
  // None of the refused starts reached the SDK, and without a start a precache creates neither a
  // facade entry nor a native ad.
  EXPECT_TRUE(Sdk().CallsOf("start").empty());
  facade_->PrecacheRewardedAd("reward");
  EXPECT_FALSE(facade_->IsRewardedAdExists("reward"));
  EXPECT_TRUE(Sdk().CallsOf("createRewardedAd").empty());
}

TEST_F(VADEManagerTest, StartConfiguresThenStartsAndWaitsForTheMediator) {
  facade_->SetDevelopmentModeEnabled(true);  // reaches the options at once, and again at start
  facade_->SetEnvironment(VAPEnvironment::staging);
  // Both setters above have already made SDK calls. Dropping those leaves only what the start
  // itself sends, so the order below has one entry per method.
  Sdk().ClearCalls();
  Start();
  std::vector<std::string> order;
  for (const auto& call : Sdk().Calls()) {
    // Only these four calls have a fixed order here; other calls the start makes may come between
    // them without failing the test.
    if (call.method == "setDevelopmentModeEnabled" || call.method == "setEnvironment" ||
        call.method == "setDefaultMediator" || call.method == "start") {
      order.push_back(call.method);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"setDevelopmentModeEnabled", "setEnvironment",
                                             "setDefaultMediator", "start"}));
  EXPECT_EQ(Sdk().CallsOf("setEnvironment").at(0).args[0], JavaValue(std::string("staging")));
  EXPECT_EQ(Sdk().CallsOf("start").at(0).args[3], JavaValue(std::string("app")));
  EXPECT_EQ(facade_->ClientID(), 5);
  // The SDK has been told to start but no mediator has answered, so neither the event nor the flag
  // may be set yet.
  EXPECT_TRUE(initialized_.empty());
  EXPECT_FALSE(facade_->IsInitialized());

  facade_->Pause();  // not initialized yet: nothing
  EXPECT_TRUE(Sdk().CallsOf("pause").empty());
  // The text before the colon selects the SDK value and the rest is the message: "helium:ready"
  // becomes {SDK::helium, "ready"}.
  HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "helium:ready");
  EXPECT_TRUE(facade_->IsInitialized());
  EXPECT_EQ(initialized_, (std::vector<std::pair<SDK, std::string>>{{SDK::helium, "ready"}}));
  facade_->Pause();
  EXPECT_TRUE(facade_->IsPaused());
}

TEST_F(VADEManagerTest, SessionNotificationsBecomeFacadeEvents) {
  Start();
  std::vector<std::uint64_t> statuses;
  facade_->OnRequestIDFATrackingAuthorizationCompletion()->Subscribe(
      [&](std::uint64_t s) { statuses.push_back(s); });
  std::optional<std::string> track;
  facade_->OnMakeTrackCall.Subscribe([&](const TrackContext& context) { track = context.ToString(); });
  HeadlessAdsSdk::SendCallback("OnRequestIDFATrackingAuthorizationCompletion", "");
  HeadlessAdsSdk::SendCallback("OnRequestIDFATrackingAuthorizationCompletion", "3");
  // Colon-separated fields are taken by position and empty ones keep their place: ads, k, two
  // blanks, f, g, 1 and a blank become counter, kingdom, phylum, class, family, genus, value and
  // milestone.
  HeadlessAdsSdk::SendCallback("OnMakeTrackCall", "ads:k:::f:g:1:");
  EXPECT_EQ(statuses, (std::vector<std::uint64_t>{0, 3}));
  EXPECT_EQ(track, "counter:ads kingdom:k phylum: class: family:f genus:g value:1 milestone:");
}

// Dispose leaves the facade paused and not started, and its initialized event becomes null, so
// callers must check OnSDKInitialized() before subscribing again.
TEST_F(VADEManagerTest, DisposeDropsTheRunnerOnce) {
  Start();
  facade_->Dispose();
  EXPECT_TRUE(facade_->IsPaused());
  EXPECT_FALSE(facade_->IsStarted());
  EXPECT_EQ(facade_->OnSDKInitialized(), nullptr);
  EXPECT_EQ(facade_->GetLastBannerImpressionDetails(), std::nullopt);
  // Cleared so that the log line checked next can only come from the second Dispose, which has no
  // runner left to drop.
  lines_.clear();
  facade_->Dispose();
  EXPECT_TRUE(LoggedAs("VADEManager::Dispose()", platform::LogType::Log));
  HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "gam:ready");  // no event left to raise
  EXPECT_TRUE(initialized_.empty());
}

TEST_F(VADEManagerTest, PrecacheCreatesAtOnceAndDestroyUnhooks) {
  Start();
  facade_->PrecacheRewardedAd("reward");
  EXPECT_TRUE(facade_->IsRewardedAdExists("reward"));
  // Existing and available differ: precaching registers the ad at once, but it is not available
  // before it has loaded.
  EXPECT_FALSE(facade_->IsRewardedAdAvailable("reward"));
  EXPECT_TRUE(Logged("VADE: method=PrecacheRewardedAd msg=Rewarded Ad for reward Precache called"));
  // This shared pointer keeps the ad object alive past DestroyRewardedAd, so the test can still
  // make it report and see that the facade no longer listens.
  const auto first = facade_->GetRewardedAd("reward");
  std::vector<const RewardedAd*> loaded;
  facade_->OnRewardedAdLoaded.Subscribe([&](RewardedAd& sender, const RewardedAdEventArgs& args) {
    EXPECT_EQ(args.ImpressionId(), "imp");
    loaded.push_back(&sender);
  });
  // Copied as text before the destroy, so the comparison at the end does not depend on what the
  // destroyed ad's handle returns.
  const std::string firstHash = HashOf(first->Handle());
  facade_->DestroyRewardedAd("reward");
  EXPECT_EQ(Sdk().CallsOf("destroyRewardedAd").size(), 1u);
  facade_->PrecacheRewardedAd("reward");
  const auto second = facade_->GetRewardedAd("reward");
  EXPECT_NE(second, first);
  first->OnAdLoaded("imp");  // the destroyed ad no longer reaches the facade
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", HashOf(second->Handle()) + ":imp");
  // Exactly one entry: the direct call on the first ad added nothing, and the notification was
  // routed by hash to the second.
  EXPECT_EQ(loaded, (std::vector<const RewardedAd*>{second.get()}));
  EXPECT_NE(firstHash, HashOf(second->Handle()));
}

TEST_F(VADEManagerTest, SecondStartRaisesInitializedOnceAndDestroysTheFirstStartsAds) {
  Start();
  facade_->CreateRewardedAd("reward");
  facade_->CreateInterstitialAd("inter");
  // Weak on purpose. A shared pointer held here would keep the ad alive and the expired() check
  // below could not pass.
  const std::weak_ptr<RewardedAd> first = facade_->GetRewardedAd("reward");
  // The handle is copied while the ad lives, because it is the key for looking in the registry
  // after the ad is gone.
  const NativeHandle firstHandle = first.lock()->Handle();
  Start();
  EXPECT_FALSE(facade_->IsRewardedAdExists("reward"));
  EXPECT_FALSE(facade_->IsInterstitialAdExists("inter"));
  EXPECT_EQ(Sdk().CallsOf("destroyRewardedAd").size(), 1u);
  EXPECT_EQ(Sdk().CallsOf("destroyInterstitialAd").size(), 1u);
  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(RewardedAd::ExistingRewardeds().ContainsKey(firstHandle));
  // The second start destroys the old ads properly instead of just letting go of them, so the leak
  // warning must not appear.
  EXPECT_FALSE(Logged(std::string(RewardedAd::kLeakWarning)));
  HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "gam:ready");
  // Two starts but one event: the first start's subscription must not survive next to the
  // second's, or this list would hold the pair twice.
  EXPECT_EQ(initialized_, (std::vector<std::pair<SDK, std::string>>{{SDK::gam, "ready"}}));
}

TEST_F(VADEManagerTest, ANewAdReusingTheHashOfADeadOneGetsItsCallbacks) {
  Start();
  // Forces the next two native objects to share a hash code. The registry is keyed by it, so the
  // second ad meets the entry that the first left behind.
  Sdk().SetNextHashCodes({4242, 4242});
  {
    // Dropped without Dispose: its registry entry stays behind, dead.
    const auto lost = RewardedAd::Create("lost");
    ASSERT_EQ(lost->Handle().GetHashCode(), 4242);
  }
  facade_->CreateRewardedAd("reward");
  const auto ad = facade_->GetRewardedAd("reward");
  ASSERT_EQ(ad->Handle().GetHashCode(), 4242);
  std::vector<const RewardedAd*> loaded;
  facade_->OnRewardedAdLoaded.Subscribe(
      [&](RewardedAd& sender, const RewardedAdEventArgs&) { loaded.push_back(&sender); });
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", "4242:imp");
  // The dead entry was replaced, so the shared hash now leads to the living ad.
  EXPECT_EQ(loaded, (std::vector<const RewardedAd*>{ad.get()}));

  // A live owner keeps its entry: a second live ad with the same hash is refused with an error.
  Sdk().SetNextHashCodes({4242});
  // The first ad is still held by `ad`, so this registration is refused and the notification for
  // 4242 below must keep reaching the first ad only.
  const auto clash = RewardedAd::Create("clash");
  EXPECT_TRUE(Logged("WeakReferenceMap.Add: a native object with hash code 4242 is already registered."));
  loaded.clear();
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", "4242:imp");
  EXPECT_EQ(loaded, (std::vector<const RewardedAd*>{ad.get()}));
  clash->Dispose();
}

// Interstitial and prestitial ads refuse a null or empty slot name with a warning and create
// nothing natively. Rewarded and banner ads have no such check and register the name like any
// other.
TEST_F(VADEManagerTest, SlotNameRules) {
  Start();
  Logger::SetEnabled(true);
  facade_->ShowInterstitialAd("");
  facade_->CreateInterstitialAd("");
  facade_->CreatePrestitialAd(std::nullopt);
  EXPECT_TRUE(LoggedAs("Interstitial Ad: null or empty Ad Slot.", platform::LogType::Warning));
  EXPECT_TRUE(LoggedAs("CreateInterstitialAd: null or empty Ad Slot.", platform::LogType::Warning));
  EXPECT_TRUE(LoggedAs("CreatePrestitialAd: null or empty Ad Slot.", platform::LogType::Warning));
  EXPECT_TRUE(Sdk().CallsOf("createInterstitialAd").empty());

  facade_->CreateRewardedAd("");
  facade_->CreateBannerAd("");
  EXPECT_TRUE(facade_->IsRewardedAdExists(""));
  EXPECT_TRUE(facade_->IsBannerAdExists(""));

  facade_->CreateBannerAd("bottom", 300, 50);
  const auto banner = facade_->GetBannerAd("bottom");
  // A banner slot holds one ad. Creating it again logs an error and keeps the existing object,
  // along with the size it was created with.
  facade_->CreateBannerAd("bottom");
  EXPECT_TRUE(LoggedAs("Banner Ad for bottom already available", platform::LogType::Error));
  EXPECT_EQ(facade_->GetBannerAd("bottom"), banner);
  facade_->SetBannerPosition("top", 0, 0, 1, 1);
  EXPECT_TRUE(LoggedAs("Banner Ad for top not available", platform::LogType::Error));

  // Cleared so the final check covers just the two reports below. For a slot without an ad they
  // must neither create one nor reach the SDK.
  Sdk().ClearCalls();
  facade_->DidPromptRewardedAd("unknown", "shop");
  facade_->DidNotOfferAdRewardedAd("unknown");
  EXPECT_FALSE(facade_->IsRewardedAdExists("unknown"));
  EXPECT_TRUE(Sdk().Calls().empty());
}

TEST_F(VADEManagerTest, AdEventsCarryTheReportingAd) {
  Start();
  facade_->CreateInterstitialAd("between");
  facade_->CreateRewardedAd("reward");
  const auto interstitial = facade_->GetInterstitialAd("between");
  const auto rewarded = facade_->GetRewardedAd("reward");
  const InterstitialAd* sender = nullptr;
  std::optional<std::string> stage;
  facade_->OnInterstitialAdFailedMemoryThreshold.Subscribe(
      [&](InterstitialAd& from, const InterstitialAdEventArgs& args) {
        sender = &from;
        stage = args.Stage();
      });
  bool loggedFirst = false;
  facade_->OnRewardedAdFailedToDisplay.Subscribe([&](RewardedAd&, const RewardedAdEventArgs&) {
    // Evaluated inside the handler, because the order matters: the facade has to write its log
    // line before it calls subscribers. Checking after the callback could not tell the two apart.
    loggedFirst = Logged("VADE: VADEManagerRewardedAd - RewardedAdAdFailedToDisplay surfaceName: shop");
  });
  // Fields after the hash are stage, then surface, so "show:lobby" gives the stage "show". The
  // rewarded notification below has the surface first and then the impression id.
  HeadlessAdsSdk::SendCallback("OnInterstitialAdFailedMemoryThreshold",
                               HashOf(interstitial->Handle()) + ":show:lobby");
  HeadlessAdsSdk::SendCallback("OnRewardedAdFailedToDisplay", HashOf(rewarded->Handle()) + ":shop:imp");
  EXPECT_EQ(sender, interstitial.get());
  EXPECT_EQ(stage, "show");
  EXPECT_TRUE(loggedFirst);
}

TEST_F(VADEManagerTest, NotificationsAfterTheFacadeIsGoneAreDropped) {
  Start();
  facade_->CreateInterstitialAd("between");
  const auto ad = facade_->GetInterstitialAd("between");
  // The credit is announced while the facade still exists, so its validation is pending when the
  // scene object is destroyed.
  HeadlessAdsSdk::SendCallback("OnCreditAvailable", R"({"impressionId":"late","slotName":"reward"})");
  // facade_ dangles from here on. The ad outlives the facade through the shared pointer above and
  // must be able to report without touching it.
  platform::Engine::Instance().DestroyImmediate(facade_->GetSceneObject());
  EXPECT_EQ(VADEManager::Instance(), nullptr);
  ad->OnAdLoaded();
  HeadlessAdsSdk::SendCallback("OnValidationFailure", R"({"impressionId":"late","errorCode":"40961"})");
  HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "gam:late");
  EXPECT_EQ(Sdk().CallsOf("notifyCreditProcessed").size(), 1u);  // the credit itself is still processed
}

// Credits run in two steps: Announce makes the SDK report a credit, which the code answers with
// validateCredit, and the test then sends the validation result for the same impression id. A
// grant is recognised by the notifyCreditProcessed call.
class VADEManagerCreditTest : public VADEManagerTest {
 protected:
  void Announce(const std::string& impressionId) {
    HeadlessAdsSdk::SendCallback("OnCreditAvailable", R"({"impressionId":")" + impressionId +
                                                          R"(","slotName":"reward","surfaceName":"shop"})");
  }
  // Counts since the last ClearCalls, so a test that loops over cases has to clear the recorded
  // calls first.
  std::size_t Granted() { return Sdk().CallsOf("notifyCreditProcessed").size(); }
};

TEST_F(VADEManagerCreditTest, ValidatedRewardIsGrantedAndReported) {
  Start();
  Start();  // a second start keeps one subscription
  std::vector<CreditSuccessEventArgs> successes;
  facade_->OnCreditValidationSuccess.Subscribe(
      [&](const CreditSuccessEventArgs& args) { successes.push_back(args); });
  Announce("i1");
  // One announcement gives one validation request even after two starts; a doubled subscription
  // would show up here as two.
  EXPECT_EQ(Sdk().CallsOf("validateCredit").size(), 1u);
  HeadlessAdsSdk::SendCallback("OnValidationSuccess",
                               R"({"impressionId":"i1","reward":{"type":"coins","value":"5","validity":"v",)"
                               R"("validitySignature":"sig"}})");
  EXPECT_EQ(Granted(), 1u);
  ASSERT_EQ(successes.size(), 1u);
  // The validation reply carries only the impression id and the reward. Slot and surface come from
  // the earlier announcement, so the pending credit has to remember them.
  EXPECT_EQ(successes[0].SlotName, "reward");
  EXPECT_EQ(successes[0].SurfaceName, "shop");
  EXPECT_EQ(successes[0].RewardValiditySignature, "sig");
  // The reward signature is handed to subscribers but must not appear in any captured log line.
  for (const auto& line : lines_) EXPECT_EQ(line.first.find("sig"), std::string::npos) << line.first;
}

TEST_F(VADEManagerCreditTest, FailuresReportValidationErrorAndFinalCodesStillGrant) {
  Start();
  std::vector<CreditFailureEventArgs> failures;
  facade_->OnCreditValidationFailure.Subscribe(
      [&](const CreditFailureEventArgs& args) { failures.push_back(args); });
  const struct {
    const char* code;
    std::size_t granted;
  } cases[] = {{"40963", 1}, {"40961", 1}, {"500", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Sdk().ClearCalls();
    failures.clear();
    // A new impression id per row, such as "f40963", keeps one row's credit from being taken for
    // another's.
    const std::string id = std::string("f") + c.code;
    Announce(id);
    HeadlessAdsSdk::SendCallback("OnValidationFailure", R"({"impressionId":")" + id + R"(","errorCode":")" +
                                                            c.code + R"(","errorMsg":"no"})");
    EXPECT_EQ(Granted(), c.granted);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].ErrorCode, "");
    // Subscribers get this fixed text and not the SDK's own errorMsg, which is "no" in the reply
    // above.
    EXPECT_EQ(failures[0].ErrorMessage, "Validation Error");
    EXPECT_EQ(failures[0].SlotName, "reward");
  }
  Announce("empty-reward");
  HeadlessAdsSdk::SendCallback("OnValidationSuccess", R"({"impressionId":"empty-reward"})");
  // A success reply without a reward counts as a failure. The last row of the loop left one entry
  // in the list, so this one makes two.
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_TRUE(
      Logged("VADE: method=CreditAvailable msg=ValidationSuccess impressionId=empty-reward Reward is null"));
}

}  // namespace
}  // namespace kavrik::ads

// The daily bonus's offer on the assembled client, as the player meets it in the lobby, with the
// headless ads SDK behind the ad manager: with no rewarded ad loaded TAP TO COLLECT offers the claim
// alone (no Watch button takes a touch, no ad line shows) and the claim asks for no ad reward; with
// one loaded Watch shows it once and the claim asks for the ad's reward. Either way the claimed chips
// fly from the closed popup to the lobby's wallet, which counts up to them, and nothing from the tap
// to the popup's close logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/native/native_interface.h"
#include "ads/vade_manager.h"
#include "app/util/util.h"
#include "game/model/game_services.h"
#include "meta/views/daily_bonus_ui_view.h"
#include "meta/views/lobby_ui_view.h"
#include "platform/ads/headless_ads_sdk.h"
#include "platform/java/java_host.h"
#include "platform/ui/text_label.h"
#include "services/ads/ad_manager.h"
#include "tests/client/signed_in_lobby.h"
#include "views/items/collect_item_view.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;

// A wallet small enough that the top bar reads it to the chip, so the claim shows on it.
constexpr std::int64_t kWallet = 50'000;
constexpr std::int64_t kTodaysChips = 2000;
constexpr std::int64_t kTodaysAdChips = 4000;

// Today's bonus waits: the second day of the calendar. The collect answer keeps the day just
// collected as the current prize, now "not_available" until the countdown runs out: the client
// reads the claimed chips from that day.
std::string Calendar(const std::string& status, const std::string& second) {
  return R"({"status":")" + status +
         R"(","countdown":3600,"ad_reward_multiplier":2,"calendar":[)"
         R"({"status":"ALREADY_TAKEN","day":1,"rewards":[{"amount":1000,"rewardType":"CHIPS"}]},)"
         R"({"status":")" +
         second + R"(","day":2,"rewards":[{"amount":)" + std::to_string(kTodaysChips) +
         R"(,"rewardType":"CHIPS"}],)" + R"("adRewards":[{"amount":)" + std::to_string(kTodaysAdChips) +
         R"(,"rewardType":"CHIPS"}]},)"
         R"({"status":"FUTURE_PRIZE","day":3,"rewards":[{"amount":3000,"rewardType":"CHIPS"}]}]})";
}

class DailyBonusOffer : public testing::ClientInTheLobby,
                        public ::testing::WithParamInterface<checks::Resolution> {
 protected:
  void SetUp() override {
    // A fresh Java host and ads engine: the ads SDK's calls, its loaded ads and the receiver of its
    // callbacks are this client's alone.
    platform::JavaRuntime::Set(nullptr);
    ads::NativeInterface::ResetForTests();
    ads::VADEManager::ResetForTests();
    ClientInTheLobby::SetUp();
    checks::UseScreen(GetParam());
    profile_ = [] {
      auto profile = testing::MyProfile();
      profile->User->ChipsForTotal = profile->User->ChipsForWallet = kWallet;
      return profile;
    };
    server_.SetHandler([this](const tests::RecordedRequest& request) {
      tests::TestReply reply = Answer(request);
      if (request.target.substr(0, request.target.find('?')) == "/login")
        reply.body.insert(reply.body.size() - 1,
                          R"(,"daily_bonus_info":)" + Calendar("available", "CURRENT_PRIZE"));
      return reply;
    });
    restRoutes_["/daily_bonus/collect"] = tests::TestReply{
        200, R"({"daily_bonus_info":)" + Calendar("not_available", "CURRENT_PRIZE") + "}", {}, {}, false};
  }

  static meta::DailyBonusUiView* Bonus() {
    const auto shown = testing::Shown<meta::DailyBonusUiView>();
    return shown.empty() ? nullptr : shown[0];
  }
  // The object named `name` below `root`, shown or not.
  static platform::SceneObject* Child(platform::SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    const platform::Transform& at = root.GetTransform();
    for (std::size_t i = 0; i < at.ChildCount(); ++i)
      if (platform::SceneObject* found = Child(at.GetChild(i)->GetSceneObject(), name)) return found;
    return nullptr;
  }
  std::vector<tests::RecordedRequest> Collects() const {
    std::vector<tests::RecordedRequest> found;
    for (const auto& request : server_.Requests())
      if (request.target.substr(0, request.target.find('?')) == "/daily_bonus/collect")
        found.push_back(request);
    return found;
  }
  // Whether the claim asked for the ad's reward too.
  static bool WithAdReward(const tests::RecordedRequest& request) {
    const std::string text = request.target + " " + request.body;
    const auto at = text.find("claim_with_ad_reward");
    if (at == std::string::npos) return false;
    const std::string after = text.substr(at, 30);
    return after.find("true") != std::string::npos || after.find("True") != std::string::npos;
  }
  // The client's log lines from `from` to before `to` that are errors.
  std::vector<std::string> ErrorsBetween(std::size_t from, std::size_t to) const {
    std::vector<std::string> errors;
    const auto lines = Lines();
    for (std::size_t i = from; i < std::min(to, lines.size()); ++i)
      if (lines[i].find("| ERROR |") != std::string::npos) errors.push_back(lines[i]);
    return errors;
  }
  // Signs in and taps TAP TO COLLECT on the bonus the lobby offers.
  // The headless ads SDK the client's Java host holds.
  static platform::HeadlessAdsSdk* Sdk() {
    auto* host = dynamic_cast<platform::JavaHost*>(&platform::JavaRuntime::Instance());
    return host != nullptr ? host->Library<platform::HeadlessAdsSdk>().get() : nullptr;
  }
  static std::shared_ptr<services::ads::AdManager> Ads() {
    return std::dynamic_pointer_cast<services::ads::AdManager>(
        game::model::GameServices::Instance().adManager);
  }
  static std::string RewardedHash() {
    const auto ad = Ads()->Engine()->GetRewardedAd(services::ads::AdManager::ADSLOT_REWARDED);
    return std::to_string(ad->Handle().GetHashCode());
  }
  // The mediator starts and the rewarded ad the ad manager asks for loads.
  void LoadARewardedAd() {
    ASSERT_NE(Sdk(), nullptr);
    const auto ads = Ads();
    ASSERT_NE(ads, nullptr);
    platform::HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "gam:ready");
    ASSERT_TRUE(ServeUntil([&] {
      return ads->IsInitialized() && !Sdk()->CallsOf("precacheRewardedAd").empty() &&
             ads->Engine()->GetRewardedAd(services::ads::AdManager::ADSLOT_REWARDED) != nullptr;
    })) << "the ad manager asked for a rewarded ad";
    platform::HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", RewardedHash() + ":imp");
    ASSERT_TRUE(ServeUntil([&] { return ads->IsRewardedAdReady(); }));
  }
  // The lobby's wallet label, found by the chips it reads after sign-in.
  static platform::TextLabel* Wallet() {
    const auto lobbies = testing::Shown<meta::LobbyUiView>();
    if (lobbies.empty()) return nullptr;
    std::vector<platform::TextLabel*> labels;
    testing::Collect(lobbies[0]->GetSceneObject().GetTransform(), labels);
    const std::string text = app::Util::ChipFormat(kWallet, false, false);
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [&](const platform::TextLabel* label) { return label->Text() == text; });
    return found == labels.end() ? nullptr : *found;
  }
  // After the claim: the popup closes, the chips fly to the wallet, which counts up from what it read
  // to what it read plus `claimed`, frame by frame; nothing from the tap on logs an error.
  void ExpectTheClaimedChipsCountIntoTheWallet(platform::TextLabel& wallet, std::int64_t claimed) {
    const std::string before = app::Util::ChipFormat(kWallet, false, false);
    const std::string after = app::Util::ChipFormat(kWallet + claimed, false, false);
    ASSERT_TRUE(ServeUntil([] { return Bonus() == nullptr; })) << "the bonus closed after the claim";
    bool flew = false;
    std::vector<std::string> read;
    for (int frame = 0; frame < 10 * 60 && wallet.Text() != after; ++frame) {
      flew = flew || !testing::Shown<views::CollectItemView>().empty();
      if (read.empty() || read.back() != wallet.Text()) read.push_back(wallet.Text());
      Frames(1);
    }
    EXPECT_TRUE(flew) << "no chip flew to the wallet";
    EXPECT_EQ(wallet.Text(), after) << "the wallet does not read the claimed chips";
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const std::string& text) {
      return text != before && text != after;
    })) << "the wallet jumped instead of counting up";
    EXPECT_EQ(ErrorsBetween(fromTheOffer_, Lines().size()), std::vector<std::string>{});
  }
  void OpenTheOffer(bool withAnAd = false) {
    SignInToTheLobby();
    if (withAnAd) LoadARewardedAd();
    ASSERT_TRUE(ServeUntil([] { return Bonus() != nullptr; })) << "the lobby offers the bonus";
    fromTheOffer_ = Lines().size();
    ASSERT_TRUE(TapWhenShown("TapToCollectButton", &Bonus()->GetSceneObject()));
    Frames(90);
  }
  // The log's length when the player tapped TAP TO COLLECT.
  std::size_t fromTheOffer_ = 0;
};

TEST_P(DailyBonusOffer, WithoutALoadedAdOnlyTheClaimShowsAndTheClaimIsPlain) {
  OpenTheOffer();
  meta::DailyBonusUiView* bonus = Bonus();
  ASSERT_NE(bonus, nullptr);
  platform::SceneObject* watch = Child(bonus->GetSceneObject(), "WatchButton");
  ASSERT_NE(watch, nullptr);
  EXPECT_NE(checks::TapProblem(*watch), "") << "no Watch button takes a touch";
  EXPECT_FALSE(bonus->txtSecondRewardTitle->GetSceneObject().ActiveInHierarchy()) << "no offer line";
  EXPECT_FALSE(bonus->txtSecondRewardAmount->GetSceneObject().ActiveInHierarchy());
  platform::TextLabel* wallet = Wallet();
  ASSERT_NE(wallet, nullptr) << "the lobby's wallet reads the chips signed in with";
  ASSERT_TRUE(TapWhenShown("ClaimButton", &bonus->GetSceneObject()));
  ASSERT_TRUE(ServeUntil([&] { return Collects().size() == 1; }));
  // The offer and the claim log no error.
  EXPECT_EQ(ErrorsBetween(fromTheOffer_, Lines().size()), std::vector<std::string>{});
  EXPECT_FALSE(WithAdReward(Collects()[0]));
  ExpectTheClaimedChipsCountIntoTheWallet(*wallet, kTodaysChips);
}

TEST_P(DailyBonusOffer, WithALoadedAdWatchShowsItOnceAndTheClaimCarriesItsReward) {
  OpenTheOffer(true);
  meta::DailyBonusUiView* bonus = Bonus();
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->txtSecondRewardTitle->GetSceneObject().ActiveInHierarchy()) << "the ad's offer line";
  EXPECT_TRUE(bonus->txtSecondRewardAmount->GetSceneObject().ActiveInHierarchy());
  platform::TextLabel* wallet = Wallet();
  ASSERT_NE(wallet, nullptr) << "the lobby's wallet reads the chips signed in with";
  ASSERT_TRUE(TapWhenShown("WatchButton", &bonus->GetSceneObject()));
  ASSERT_TRUE(ServeUntil([] { return Sdk()->CallsOf("showRewardedAd").size() == 1; })) << "the ad shows";
  platform::HeadlessAdsSdk::SendCallback("OnRewardedAdDisplayed", RewardedHash() + ":DailyBonus:imp");
  platform::HeadlessAdsSdk::SendCallback("OnRewardedAdDismissed", RewardedHash() + ":1:DailyBonus:imp");
  ASSERT_TRUE(ServeUntil([&] { return Collects().size() == 1; })) << "the claim went";
  EXPECT_EQ(ErrorsBetween(fromTheOffer_, Lines().size()), std::vector<std::string>{});
  Frames(60);
  EXPECT_EQ(Sdk()->CallsOf("showRewardedAd").size(), 1U) << "the ad showed once";
  ASSERT_EQ(Collects().size(), 1U);
  EXPECT_TRUE(WithAdReward(Collects()[0])) << Collects()[0].target << " " << Collects()[0].body;
  ExpectTheClaimedChipsCountIntoTheWallet(*wallet, kTodaysChips + kTodaysAdChips);
}

INSTANTIATE_TEST_SUITE_P(Phones, DailyBonusOffer,
                         ::testing::Values(checks::kResolutions[1], checks::kResolutions[3]),
                         [](const auto& info) { return checks::TestNameOf(info.param); });

}  // namespace
}  // namespace kavrik::client

// The reward center as the player meets it on every screen size: opened by its controller against
// the loopback game server with a realistic state and the packaged English texts, its four cards
// front and back, the level card with nothing left to claim, and the reward popup a claim opens;
// every shown button inside the safe area and reached by a tap at its screen point, every shown
// text whole and unobstructed, the backdrops over the whole screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/reward_center_fixture.h"
#include "tests/support/screen_checks.h"

namespace kavrik::meta::testing {
namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// A player of level 12 with a reward to claim, twelve million chips and four tickets: Bronze ready,
// Silver a day's wait away, Gold out of reach.
std::shared_ptr<protocol::RewardCenterOutputResponse> RealisticState() {
  auto state = State();
  state->LevelRewards = protocol::MakeList<protocol::Record<protocol::RewardPrint>>({Reward(12, 125'000, 5)});
  state->CurrentLevelsReward = Reward(13, 150'000, 6);
  state->CurrentLevel = 12;
  state->CurrentExperience = 1'800;
  state->CurrentLevelInitialExperience = 1'000;
  state->NextLevelExperience = 3'000;
  state->Chips = 12'345'678;
  state->Tickets = 4;
  state->Vaults = protocol::MakeList<protocol::Record<protocol::Vault>>(
      {MakeVault(1, 25'000, 2, 0), MakeVault(2, 250'000, 4, kDay - 60'000), MakeVault(3, 2'500'000, 10, 0)});
  return state;
}

class RewardCenterScreenTest : public RewardCenterTest {
 protected:
  void SetUp() override {
    RewardCenterTest::SetUp();
    screens_.emplace();
    ASSERT_TRUE(english_->Loaded());
    app::controllers::ControllerServices::Instance().localizer = english_;
    app::localization::Localization::SetService(english_);
  }
  void TearDown() override {
    RewardCenterTest::TearDown();
    screens_.reset();
  }

  // Taps `button` as a player does and lets its effect play for `seconds`.
  void TapAndWait(platform::SceneObject& button, double seconds = 0.6) {
    EXPECT_EQ(screen_checks::Tap(button), "");
    Step(static_cast<int>(seconds * 60));
  }
  platform::SceneObject& Root() const { return Screen()->GetSceneObject(); }
  void ExpectPlayable(platform::SceneObject& root, std::size_t buttons) {
    std::size_t shown = 0;
    EXPECT_EQ(ScreenProblems(root, {&root}, &shown), std::vector<std::string>{});
    EXPECT_EQ(shown, buttons);
  }

  std::optional<ReferenceScreen> screens_;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

TEST_F(RewardCenterScreenTest, EveryCardSideAndTheRewardPopupFitEveryScreenAndTakeTheirTaps) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    const auto state = RealisticState();
    server_.ClearReceived();
    ASSERT_EQ(Open(state), std::optional<bool>(true));
    Step(40);  // the viewport's slide
    const auto& silver = *Screen()->Card(2)->vaultItem;
    EXPECT_EQ(silver.CollectInText.Get()->Text(), "Collect in 23h 59m");
    // Close, the four claims and the four flip buttons.
    ExpectPlayable(Root(), 9);
    CaptureScreen(resolution, "reward_center_cards");

    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      SCOPED_TRACE(card);
      RewardCenterItemUiView* item = Screen()->Card(card);
      platform::SceneObject* flip = nullptr;
      for (platform::SceneObject* button : ShownButtons(item->GetSceneObject()))
        if (button->Name() == "InfoButton") flip = button;
      ASSERT_NE(flip, nullptr);
      TapAndWait(*flip);
      EXPECT_TRUE(item->IsFlipped());
    }
    // Close and the flip buttons: the claims turned away with the fronts.
    ExpectPlayable(Root(), 5);
    CaptureScreen(resolution, "reward_center_info");
    for (int card = 0; card < RewardCenterUiView::kCards; ++card) Screen()->Card(card)->Flip();
    Step(30);

    // Nothing left to claim: the level card shows the level being played towards, without its bar.
    auto reached = RealisticState();
    reached->LevelRewards->clear();
    Screen()->SetRewardCenter(*reached, reached->Chips);
    ExpectPlayable(Root(), 9);
    Screen()->SetRewardCenter(*state, state->Chips);

    platform::SceneObject* claim = nullptr;
    for (platform::SceneObject* button : ShownButtons(Screen()->Card(0)->GetSceneObject()))
      if (button->Name() == "LevelClaimButton") claim = button;
    ASSERT_NE(claim, nullptr);
    TapAndWait(*claim, 1.5);
    RewardCenterPopUpUiView* popup = PopUp();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->TitleText(), "Level 12 Reward");
    ExpectPlayable(popup->GetSceneObject(), 1);
    CaptureScreen(resolution, "reward_center_popup");

    rewardCenter_->ForceToClose();
    Step(3);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing

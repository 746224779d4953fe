// The reward center as the player meets it on every screen size: opened by its controller against
// the loopback game server with a realistic state and the packaged English texts, its four cards
// front and back, the level card with nothing left to claim, and the reward popup a claim opens;
// every shown button inside the safe area and reached by a tap at its screen point, every shown
// text whole and unobstructed, the backdrops over the whole screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/reward_center_fixture.h"
#include "tests/meta/reward_center_on_screen.h"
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

class RewardCenterScreenTest : public RewardCenterOnScreenTest {
 protected:
  // Taps `button` as a player does and lets its effect play for `seconds`.
  void TapAndWait(platform::SceneObject& button, double seconds = 0.6) {
    EXPECT_EQ(screen_checks::Tap(button), "");
    Step(static_cast<int>(seconds * 60));
  }
  void ExpectPlayable(platform::SceneObject& root, std::size_t buttons) {
    std::size_t shown = 0;
    EXPECT_EQ(ScreenProblems(root, {&root}, &shown), std::vector<std::string>{});
    EXPECT_EQ(shown, buttons);
  }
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

// The figure a counter reads: its digits, and whether it shows a minus sign.
struct Reading {
  std::int64_t value = 0;
  bool negative = false;
};
Reading Read(const platform::TextLabel& label) {
  Reading reading;
  for (const char c : label.Text()) {
    if (c == '-') reading.negative = true;
    if (c >= '0' && c <= '9') reading.value = reading.value * 10 + (c - '0');
  }
  return reading;
}

// A level claim tapped as soon as the popup's claim button can be tapped, the game server's answer
// coming at once or two seconds late: the counters never read less than the balances before the
// claim nor a minus sign, never more than the server's balances, and five seconds after the answer
// they read the server's balances, taken from the answer's user before the refresh comes.
TEST_F(RewardCenterScreenTest,
       TheCountersRunFromTheBalanceBeforeTheClaimToTheServersWhateverTheAnswersDelay) {
  constexpr std::int64_t kBefore = 250'000;
  constexpr std::int64_t kAfter = 5'250'000;
  constexpr std::int64_t kTicketsBefore = 99'900;
  constexpr std::int64_t kTicketsAfter = 99'999;
  struct Case {
    const char* name;
    double answerAfter;  // seconds after the claim request
  };
  const Case cases[] = {{"a prompt answer", 0.0}, {"an answer two seconds late", 2.0}};
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[1], screen_checks::kResolutions[3]}) {
    screen_checks::UseScreen(resolution);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(resolution.name) + ", " + c.name);
      auto state = RealisticState();
      state->LevelRewards =
          protocol::MakeList<protocol::Record<protocol::RewardPrint>>({Reward(12, kAfter - kBefore, 99)});
      state->Chips = kBefore;
      state->Tickets = kTicketsBefore;
      server_.ClearReceived();
      ASSERT_EQ(Open(state), std::optional<bool>(true));
      Step(40);
      platform::SceneObject* claim = nullptr;
      for (platform::SceneObject* button : ShownButtons(Screen()->Card(0)->GetSceneObject()))
        if (button->Name() == "LevelClaimButton") claim = button;
      ASSERT_NE(claim, nullptr);
      server_.ClearReceived();
      ASSERT_EQ(screen_checks::Tap(*claim), "");
      ASSERT_TRUE(WaitForRequest<protocol::TakeRewardRequest>());
      server_.ClearReceived();

      const platform::TextLabel& chips = *Named(Root(), "ChipText")->GetComponent<platform::TextLabel>();
      const platform::TextLabel& tickets = *Named(Root(), "TicketText")->GetComponent<platform::TextLabel>();
      RewardCenterPopUpUiView* popup = PopUp();
      platform::SceneObject* popupClaim = Named(popup->GetSceneObject(), "ClaimButton");
      ASSERT_NE(popupClaim, nullptr);
      bool tapped = false;
      bool answered = false;
      bool refreshed = false;
      int sinceAnswer = 0;
      for (int frame = 0; frame < 60 * 12 && sinceAnswer < 5 * 60; ++frame) {
        SCOPED_TRACE(frame);
        if (!answered && frame >= static_cast<int>(c.answerAfter * 60.0)) {
          auto taken = Response<protocol::LevelRewardIsTakenResponse>();
          taken->RewardPrint = Reward(12, kAfter - kBefore, 99);
          taken->User = std::make_shared<protocol::User>();
          taken->User->ChipsForTotal = kAfter;
          taken->User->ChipsForWallet = kAfter;
          taken->User->Tickets = kTicketsAfter;
          Answer(taken);
          answered = true;
        }
        if (answered && !refreshed && !RequestsOf<protocol::FetchRewardCenterInfoRequest>().empty()) {
          auto next = RealisticState();
          next->LevelRewards->clear();
          next->Chips = kAfter;
          next->Tickets = kTicketsAfter;
          Answer(next);
          refreshed = true;
        }
        // The claim button takes a tap once it has grown in.
        if (!tapped && popup->IsOpen() && screen_checks::TapProblem(*popupClaim).empty() &&
            popupClaim->GetTransform().LocalScale().x >= 1.0f) {
          ASSERT_EQ(screen_checks::Tap(*popupClaim, 1), "");
          tapped = true;
        }
        Pump(1);
        if (answered && tapped) ++sinceAnswer;
        for (const auto& [label, low, high] :
             {std::tuple{&chips, kBefore, kAfter}, std::tuple{&tickets, kTicketsBefore, kTicketsAfter}}) {
          const Reading reading = Read(*label);
          ASSERT_FALSE(reading.negative) << label->Text();
          ASSERT_GE(reading.value, low) << label->Text();
          ASSERT_LE(reading.value, high) << label->Text();
        }
      }
      EXPECT_TRUE(tapped) << "the popup's claim button never took a tap";
      EXPECT_EQ(Read(chips).value, kAfter) << chips.Text();
      EXPECT_EQ(Read(tickets).value, kTicketsAfter) << tickets.Text();
      rewardCenter_->ForceToClose();
      Step(3);
    }
  }
}

}  // namespace
}  // namespace kavrik::meta::testing

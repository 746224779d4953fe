// The reward center's views on the headless engine: the vault card's availability and timer, the
// level card and its bar, the vault's frame animation and door slide, the reward popup's items,
// count-up and closing, and the table's level badge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "app/views/canvas_factory.h"
#include "app/views/parts/ui_parts.h"
#include "meta/views/level_reward_ui_view.h"
#include "meta/views/reward_center_assets.h"
#include "meta/views/reward_center_popup_ui_view.h"
#include "meta/views/reward_center_ui_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite.h"
#include "tests/app/app_test_fixture.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/reward_center_fixture.h"
#include "tests/support/screen_checks.h"

namespace kavrik::meta::testing {
namespace {

using platform::Engine;

// Engine frames of `seconds` each, `count` times.
void Advance(double seconds, int count = 1) {
  // Time is cut into small frames so that animations pass through their middle states, as they
  // would on a device: Advance(0.05, 8) is 0.4 s in eight frames, not one jump.
  for (int i = 0; i < count; ++i) Engine::Instance().Step(seconds);
}

// What the popup calls back: the balances go to the screen as the real controller passes them.
class ScreenController final : public IRewardCenterController {
 public:
  // The popup tests draw nothing from these two calls, so they are neither recorded nor counted.
  void CompositeOpen() override {}
  void SetReadyToOpen() override {}
  // The value is recorded before it is passed on, so chips_ keeps the exact order of the popup's
  // calls; the count-up test reads it as a sequence and the closing test reads its first entry.
  // While no screen is set, the value is still recorded and nothing is forwarded.
  void SetChips(std::int64_t chips) override {
    chips_.push_back(chips);
    if (RewardCenterUiView* view = screen.Get()) view->UpdateChips(chips);
  }
  void SetTickets(std::int64_t tickets) override {
    tickets_.push_back(tickets);
    if (RewardCenterUiView* view = screen.Get()) view->UpdateTickets(tickets);
  }
  // Counted and not just flagged, so that the closing test can tell one notification from a
  // repeated one.
  void Active() override { ++actives; }
  platform::ObjectRef<RewardCenterUiView> screen;
  std::vector<std::int64_t> chips_;
  std::vector<std::int64_t> tickets_;
  int actives = 0;
};

// Each test gets its own reward center, built by the real builder, with a recording controller
// behind the popup. The tests then drive the views directly, without a server.
class RewardCenterViewsTest : public app::testing::AppTest {
 protected:
  // The texts go in before the view is built, so whatever it reads while being built already comes
  // from them. The controller needs the screen and the popup needs the controller, hence the
  // order; the last Step gives the new components one frame before a test touches them.
  void SetUp() override {
    AppTest::SetUp();
    app::localization::Localization::SetService(texts_);
    SceneObject& root = Engine::Instance().CreateSceneObject("RewardCenter");
    BuildRewardCenterView(root);
    screen_ = root.GetComponent<RewardCenterUiView>();
    controller_->screen = screen_;
    screen_->GetRewardCenterPopUpUiView()->SetRewardCenterController(controller_);
    Step();
  }
  // The text service is set through a static call and would outlast the fixture, so it is taken
  // out again before the next test can meet it.
  void TearDown() override {
    app::localization::Localization::SetService(nullptr);
    AppTest::TearDown();
  }
  using SceneObject = platform::SceneObject;

  RewardCenterPopUpUiView* PopUp() const { return screen_->PopUp(); }
  // Looks at direct children only and takes the first with the name. A miss is recorded as a
  // failure and the parent is returned, so the caller still holds a valid reference and the test
  // runs on to report its other checks.
  static SceneObject& Child(SceneObject& parent, const std::string& name) {
    platform::Transform& transform = parent.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      if (transform.GetChild(i)->GetSceneObject().Name() == name)
        return transform.GetChild(i)->GetSceneObject();
    }
    ADD_FAILURE() << "no child " << name;
    return parent;
  }
  // Only the cost and the waiting time vary between cases. The time is in milliseconds: 61'000 is
  // one minute and one second.
  static protocol::Vault Vault(std::int64_t cost, std::int64_t time) {
    protocol::Vault vault;
    vault.VaultId = 2;
    vault.Chips = 5'000;
    vault.TicketCost = cost;
    vault.remainingTime = time;
    return vault;
  }

  std::shared_ptr<RewardTexts> texts_ = std::make_shared<RewardTexts>();
  std::shared_ptr<ScreenController> controller_ = std::make_shared<ScreenController>();
  // Not owned: the component belongs to the scene object made in SetUp.
  RewardCenterUiView* screen_ = nullptr;
};

TEST_F(RewardCenterViewsTest, AVaultIsClaimableWithEnoughTicketsAndNoTimeLeftAndOtherwiseShowsItsTimer) {
  // Claiming needs both enough tickets and no time left, while the timer depends on the time
  // alone. A null collectIn means that the timer's text is not compared, as the panel is hidden in
  // those cases.
  struct Case {
    const char* name;
    std::int64_t tickets, cost, time;
    bool claimable, timer;
    const char* collectIn;
  };
  // 90'061'000 ms is 25 h 1 min 1 s and reads "01h 01m": the whole day and the seconds do not
  // appear in the text. 61'000 ms reads "00h 01m" in the same way.
  const Case cases[] = {
      {"ready", 5, 5, 0, true, false, nullptr},
      {"too few tickets", 4, 5, 0, false, false, nullptr},
      {"1 d 1 h 1 min 1 s left", 9, 5, 90'061'000, false, true, "[rewardcenter_collectIn]01h 01m"},
      {"too few and waiting", 1, 5, 61'000, false, true, "[rewardcenter_collectIn]00h 01m"},
  };
  // One card serves the four cases in turn, so each must also undo what the one before it left.
  // The second case, for example, has to disable the button that the first one enabled.
  RewardCenterItemUiView* card = screen_->Card(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const protocol::Vault vault = Vault(c.cost, c.time);
    // The vault is handed over by address; the local lives until the checks of its case are done.
    card->SetRewardItem(false, VaultType::Silver, 0, 0, 0, nullptr, false, &vault);
    // Availability is decided by this second call, which gets the player's tickets beside the
    // vault's own cost and time.
    card->CheckTicketsForEnableVault(c.tickets, c.cost, c.time);
    const auto& parts = *card->vaultItem;
    EXPECT_EQ(parts.ClaimButton.Get()->Interactable(), c.claimable);
    EXPECT_EQ(parts.ClaimButton.Get()->Enabled(), c.claimable);
    EXPECT_EQ(parts.TimerPanel.Get()->ActiveSelf(), c.timer);
    if (c.collectIn != nullptr) {
      EXPECT_EQ(parts.CollectInText.Get()->Text(), c.collectIn);
    }
    EXPECT_EQ(parts.VaultTypeText.Get()->Text(), "Silver");
    EXPECT_EQ(parts.TicketCountText.Get()->Text(), std::to_string(c.cost));
  }
}

TEST_F(RewardCenterViewsTest, TheLevelCardShowsTheRewardToClaimOrTheCurrentLevelsWithoutClaimOrBar) {
  // The fixture's state holds a level reward waiting to be claimed, for level 7, so the card shows
  // that reward and not the level the player is on.
  auto state = State();
  screen_->SetRewardCenter(*state, state->Chips);
  const auto& level = *screen_->Card(0)->levelItem;
  EXPECT_EQ(level.LevelText.Get()->Text(), "7");
  EXPECT_EQ(level.TicketCountText.Get()->Text(), "3 tickets");
  EXPECT_EQ(level.ChipCountText.Get()->Text(), "2500[rewardcenter_rewardpopup_chips]");
  EXPECT_TRUE(level.ClaimButton.Get()->Interactable());
  EXPECT_TRUE(level.FillImageHolder.Get()->ActiveSelf());
  EXPECT_FLOAT_EQ(level.FillImage.Get()->FillAmount(), 0.25f);

  // With no reward left to claim, the same card falls back to the current level, 8. Filling it a
  // second time shows that the button and the bar are really switched off, and were not merely off
  // from the start.
  state->LevelRewards->clear();
  screen_->SetRewardCenter(*state, state->Chips);
  EXPECT_EQ(level.LevelText.Get()->Text(), "8");
  EXPECT_EQ(level.LevelHeaderSecondaryText.Get()->Text(), "Level 8 reward");
  EXPECT_FALSE(level.ClaimButton.Get()->Interactable());
  EXPECT_FALSE(level.ClaimButton.Get()->Enabled());
  EXPECT_FALSE(level.FillImageHolder.Get()->ActiveSelf());
}

TEST(RewardCenterLevelFillTest, FillsByTheShareOfTheLevelAndIsFullWhenTheLevelHasNoSpan) {
  // The arguments are the current points, the next level's and the level's first: (150 - 100) /
  // (300 - 100) = 0.25.
  EXPECT_FLOAT_EQ(RewardCenterItemUiView::LevelFill(150, 300, 100), 0.25f);
  EXPECT_FLOAT_EQ(RewardCenterItemUiView::LevelFill(100, 300, 100), 0.0f);
  // Here the span is zero and a plain division would be 0 / 0; the bar is full instead.
  EXPECT_FLOAT_EQ(RewardCenterItemUiView::LevelFill(500, 500, 500), 1.0f) << "next = initial";
  // A next value below the initial one counts as no span either. The plain ratio, 0 / -100, would
  // leave the bar empty.
  EXPECT_FLOAT_EQ(RewardCenterItemUiView::LevelFill(500, 400, 500), 1.0f);
}

TEST_F(RewardCenterViewsTest, AFrameAnimationShowsANewSpriteEveryTenthOfASecondForTwoPasses) {
  SceneObject& object = Engine::Instance().CreateSceneObject("Vault");
  auto* image = object.AddComponent<platform::Image>();
  auto* animation = object.AddComponent<RewardCenterVaultAnimationController>();
  // Taken by reference: the settings below must reach the component's own animation, not a copy.
  SpriteAnimation& frames = animation->vaultLockAnimation;
  frames.Image = image;
  for (int i = 0; i < 5; ++i) {
    platform::Sprite::Settings settings;
    settings.name = "Frame" + std::to_string(i);
    settings.size = {10.0f, 10.0f};
    frames.Sprites.push_back(platform::Sprite::Create(std::move(settings)));
  }
  // The duration covers both passes together: 1.0 s over 5 sprites times 2 loops gives 0.1 s for
  // each sprite. Were it the length of one pass, each sprite would stay for 0.2 s and the expected
  // list would not match.
  frames.Duration = 1.0f;
  frames.LoopCount = 2;
  frames.UseDurationFrameRate = true;
  int completed = 0;
  // The listener must fire once at the very end, not once for each pass.
  frames.CompleteCallback.AddListener([&completed] { ++completed; });
  Step();
  animation->StartVaultLockAnimation();
  ASSERT_TRUE(animation->FramesRunning());
  std::vector<std::string> shown;
  // Ten steps play the two passes; the four extra ones show that the last sprite stays and that no
  // third pass begins.
  for (int step = 0; step < 14; ++step) {
    Advance(0.1);
    shown.push_back(image->GetSprite() != nullptr ? image->GetSprite()->Name() : "-");
  }
  const std::vector<std::string> expected = {"Frame0", "Frame1", "Frame2", "Frame3", "Frame4",
                                             "Frame0", "Frame1", "Frame2", "Frame3", "Frame4",
                                             "Frame4", "Frame4", "Frame4", "Frame4"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(animation->FramesRunning());
}

TEST_F(RewardCenterViewsTest, TheDoorSlidesOnceUntilTheNextReset) {
  // The door has two lock images: a still one, shown while the slide begins, and the animated one,
  // which the slide hides.
  RewardCenterVaultAnimationController* animation = screen_->Card(1)->vaultAnimationController.Get();
  platform::Image* lockStill = animation->vaultLockImage.Get();
  animation->SetVaultDoorMove();
  EXPECT_TRUE(animation->DoorSlideStarted());
  EXPECT_TRUE(lockStill->Enabled());
  EXPECT_FALSE(animation->vaultLockAnimation.Image.Get()->Enabled());
  // Repeating the call without a reset must not start a second slide.
  animation->SetVaultDoorMove();
  EXPECT_FALSE(lockStill->Enabled()) << "a later call only hides the still lock";
  // The reset clears the started mark, so a later call can slide the door again, and brings the
  // animated lock back.
  animation->ResetAnimation();
  EXPECT_FALSE(animation->DoorSlideStarted());
  EXPECT_TRUE(animation->vaultLockAnimation.Image.Get()->Enabled());
}

// The sides are turned by their horizontal scale: the hidden side is squeezed to 0 and the visible
// one stands at 1.
TEST_F(RewardCenterViewsTest, AFlipTurnsTheCardToItsInformationSideAndBack) {
  RewardCenterItemUiView* card = screen_->Card(1);
  platform::Transform& front = card->vaultItem->VaultFront.Get()->GetTransform();
  platform::Transform& info = card->vaultItem->VaultInfoSide.Get()->GetTransform();
  card->Flip();
  // Eight frames of 0.05 s make 0.4 s, enough for the whole turn, so the checks below see its end
  // and not a state on the way.
  Advance(0.05, 8);
  EXPECT_TRUE(card->IsFlipped());
  EXPECT_NEAR(front.LocalScale().x, 0.0f, 1e-4f);
  EXPECT_EQ(info.LocalScale().x, 1.0f);
  card->Flip();
  Advance(0.05, 8);
  EXPECT_FALSE(card->IsFlipped());
  EXPECT_NEAR(info.LocalScale().x, 0.0f, 1e-4f);
  EXPECT_EQ(front.LocalScale().x, 1.0f);
  // The flip also punches the card's own scale, apart from that of its two sides; a card that kept
  // part of it would grow or shrink with repeated flips.
  EXPECT_NEAR(card->GetSceneObject().GetTransform().LocalScale().x, 1.0f, 1e-4f) << "the punch returns";
}

TEST_F(RewardCenterViewsTest, ALoneChipsRewardShowsOnlyChipsAndLandsInTheCentre) {
  RewardCenterPopUpUiView* popup = PopUp();
  popup->Active();
  popup->SetRewardTitleText("Level 3 reward");
  // Zero tickets do more than hide the ticket item: they also change where the chips land, the
  // centre instead of their resting place.
  popup->SetTicketRewardCount(0);
  popup->SetChipsRewardCount(500);
  // Twenty frames make one second, after which the items have landed and stand at full size.
  Advance(0.05, 20);
  SceneObject& frame = Child(popup->GetSceneObject(), "SafeArea");
  SceneObject& chips = Child(frame, "ChipsReward");
  SceneObject& tickets = Child(frame, "TicketsReward");
  EXPECT_TRUE(chips.ActiveSelf());
  EXPECT_FALSE(tickets.ActiveSelf());
  const platform::Vector3 at = chips.GetTransform().LocalPosition();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.0f, 1e-3f);
  EXPECT_NEAR(chips.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  // The amount is formatted with the dollar sign and followed by the text's key in brackets, as
  // the test texts return it.
  EXPECT_EQ(chips.GetComponentInChildren<platform::TextLabel>()->Text(),
            "$500  [rewardcenter_rewardpopup_chips]");

  // With tickets both land on their resting places.
  popup->SetTicketRewardCount(2);
  // The popup is still open from the first part, so the chips have to leave the centre again; the
  // landing place follows the latest counts.
  popup->SetChipsRewardCount(500);
  Advance(0.05, 20);
  // The target is read from the layout's marker objects, so moving a marker needs no change here.
  // The sign checks below still demand chips on the left and tickets on the right.
  EXPECT_NEAR(chips.GetTransform().LocalPosition().x,
              Child(frame, "ChipsRest").GetTransform().LocalPosition().x, 1e-3f);
  EXPECT_NEAR(tickets.GetTransform().LocalPosition().x,
              Child(frame, "TicketsRest").GetTransform().LocalPosition().x, 1e-3f);
  EXPECT_LT(chips.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_GT(tickets.GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(RewardCenterViewsTest, TheCountUpAboveTwoToTheThirtyFirstNeitherWrapsNorClamps) {
  // The two ends lie on either side of 2'147'483'648: the count starts 648 below it and ends 352
  // above. A 32-bit value would wrap to a negative number, which the order check catches, or stop
  // at the limit, which the final check catches.
  constexpr std::int64_t kFrom = 2'147'483'000;
  constexpr std::int64_t kTo = 2'147'484'000;
  // The balance on the screen is what the count-up starts from.
  screen_->UpdateChips(kFrom);
  PopUp()->PlayUserChipUpdateAnimation(kTo);
  // Forty frames at thirty a second are about 1.33 s, long enough for the count to end.
  Advance(1.0 / 30, 40);
  ASSERT_FALSE(controller_->chips_.empty());
  std::int64_t previous = kFrom;
  // The values may repeat but never fall, and none may pass the target, not even for one frame.
  for (const std::int64_t value : controller_->chips_) {
    EXPECT_GE(value, previous);
    EXPECT_LE(value, kTo);
    previous = value;
  }
  EXPECT_EQ(controller_->chips_.back(), kTo);
  EXPECT_EQ(PopUp()->CurrentUserChip(), kTo);
}

TEST_F(RewardCenterViewsTest, ThePopupClosesOneAndAHalfSecondsAfterTheChipsClaim) {
  RewardCenterPopUpUiView* popup = PopUp();
  // The old balance has to be on the screen before the claim, as the popup's counter starts from
  // it.
  screen_->UpdateChips(10'000);
  popup->Active();
  popup->SetTicketRewardCount(0);
  popup->SetChipsRewardCount(500);
  // No frame runs before the next check, so the first value must reach the controller during the
  // calls themselves.
  popup->PlayChipMoveCommand();
  EXPECT_EQ(controller_->chips_.front(), 10'000) << "the counter first shows the balance before the reward";
  // The new balance, 10'000 + 500, comes only after the move has begun.
  popup->SetClaimedBalances(10'500, 0);
  // 1.4 s have passed here and 1.6 s after the next Advance. The limit of 1.5 s lies between the
  // two, so small rounding errors in the summed frames cannot tip the result.
  Advance(0.1, 14);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(controller_->actives, 0);
  Advance(0.1, 2);
  EXPECT_FALSE(popup->IsOpen());
  // The controller hears of the closing once, and not before it: the count was still 0 at 1.4 s.
  EXPECT_EQ(controller_->actives, 1);
  EXPECT_EQ(popup->GetSceneObject().GetTransform().LocalScale().x, 0.0f);
  PopUp()->PlayTicketMoveCommand();
  EXPECT_TRUE(controller_->tickets_.empty()) << "a claim without tickets moves none";
}

// ---- The table's level badge ----

class LevelRewardViewTest : public app::testing::AppTest {
 protected:
  // A failed ASSERT leaves SetUp early, and GoogleTest then skips the test body but still runs
  // TearDown. No test therefore works with a slot that was not built.
  void SetUp() override {
    AppTest::SetUp();
    // The game's texts, in which the claim button's caption reads.
    ASSERT_TRUE(english_->Loaded());
    english_->Install();
    // The builder returns a more general type; the tests need the concrete view for its sprites,
    // panels and button.
    slot_ =
        dynamic_cast<LevelRewardUiView*>(BuildLevelRewardSlot(Engine::Instance().CreateSceneObject("Slot")));
    Step();
  }
  // The English texts are installed globally, so they are removed even if SetUp stopped halfway.
  void TearDown() override {
    EnglishTexts::Uninstall();
    AppTest::TearDown();
  }
  LevelRewardUiView* slot_ = nullptr;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

TEST_F(LevelRewardViewTest, TheEmptyIconLeavesTheClaimButtonAsItWas) {
  slot_->SetLevelIcon();
  // Kept to compare with the empty icon's sprite, so the test does not depend on asset names.
  const auto full = slot_->IconSprite();
  EXPECT_TRUE(slot_->GetActive());
  // The active state follows the icon alone; the claim button is a separate matter and keeps both
  // of its flags.
  slot_->SetEmptyIcon();
  EXPECT_FALSE(slot_->GetActive());
  EXPECT_NE(slot_->IconSprite(), full);
  EXPECT_TRUE(slot_->ClaimButton()->Enabled());
  EXPECT_TRUE(slot_->ClaimButton()->Interactable());
}

TEST_F(LevelRewardViewTest, TheRewardPanelTogglesOpensFromStartAndCloses) {
  EXPECT_FALSE(slot_->RewardPanelOpen());
  slot_->OpenRewardPanel();
  EXPECT_TRUE(slot_->RewardPanelOpen());
  slot_->OpenRewardPanel();
  EXPECT_FALSE(slot_->RewardPanelOpen()) << "twice leaves it as it was";
  // Unlike the toggle, this call always ends with the panel open, so calling it twice does not
  // close it.
  slot_->OpenRewardPanelFromStart();
  slot_->OpenRewardPanelFromStart();
  EXPECT_TRUE(slot_->RewardPanelOpen());
  slot_->CloseRewardPanel();
  EXPECT_FALSE(slot_->RewardPanelOpen());
}

TEST_F(LevelRewardViewTest, TheOpenAnimationReachesFullSizeTheDelayAndTwoTenthsAfterTheCall) {
  platform::Transform& transform = slot_->SlotObject().GetTransform();
  // Starting from zero makes the wait visible; a slot already at full size would tell nothing
  // about the timing.
  transform.SetLocalScale({0.0f, 0.0f, 0.0f});
  slot_->OpenAnimation(0.1f);
  // Delay and growth take 0.1 + 0.2 = 0.3 s, six frames of 0.05 s. After five the size must still
  // differ from 1, on either side, so an animation that overshoots full size passes too.
  Advance(0.05, 5);
  EXPECT_GT(std::fabs(transform.LocalScale().x - 1.0f), 0.01f);
  Advance(0.05);
  EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(LevelRewardViewTest, TextsReadBackAndAmountsAreFormatted) {
  slot_->SetLevelText("12");
  EXPECT_EQ(slot_->GetLevelToParse(), "12");
  slot_->SetLevelChipsText(500);
  slot_->SetLevelTicketsText(3);
  // The first panel holds the chips, with a dollar sign, and the second the tickets, as a bare
  // number.
  EXPECT_EQ(slot_->RewardPanels()[0].AmountText.Get()->Text(), "$500");
  EXPECT_EQ(slot_->RewardPanels()[1].AmountText.Get()->Text(), "3");
}

// The table's level panel shows five badges in a row, the first with its reward panel open over
// it, as the panel fills them: levels 12 to 16, the reached ones full, the rest empty.
TEST_F(LevelRewardViewTest, ARowOfBadgesReadsWholeOnEveryScreen) {
  ReferenceScreen screens;
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // The screen is set before the canvas is fetched and the badges are laid out, so their layout
    // is made for this resolution.
    screen_checks::UseScreen(resolution);
    platform::Canvas* canvas = app::views::CanvasFactory::Instance()->GetDefaultCanvas();
    ASSERT_NE(canvas, nullptr);
    platform::SceneObject& root = Engine::Instance().CreateSceneObject("InGameUserProfile");
    platform::RectTransform::Of(root).SetParent(&canvas->GetTransform(), false);
    app::views::parts::CoverScreen(root);
    platform::SceneObject& ladder =
        app::views::parts::Area(app::views::parts::SafeArea(root), "Ladder", app::views::parts::kCentre,
                                {0.0f, -80.0f}, {520.0f, 160.0f});
    std::vector<LevelRewardUiView*> badges;
    // Centres run from -200 to 200 in steps of 100 and a slot is 90 wide. That leaves gaps of 10
    // and a row from -245 to 245, inside the ladder's width of 520.
    for (int i = 0; i < 5; ++i) {
      platform::SceneObject& slot =
          app::views::parts::Area(ladder, "LevelReward" + std::to_string(i), app::views::parts::kCentre,
                                  {-200.0f + 100.0f * static_cast<float>(i), 0.0f}, {90.0f, 140.0f});
      auto* badge = dynamic_cast<LevelRewardUiView*>(BuildLevelRewardSlot(slot));
      ASSERT_NE(badge, nullptr);
      badge->SetLevelText(std::to_string(12 + i));
      badge->SetLevelRankText(std::string());
      badge->SetLevelChipsText(125'000 + 25'000 * i);
      badge->SetLevelTicketsText(5 + i);
      if (i < 2) {
        badge->SetLevelIcon();
      } else {
        badge->SetEmptyIcon();
      }
      // Every badge's panel is switched off here and only the first is switched on again below,
      // which is why a single button may be found.
      badge->DisableRewardPanel();
      badges.push_back(badge);
    }
    badges[0]->EnableRewardPanel();
    badges[0]->OpenRewardPanelFromStart();
    Step(2);
    std::size_t buttons = 0;
    // Comparing with an empty list, instead of asking whether it is empty, prints the problems
    // themselves when the check fails.
    EXPECT_EQ(ScreenProblems(root, {}, &buttons), std::vector<std::string>{});
    EXPECT_EQ(buttons, 1U) << "the first badge's claim";
    EXPECT_EQ(badges[0]->RewardPanels()[0].AmountText.Get()->Text(), "$125,000");
    // A tap returns an empty text when it reached the object; anything else is the reason it did
    // not.
    EXPECT_EQ(screen_checks::Tap(badges[0]->ClaimButton()->GetSceneObject()), "");
    // The root goes before the next resolution, so the next row is built afresh and does not lie
    // over the old one.
    Engine::Instance().Destroy(root);
    Step();
  }
}

}  // namespace
}  // namespace kavrik::meta::testing

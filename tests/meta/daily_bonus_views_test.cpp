// The daily bonus popup's asset on the headless engine: what the cells and the offer show, where
// the first icon sits, the order of start, cell chain and prompt, the one press per showing, and
// the chips burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/util/util.h"
#include "meta/effects/free_chips_claimed.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "tests/meta/daily_bonus_fixture.h"
#include "tests/meta/meta_screen.h"
#include "tests/support/screen_checks.h"

namespace kavrik::meta::testing {
namespace {

using game::model::Status;

// Looks at the popup's parts directly, either just rendered or after its start has played, with
// helpers to find a cell and compare positions.
class DailyBonusViewsTest : public DailyBonusTest {
 protected:
  // The popup over `json`, rendered but not yet started.
  DailyBonusUiView* Rendered(const std::string& json) {
    daily_->SetDailyBonusInfo(Info(json));
    OpenLobby();
    // Stops at the first frame that has a view, before the start animation gets going. A failed
    // wait does not end the test and null is returned, so callers check the pointer first.
    EXPECT_TRUE(PumpUntil([this] { return View() != nullptr; }, 50));
    return View();
  }
  DailyBonusItemViewBase* Cell(int id) const {
    // Ids count from zero: day 3 is Cell(2) and day 7 is Cell(6). An unknown id gives null.
    for (auto* item : View()->itemViews)
      if (item->id == id) return item;
    return nullptr;
  }
  static void ExpectAt(const platform::Transform* transform, platform::Vector3 at) {
    // Returns from this helper on a null transform, which reports a failure instead of crashing on
    // the next line.
    ASSERT_NE(transform, nullptr);
    const platform::Vector3 pos = transform->LocalPosition();
    EXPECT_FLOAT_EQ(pos.x, at.x);
    EXPECT_FLOAT_EQ(pos.y, at.y);
    EXPECT_FLOAT_EQ(pos.z, at.z);
  }
  static float Alpha(const platform::Graphic* part) { return part->GetColor().a; }
};

// Calendar(3) pays 3 * 1000 = 3000 chips and 3 * 2000 = 6000 for the ad, while the "x3" comes from
// the multiplier field and not from the ratio of the amounts. There are no tickets, so the ticket
// icon stays hidden.
TEST_F(DailyBonusViewsTest, TheOfferShowsTheDayTheAmountsAndTheMultiplierAndTheCellsTheirDays) {
  DailyBonusUiView* view = Rendered(Calendar(3));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtDay->Text(), "DAY 3");
  EXPECT_EQ(view->txtSecondRewardTitle->Text(), "x3 MORE CHIPS");
  EXPECT_EQ(view->txtRewardAmount->Text(), app::Util::ChipFormat(3000));
  EXPECT_EQ(view->txtSecondRewardAmount->Text(), app::Util::ChipFormat(6000));
  EXPECT_FALSE(view->goFirstRewardTicketIcon->ActiveSelf());
  EXPECT_EQ(Cell(6)->txtTitle->Text(), "DAY 7");
  EXPECT_EQ(Cell(6)->Data->Status(), Status::Future);
}

// The server marks days 1 and 2 alike as taken. The model sets the one right before the current
// day apart as LastCollected, and only that cell, Cell(1), leaves its check mark to the animation.
TEST_F(DailyBonusViewsTest, ACollectedClassicDayIsCheckedAtOnceAndTheLastCollectedOneWaitsForTheChain) {
  Rendered(Calendar(3));
  auto* collected = dynamic_cast<ClassicDailyBonusItemView*>(Cell(0));
  auto* last = dynamic_cast<ClassicDailyBonusItemView*>(Cell(1));
  ASSERT_NE(collected, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(collected->goOverlay->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(collected->imgOverlay), 152.0f / 255.0f);
  EXPECT_FLOAT_EQ(collected->tfCheckIcon->LocalScale().x, 1.0f);
  EXPECT_EQ(last->Data->Status(), Status::LastCollected);
  EXPECT_FALSE(last->goOverlay->ActiveSelf()) << "checked by its animation after the start";
}

TEST_F(DailyBonusViewsTest, TheFirstIconMovesAsideOnATicketDayInEitherForm) {
  struct Case {
    int day;
    std::int64_t tickets;
    platform::Vector3 at;
  };
  // A classic cell shifts its first icon sideways for tickets, x from 0 to -59 on day 3. The day 7
  // cell shifts it down instead, y from -90 to -170.
  for (const Case& c : {Case{3, 0, {0.0f, -22.0f, 0.0f}}, Case{3, 5, {-59.0f, -22.0f, 0.0f}},
                        Case{7, 0, {0.0f, -90.0f, 0.0f}}, Case{7, 5, {0.0f, -170.0f, 0.0f}}}) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.tickets));
    // The view is built and rendered by hand, with no lobby or controller, so each case starts
    // from a fresh asset.
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("DailyBonus");
    BuildDailyBonusView(root);
    auto* view = root.GetComponent<DailyBonusUiView>();
    view->Initialize();
    view->SetDatabaseAndRender(
        game::model::DailyBonusDatabase::Builder(Info(Calendar(c.day, c.tickets))).Build());
    // The position in itemViews and the cell's id are both the day less one, which the next line
    // confirms before the positions are compared.
    DailyBonusItemViewBase* cell = view->itemViews[static_cast<std::size_t>(c.day - 1)];
    ASSERT_EQ(cell->id, c.day - 1);
    ExpectAt(cell->tfFirstCurrencyIcon, c.at);
    EXPECT_EQ(cell->goSecondCurrencyIcon->ActiveSelf(), c.tickets > 0);
    EXPECT_EQ(cell->goPlusIcon->ActiveSelf(), c.tickets > 0);
    if (c.tickets > 0) {
      EXPECT_EQ(cell->txtSecondCurrencyAmount->Text(), "5");
    }
    EXPECT_EQ(view->goFirstRewardTicketIcon->ActiveSelf(), c.tickets > 0);
    // Each case removes its own popup, so the four do not pile up in the scene.
    platform::Engine::Instance().Destroy(root);
    Step();
  }
}

TEST_F(DailyBonusViewsTest, ARewardTheCalendarLacksShowsADash) {
  std::string json = Calendar(3);
  const std::string chips = R"({"amount":3000,"rewardType":"CHIPS"})";
  // Only day 3's plain reward matches this text, as its ad reward is 6000. The text has to follow
  // the format Calendar writes: if it were not found, replace would throw.
  json.replace(json.find(chips), chips.size(), R"({"amount":2,"rewardType":"TICKETS"})");
  DailyBonusUiView* view = Rendered(json);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Cell(2)->txtFirstCurrencyAmount->Text(), "-");
  EXPECT_EQ(view->txtRewardAmount->Text(), "-");
  EXPECT_TRUE(Logged("[DailyBonusItemViewBase]::SetRewardCurrencyAmount: Currency not found!"));
  // With the ad the claim adds both parts, here 0 + 6000 = 6000. Without it there is no chip
  // reward at all, so the label shows the dash and not a zero.
  view->SetClaimedAmount(ClaimType::WithAdsClickWatch, game::model::Currency::Chip);
  EXPECT_EQ(view->txtClaimedRewardAmount->Text(), app::Util::ChipFormat(6000)) << "the missing part counts 0";
  view->SetClaimedAmount(ClaimType::NoAdsClickClaim, game::model::Currency::Chip);
  EXPECT_EQ(view->txtClaimedRewardAmount->Text(), "-");
}

// Steps frame by frame and notes when the check mark, the start of the fade and the tap button
// first appear, then compares those times.
TEST_F(DailyBonusViewsTest, TheStartThenTheCellChainThenThePromptFadesInOverItsTime) {
  DailyBonusUiView* view = Rendered(Calendar(3));
  ASSERT_NE(view, nullptr);
  auto* last = dynamic_cast<ClassicDailyBonusItemView*>(Cell(1));
  EXPECT_EQ(view->animator->CurrentStateName(), DailyBonusUiView::StateNameDailyBonusStart);
  EXPECT_TRUE(view->animator->Enabled());
  // A value of -1 means not seen yet, so each moment is recorded once, at its first frame.
  double t = 0.0, fadeStarted = -1.0, shown = -1.0, checked = -1.0;
  // Gives up after 300 frames, five seconds at 60 frames a second. The ASSERT_GT after the loop
  // turns that into a failure.
  for (int frame = 0; frame < 300 && shown < 0; ++frame) {
    Step();
    t += 1.0 / 60;
    // The check mark counts as done only when its overlay is on and its icon has practically
    // reached full size, with a little room for float rounding.
    if (checked < 0 && last->goOverlay->ActiveSelf() && last->tfCheckIcon->LocalScale().x >= 0.999f)
      checked = t;
    if (fadeStarted < 0 && Alpha(view->txtTapToCollect) > 0.0f) fadeStarted = t;
    if (view->goTapToCollectButton->ActiveSelf()) shown = t;
  }
  ASSERT_GT(shown, 0.0);
  EXPECT_FALSE(view->animator->Enabled()) << "disabled at the start's end";
  EXPECT_GE(fadeStarted, kDailyBonusStartSeconds);
  EXPECT_LE(checked, fadeStarted) << "the last collected day is checked before the prompt";
  // Both times are read at frame ends, so each can be off by up to a frame. That is why two frames
  // are allowed.
  EXPECT_NEAR(shown - fadeStarted, DailyBonusUiView::kTapToCollectFadeSeconds, 2.0 / 60);
  EXPECT_FLOAT_EQ(Alpha(view->txtTapToCollect), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(last->imgOverlay), 152.0f / 255.0f);
}

// The ad is ready, so both buttons are live. Claim comes first, so the watch press must not show
// an ad and the second claim must not send another request.
TEST_F(DailyBonusViewsTest, OnlyTheFirstOfClaimAndWatchReachesTheController) {
  ads_->ready = true;
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  EXPECT_EQ(View()->animator->CurrentStateName(), DailyBonusUiView::StateNameDailyBonusPopupWithAds);
  View()->OnPressedClaimButton();
  View()->OnPressedWatchButton();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(ads_->shows, 0);
  EXPECT_EQ(Collects().size(), 1U);
}

// HeldAdManager starts with no ad ready, and nothing here changes that.
TEST_F(DailyBonusViewsTest, WithoutAReadyAdTheOfferIsTheClaimOnlyPopup) {
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  EXPECT_FALSE(View()->goTapToCollectButton->ActiveSelf());
  EXPECT_EQ(View()->animator->CurrentStateName(), DailyBonusUiView::StateNameDailyBonusPopupNoAds);
  EXPECT_FALSE(View()->animator->Enabled()) << "the offer's end cue came";
}

TEST_F(DailyBonusViewsTest, TheBurstSpreadsTheChipsThenLandsThemShrunkOnTheTargetWithTrails) {
  OpenWithCalendar(Calendar(3));
  auto* burst = View()->GetSceneObject().GetComponent<DailyBonusFreeChipsClaimed>();
  ASSERT_NE(burst, nullptr);
  ASSERT_FALSE(burst->ChipsItems.empty());
  // Starts the burst directly, without a claim, so that its two phases can be timed from a known
  // frame.
  burst->ChipsFly02();
  // Rounded up to whole frames, so the spread has ended when the first chip is compared with its
  // place on the circle.
  Step(static_cast<int>(std::ceil(burst->chipDurationSpread * 60)));
  const platform::Vector3 spread = burst->ChipsItems[0]->Position();
  EXPECT_NEAR(spread.x, burst->CircularPositions[0]->Position().x, 1.0f);
  EXPECT_NEAR(spread.y, burst->CircularPositions[0]->Position().y, 1.0f);
  // Waits for the flight, eight times the target delay and 0.2 seconds of slack before looking,
  // because every chip is checked and not just the first.
  Step(static_cast<int>(
      std::ceil((burst->chipDurationTarget + burst->chipDurationTargetDelay * 8 + 0.2) * 60)));
  const platform::Vector3 target = burst->chipTarget->Position();
  for (platform::Transform* chip : burst->ChipsItems) {
    EXPECT_NEAR(chip->Position().x, target.x, 1.0f);
    EXPECT_NEAR(chip->Position().y, target.y, 1.0f);
    EXPECT_NEAR(chip->LocalScale().x, DailyBonusFreeChipsClaimed::kLandedScale, 0.01f);
  }
  for (platform::SceneObject* trail : burst->ChipsItemTrails) EXPECT_TRUE(trail->ActiveSelf());
}

// ---- The popup on every screen ----

// A week of rewards as a real calendar grows them, from 25,000 chips to one and a half million on
// day 7 ("1.50 M"), the ad offer three times each; day `current` is today, with `tickets`.
std::string RealisticCalendar(int current, std::int64_t tickets) {
  // One entry a day, read at day - 1. The top amount is there to test the longest labels and their
  // short form.
  constexpr std::int64_t kChips[] = {25'000, 50'000, 75'000, 100'000, 150'000, 250'000, 1'500'000};
  std::string days;
  for (int day = 1; day <= 7; ++day) {
    const char* state = day < current ? "ALREADY_TAKEN" : day == current ? "CURRENT_PRIZE" : "FUTURE_PRIZE";
    const std::int64_t chips = kChips[day - 1];
    std::string rewards = R"({"amount":)" + std::to_string(chips) + R"(,"rewardType":"CHIPS"})";
    if (day == current && tickets > 0)
      rewards += R"(,{"amount":)" + std::to_string(tickets) + R"(,"rewardType":"TICKETS"})";
    if (!days.empty()) days += ",";
    // The ad amount here is three times the plain one, in line with the multiplier of 3, so day 7
    // offers 4,500,000. Calendar in the fixture uses twice the amount instead.
    days += R"({"status":")" + std::string(state) + R"(","day":)" + std::to_string(day) + R"(,"rewards":[)" +
            rewards + R"(],"adRewards":[{"amount":)" + std::to_string(3 * chips) +
            R"(,"rewardType":"CHIPS"}]})";
  }
  return R"({"status":"available","countdown":7200,"ad_reward_multiplier":3,"calendar":[)" + days + "]}";
}

// Opens the popup at several resolutions and presses its buttons through screen taps instead of
// calling the view's handlers.
class DailyBonusScreenTest : public DailyBonusTest {
 protected:
  void SetUp() override {
    DailyBonusTest::SetUp();
    screens_.emplace();
  }
  void TearDown() override {
    // The base closes the popup and the lobby first, while the reference screen still stands.
    // SetUp does the two steps the other way round.
    DailyBonusTest::TearDown();
    screens_.reset();
  }
  platform::SceneObject* Shown(const char* name) const {
    // Searches only the buttons that are showing now, so null means the player is not offered that
    // button, and tests rely on this.
    for (platform::SceneObject* button : ShownButtons(View()->GetSceneObject()))
      if (button->Name() == name) return button;
    return nullptr;
  }
  platform::SceneObject& root() const { return View()->GetSceneObject(); }
  // Checks the problems and the count separately: a button that is missing or one too many need
  // not show up as a problem of the buttons that are there.
  void ExpectPlayable(std::size_t buttons) {
    platform::SceneObject& root = View()->GetSceneObject();
    std::size_t shown = 0;
    EXPECT_EQ(ScreenProblems(root, {&root}, &shown), std::vector<std::string>{});
    EXPECT_EQ(shown, buttons);
  }

  std::optional<ReferenceScreen> screens_;
};

TEST_F(DailyBonusScreenTest, TheCalendarAndTheOfferFitEveryScreenAndTakeTheirTaps) {
  struct Week {
    const char* name;
    int day;
    std::int64_t tickets;
  };
  ads_->ready = true;
  // The lobby opens once for the whole test and brings the first popup with it. Later rounds find
  // no view and queue the popup themselves.
  bool lobbyOpen = false;
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    for (const Week& week : {Week{"the last day, with tickets", 7, 5}, Week{"day 3, with tickets", 3, 2}}) {
      SCOPED_TRACE(std::string(resolution.name) + ", " + week.name);
      // Set before the popup opens, so that it is laid out for this resolution.
      screen_checks::UseScreen(resolution);
      daily_->SetDailyBonusInfo(Info(RealisticCalendar(week.day, week.tickets)));
      if (!lobbyOpen) OpenLobby();
      lobbyOpen = true;
      if (View() == nullptr) daily_->OpenInQueue();
      ASSERT_TRUE(
          PumpUntil([this] { return View() != nullptr && View()->goTapToCollectButton->ActiveSelf(); }, 400));
      // Index 6 is day 7, which is the current day in one week and a future day in the other. Its
      // 1,500,000 chips read the same in both.
      EXPECT_EQ(View()->itemViews[6]->txtFirstCurrencyAmount->Text(), "1.50 M");
      // The whole safe area collects; the offer's claim lies over it, its watch comes with the offer.
      ExpectPlayable(2);
      if (week.day == 7) CaptureScreen(resolution, "daily_bonus_week");
      platform::SceneObject* tap = Shown("TapToCollectButton");
      ASSERT_NE(tap, nullptr);
      // Tap returns a description of what went wrong, and an empty one when the touch reached the
      // button.
      EXPECT_EQ(screen_checks::Tap(*tap), "");
      Pump(40);
      // Still two buttons, but now they are claim and watch, as the ad is ready and the tap button
      // has gone.
      ExpectPlayable(2);
      if (week.day == 3) CaptureScreen(resolution, "daily_bonus_offer");
      platform::SceneObject* claim = Shown("ClaimButton");
      ASSERT_NE(claim, nullptr);
      EXPECT_EQ(screen_checks::Tap(*claim), "");
      // The claim's chips burst out around the offer the player collected on.
      const auto* burst = root().GetComponent<DailyBonusFreeChipsClaimed>();
      ASSERT_NE(burst, nullptr);
      // Must follow the claim tap directly, since the burst is running by then. The callback lets
      // the check move the game on one frame at a time.
      EXPECT_EQ(BurstSpreadProblems(*burst, screen_checks::ScreenPointOf(*Named(root(), "ClaimPopup")),
                                    [this] { Pump(1); }),
                std::vector<std::string>{});
      // The popup has to be gone before the next round, or that round would look at the old view
      // and not open a new one.
      ASSERT_TRUE(RunUntilClosed());
    }
  }
  // Two weeks for each resolution, and one claim for each week.
  EXPECT_EQ(Collects().size(), 2 * screen_checks::kResolutions.size());
}

// The offer follows the ad: without a loaded one only the claim button shows and takes a touch, no
// watch button and no offer line; with one, the watch button and the offer line show, and a tap on
// watch shows the ad once and claims with its reward. Neither path tracks a click on an ad it never
// offered.
TEST_F(DailyBonusScreenTest, TheOfferShowsTheWatchButtonAndItsLineOnlyWithALoadedAd) {
  struct Case {
    const char* name;
    bool adLoaded;
  };
  bool lobbyOpen = false;
  // Counts over all the cases, because the server keeps its requests for the whole test, while the
  // ad counter and the tracked actions are reset in every case.
  std::size_t collects = 0;
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[1], screen_checks::kResolutions[3]}) {
    for (const Case& c : {Case{"no ad loaded", false}, Case{"an ad loaded", true}}) {
      SCOPED_TRACE(std::string(resolution.name) + ", " + c.name);
      screen_checks::UseScreen(resolution);
      // Decided before the popup opens, so the whole showing sees one and the same answer.
      ads_->ready = c.adLoaded;
      ads_->shows = 0;
      tracker_->adActions.clear();
      daily_->SetDailyBonusInfo(Info(Calendar(3)));
      if (!lobbyOpen) OpenLobby();
      lobbyOpen = true;
      if (View() == nullptr) daily_->OpenInQueue();
      ASSERT_TRUE(
          PumpUntil([this] { return View() != nullptr && View()->goTapToCollectButton->ActiveSelf(); }, 400));
      EXPECT_EQ(Shown("WatchButton"), nullptr) << "no offer before the tap";
      ASSERT_EQ(screen_checks::Tap(*Shown("TapToCollectButton")), "");
      Pump(40);
      // Asks for the whole hierarchy, since the label itself may stay active while a parent hides
      // it.
      EXPECT_EQ(View()->txtSecondRewardTitle->GetSceneObject().ActiveInHierarchy(), c.adLoaded);
      EXPECT_EQ(View()->txtSecondRewardAmount->GetSceneObject().ActiveInHierarchy(), c.adLoaded);
      ASSERT_NE(Shown("ClaimButton"), nullptr);
      ExpectPlayable(c.adLoaded ? 2 : 1);
      platform::SceneObject* watch = Shown("WatchButton");
      if (!c.adLoaded) {
        EXPECT_EQ(watch, nullptr);
        ASSERT_EQ(screen_checks::Tap(*Shown("ClaimButton")), "");
      } else {
        ASSERT_NE(watch, nullptr);
        ASSERT_EQ(screen_checks::Tap(*watch), "");
        EXPECT_EQ(ads_->shows, 1);
        // The ad has been pending since the tap. Only this result lets the popup go on to claim
        // with the ad's reward and close.
        ads_->Finish(app::ads::RewardedAdResult::Rewarded);
      }
      ASSERT_TRUE(RunUntilClosed());
      // Exactly one more request than after the previous case, which catches a double claim as
      // well as a missing one.
      ASSERT_EQ(Collects().size(), ++collects);
      // The request body must carry the ad flag as true in the ad case only.
      EXPECT_EQ(Collects().back().body.find("\"claim_with_ad_reward\":true") != std::string::npos, c.adLoaded)
          << Collects().back().body;
      const bool clicked = std::find(tracker_->adActions.begin(), tracker_->adActions.end(),
                                     app::tracking::AdsActionType::Click) != tracker_->adActions.end();
      EXPECT_EQ(clicked, c.adLoaded);
      if (clicked) {
        // A click was found, so the list is not empty and front() is valid. It is the first action
        // of this case, because the list was cleared at its start.
        EXPECT_EQ(tracker_->adActions.front(), app::tracking::AdsActionType::See) << "offered before clicked";
      }
    }
  }
}

}  // namespace
}  // namespace kavrik::meta::testing

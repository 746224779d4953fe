// The high-low panel loaded through the UI view factory from its prefab for a recording
// controller, stepped on a test clock: the stake slider and its dots, what a step plays, the card
// flips, the win-or-lose badge and the presses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/sound_type.h"
#include "app/controllers/controller.h"
#include "game/controllers/table_controllers.h"
#include "game/tables/high_low_ui_view.h"
#include "game_texts.h"
#include "jpeg_capture.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "screen_walk.h"
#include "views/high_low/high_low_ui_view.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;
using game::model::HighLowBetReward;
using game::model::HighLowBetRewards;
namespace protocol = net::protocol;

// The game screen's side of the panel: it loads the view as the real controller does and records
// what the view reports.
class RecordingHighLow final : public app::controllers::Controller,
                               public game::controllers::IHighLowController {
 public:
  RecordingHighLow() : Controller(nullptr) {}
  core::Event<bool>& AvailableEvent() override { return available_; }
  void SendStartRequest() override {}
  void OnPressedHighButton(const std::optional<HighLowBetReward>& reward) override { Record("high", reward); }
  void OnPressedLowButton(const std::optional<HighLowBetReward>& reward) override { Record("low", reward); }
  void OnPressedCloseButton() override { presses.push_back("close"); }
  void OnPressedHighLowMiniGameButtonWhileNotInteractable() override {}
  void OnUpdateUsers(bool, bool) override {}

  // Every reported press in order, as "high 4", "low none" or "close". Nothing clears it, so a
  // test compares either the whole list or its last entry.
  std::vector<std::string> presses;

 protected:
  // Asks for the view by its interface. The fixtures cast the result to the concrete panel so that
  // they can read its widgets.
  void LoadView() override {
    RequestView<game::tables::IHighLowUiView>(app::views::UiViewOperation::CreateHighLowUiView);
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}

 private:
  // Writes the button's name and the row's id, so a high press with row 4 selected becomes "high
  // 4". An empty optional becomes "none" instead of being dereferenced.
  void Record(const char* button, const std::optional<HighLowBetReward>& reward) {
    presses.push_back(std::string(button) + " " + (reward ? std::to_string(reward->Id) : "none"));
  }
  core::Event<bool> available_;
};

// A stake table with these ids, bet 100 x (id + 1) and reward twice that.
HighLowBetRewards Rewards(const std::vector<int>& ids) {
  // The rows keep the order of the ids passed in, and the ids may have gaps: {0, 1, 3} gives three
  // rows whose last one has id 3, bet 400 and reward 800.
  auto onServer = std::make_shared<protocol::HighLowBetRewardsOnServer>();
  auto rows = std::make_shared<std::vector<protocol::Record<protocol::HighLowBetRewardOnServer>>>();
  for (int id : ids) {
    auto row = std::make_shared<protocol::HighLowBetRewardOnServer>();
    row->Id = id;
    row->Bet = std::int64_t{100} * (id + 1);
    row->Reward = std::int64_t{200} * (id + 1);
    rows->push_back(row);
  }
  onServer->HighLowBetRewardListOnServer = rows;
  return HighLowBetRewards(onServer);
}

// Opens one panel per test and keeps a pointer to the concrete view, through which the tests drive
// sliders, cards and buttons without a real game screen.
class HighLowUiViewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // Set up before the panel opens, so that the recorder is already in place for whatever the
    // view plays from its first frame.
    audio_ = std::make_unique<AudioScope>(sounds_);
    controller_ = app::controllers::Controller::Make<RecordingHighLow>();
    controller_->Open();
    // The request made on opening is served during a frame, so the view is read only after one has
    // run.
    Frames(1);
    // The cast gives null for a missing view as well as for one of another class. The fatal
    // assertion below then keeps the test body from running with a null pointer.
    view_ = dynamic_cast<HighLowUiView*>(controller_->UiView());
    ASSERT_NE(view_, nullptr) << "the game screen's operation loads the registered panel";
  }
  void TearDown() override {
    // The panel is closed and given a frame to go away while the audio scope still exists; the
    // scope is dropped only afterwards.
    controller_->ForceToClose();
    controller_.reset();
    Frames(1);
    audio_.reset();
    ViewsTest::TearDown();
  }

  // Whether `card` is turned to these Euler angles (either sign of the quaternion).
  static bool TurnedTo(const platform::Transform& card, float x, float y, float z) {
    // Unit quaternions q and -q describe the same rotation, so their dot product is 1 or -1 when
    // the turns match. The dot is the cosine of half the angle between them: 0 against 90 degrees
    // gives about 0.707 and fails, while the tolerance of 1e-5 admits roughly half a degree.
    const platform::Quaternion a = card.Rotation();
    const platform::Quaternion b = platform::Quaternion::Euler(x, y, z);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(std::abs(dot) - 1.0f) < 1e-5f;
  }

  // Declared ahead of the scope that refers to it, so it is also destroyed after it.
  RecordingAudio sounds_;
  std::unique_ptr<AudioScope> audio_;
  std::shared_ptr<RecordingHighLow> controller_;
  // Not owned here: it comes from the controller and must not be used once the controller has been
  // closed.
  HighLowUiView* view_ = nullptr;
};

TEST_F(HighLowUiViewTest, TheSliderHasAStepPerRewardAndADotAtEachInnerStep) {
  const float width = view_->rtfHandleSliderArea->GetRect().width;
  struct Case {
    int rewards;
    std::vector<float> dotsAt;  // fractions of the handle area's width
  };
  // N rows make N - 1 slider steps and N - 2 inner dots. Five rows put dots at 1/4, 2/4 and 3/4 of
  // the width, while one or two rows have no inner step. Five comes back at the end to show that
  // dots return after a table that had none.
  const Case cases[] = {{5, {0.25f, 0.5f, 0.75f}}, {1, {}}, {2, {}}, {5, {0.25f, 0.5f, 0.75f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewards);
    std::vector<int> ids;
    ids.reserve(c.rewards);

    for (int id = 0; id < c.rewards; ++id) ids.push_back(id);
    // The recorder keeps counting across the cases, so each case is compared with its own starting
    // count.
    const std::size_t soundsBefore = sounds_.played.size();
    view_->SetBetAndRewardAmounts(Rewards(ids), std::nullopt);
    EXPECT_TRUE(view_->sliderBet->WholeNumbers());
    EXPECT_EQ(view_->sliderBet->MaxValue(), static_cast<float>(c.rewards - 1));
    EXPECT_EQ(view_->sliderBet->Value(), 0.0f);
    EXPECT_EQ(view_->txtBetAmount->Text(), "$100");
    EXPECT_EQ(view_->txtRewardAmount->Text(), "$200");
    EXPECT_EQ(sounds_.played.size(), soundsBefore) << "the first row makes no step sound";
    const auto dots = view_->SliderPlacedStepDotViews();
    ASSERT_EQ(dots.size(), c.dotsAt.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
      EXPECT_TRUE(dots[i]->ActiveSelf());
      EXPECT_FLOAT_EQ(platform::RectTransform::Of(*dots[i]).AnchoredPosition().x, width * c.dotsAt[i]);
    }
    Frames(1);  // replaced dots go at the end of the frame
  }
  // The loop ended on five rows, so the next table has the same step count. Comparing the lists of
  // pointers shows that the very same dot objects stay, not equal copies.
  const auto kept = view_->SliderPlacedStepDotViews();
  view_->SetBetAndRewardAmounts(Rewards({0, 1, 2, 3, 4}), HighLowBetReward{4, 500, 1000});
  EXPECT_EQ(view_->SliderPlacedStepDotViews(), kept) << "the same step count keeps its dots";
  EXPECT_EQ(view_->sliderBet->Value(), 4.0f) << "the last selection is preselected";
}

TEST_F(HighLowUiViewTest, AStepUpPlaysCoinsAndTheStepSoundAStepDownOnlyTheSoundAndTheFirstRowNeither) {
  view_->SetBetAndRewardAmounts(Rewards({0, 1, 2, 3, 4}), HighLowBetReward{2, 300, 600});
  EXPECT_EQ(sounds_.Count(SoundType::SelectTable), 1u) << "the preselected row, once";
  // Coins are stopped here and after each step, so that IsPlaying below tells only what the latest
  // step started.
  view_->uiParticleCoins->Stop();
  struct Step {
    float to;
    bool coins;
    std::size_t sounds;
    const char* bet;
  };
  // The sound counts are running totals that start from the one made by the preselection: 2 to 3
  // makes it two, 3 to 2 makes it three, and the move to row 0 leaves it at three.
  const Step steps[] = {{3, true, 2, "$400"}, {2, false, 3, "$300"}, {0, false, 3, "$100"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.to);
    view_->sliderBet->SetValue(step.to);
    EXPECT_EQ(view_->uiParticleCoins->IsPlaying(), step.coins);
    EXPECT_EQ(sounds_.Count(SoundType::SelectTable), step.sounds);
    EXPECT_EQ(view_->txtBetAmount->Text(), step.bet);
    view_->uiParticleCoins->Stop();
  }

  // Three rows give slider values 0 to 2, but no row has id 2. The value is looked up as an id and
  // not as a position, since position 2 does hold a row, the one with id 3.
  view_->SetBetAndRewardAmounts(Rewards({0, 1, 3}), std::nullopt);
  view_->sliderBet->SetValue(2.0f);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[HighLowUiView]::OnBetSliderChangedValue: BetReward is null. Value = 2"));
  EXPECT_EQ(view_->txtBetAmount->Text(), "$100") << "the amounts stay";
  EXPECT_EQ(view_->SelectedHighLowBetReward()->Id, 0);

  // The maximum of 2 expected below is left over from the three-row table set just before.
  view_->SetBetAndRewardAmounts(HighLowBetRewards(), std::nullopt);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "HighLowBetRewards count is 0"));
  EXPECT_EQ(view_->sliderBet->MaxValue(), 2.0f) << "an empty table changes nothing";
}

TEST_F(HighLowUiViewTest, EachFlipHalfTakes015SecondsAndTheFaceShowsMirrored) {
  platform::Transform& card = *view_->rTfCardEstimate;
  // Taken before any flip, while the card still shows its back, and used as the reference for the
  // rest of the test.
  const auto back = view_->imgCardEstimate->GetSprite();
  int flipped = 0;
  view_->ShowEstimateCardWithAnimation(14, [&flipped] { ++flipped; });
  // Two frames of 0.05 s reach 0.10 s, short of the 0.15 s half turn, so the angle must lie
  // strictly between the two ends and the sprite must not have changed yet.
  Frames(2, 0.05);
  EXPECT_FALSE(TurnedTo(card, 0, 0, 0));
  EXPECT_FALSE(TurnedTo(card, 0, 90, 0)) << "still turning";
  EXPECT_EQ(view_->imgCardEstimate->GetSprite(), back);
  Frames(1, 0.05);
  EXPECT_TRUE(TurnedTo(card, 0, 90, 0)) << "edge-on after 0.15 s";
  // The picture changes at the moment the card is edge-on, when the swap can't be seen.
  EXPECT_EQ(view_->imgCardEstimate->GetSprite(), view_->cardSpriteHolder->GetCardSprite(14));
  // A card turned 180 degrees about Y would show its face mirrored. The negative x scale cancels
  // that, so the face reads the right way round.
  EXPECT_EQ(card.LocalScale().x, -1.0f);
  EXPECT_EQ(card.LocalScale().y, 1.0f);
  EXPECT_EQ(card.LocalScale().z, 1.0f);
  // This brings the total to 0.25 s. The callback is due only at the end of the second half, at
  // 0.30 s, one frame later.
  Frames(2, 0.05);
  EXPECT_EQ(flipped, 0);
  Frames(1, 0.05);
  EXPECT_TRUE(TurnedTo(card, 0, 180, 0)) << "face up 0.15 s later";
  EXPECT_EQ(flipped, 1);

  view_->ShowResultCardWithAnimation(60);  // no such card: it turns to its back
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "no face for card 60"));
  Frames(6, 0.05);
  EXPECT_TRUE(TurnedTo(*view_->rTfCardResult, 0, 180, 0));
  EXPECT_EQ(view_->imgCardResult->GetSprite(), back);

  // Both cards are turned back, yet the callback must come once for the pair and not once per
  // card.
  int reset = 0;
  view_->ResetCards([&reset] { ++reset; });
  Frames(5, 0.05);
  EXPECT_EQ(reset, 0);
  Frames(1, 0.05);
  EXPECT_EQ(reset, 1) << "once both cards are down";
  for (platform::Transform* down : {view_->rTfCardEstimate, view_->rTfCardResult}) {
    EXPECT_TRUE(TurnedTo(*down, 0, 0, 0));
    EXPECT_EQ(down->LocalScale().x, 1.0f);
  }
  EXPECT_EQ(view_->imgCardEstimate->GetSprite(), back);
}

TEST_F(HighLowUiViewTest, ALostRoundFadesTheBadgeInAndOutOnceAWonOneTwice) {
  struct Case {
    bool win;
    int loops;
    int peaks;
  };
  // The badge fades in and then makes `loops` further fades that alternate out and in, so the
  // peaks are (loops + 1) / 2: one loop gives one peak, three give two. An odd count ends
  // transparent.
  for (const Case& c : {Case{false, 1, 1}, Case{true, 3, 2}}) {
    SCOPED_TRACE(c.win ? "won" : "lost");
    int started = 0;
    int completed = 0;
    // A start below zero fails the lower bound further down if the callback never comes.
    double startedAt = -1.0;
    double clock = 0.0;
    view_->ShowWinLoseAnimation(
        c.win, 1.5f, c.loops, 0.5f,
        [&] {
          ++started;
          startedAt = clock;
        },
        [&] { ++completed; });
    EXPECT_EQ(view_->imgGameStatus->GetSprite(), c.win ? view_->sprWin : view_->sprLose);
    int peaks = 0;
    // Tells whether the current peak has already been counted. It is cleared only near zero alpha,
    // so several frames at full alpha still count as one peak.
    bool up = false;
    for (int frame = 1; frame <= 60; ++frame) {
      // Set before the frame runs, so a callback fired within that frame is stamped with the time
      // at its end.
      clock = frame * 0.1;
      Frames(1, 0.1);
      const float alpha = view_->imgGameStatus->GetColor().a;
      if (!up && alpha > 0.999f) {
        ++peaks;
        up = true;
      }
      if (up && alpha < 0.001f) up = false;
    }
    EXPECT_EQ(peaks, c.peaks);
    EXPECT_FALSE(up) << "it ends transparent";
    EXPECT_EQ(started, 1);
    EXPECT_GE(startedAt, 1.5 - 1e-6) << "when the fade in starts, after its delay";
    // The start may land up to one 0.1 s frame after the 1.5 s delay; the small margins absorb
    // rounding in frame * 0.1.
    EXPECT_LE(startedAt, 1.6 + 1e-6);
    EXPECT_EQ(completed, 1);
  }
  view_->PlayWinLoseSound(false);
  // Still zero after a won animation too, so the badge does not play the win sound by itself.
  EXPECT_EQ(sounds_.Count(SoundType::PlayersWin), 0u);
  view_->PlayWinLoseSound(true);
  EXPECT_EQ(sounds_.Count(SoundType::PlayersWin), 1u);
}

TEST_F(HighLowUiViewTest, PressesReportTheSelectionAndLockingSwitchesButtonsSliderAndShines) {
  view_->SetBetAndRewardAmounts(Rewards({0, 1, 2}), HighLowBetReward{1, 200, 400});
  view_->UnLockHighLowButtons();
  EXPECT_TRUE(view_->shinyBtnHigh->IsPlaying());
  // The pressed button takes the inactive sprite while the other keeps the active one.
  view_->sBtnHigh->onClick.Invoke();
  EXPECT_EQ(view_->sBtnHigh->defaultSprite, view_->sprBtnInActive);
  EXPECT_EQ(view_->sBtnLow->defaultSprite, view_->sprBtnActive);
  view_->LockHighLowButtons();
  EXPECT_FALSE(view_->sBtnHigh->Interactable());
  EXPECT_FALSE(view_->sBtnLow->Interactable());
  EXPECT_FALSE(view_->sliderBet->Interactable());
  for (auto* shine :
       {view_->shinyBtnHigh, view_->shinyBtnLow, view_->shinyBtnHighIcon, view_->shinyBtnLowIcon})
    EXPECT_FALSE(shine->IsPlaying());
  // Called while the buttons are still locked, which shows that the sprites are restored
  // separately from the locking.
  view_->ResetHighLowButtonImages();
  EXPECT_EQ(view_->sBtnHigh->defaultSprite, view_->sprBtnActive);
  view_->UnLockHighLowButtons();
  EXPECT_TRUE(view_->sBtnLow->Interactable());
  EXPECT_TRUE(view_->sliderBet->Interactable());
  view_->sBtnLow->onClick.Invoke();
  view_->sBtnClose->onClick.Invoke();
  // The list covers the whole test in order. Low still reports row 1, so the selection survived
  // the lock and unlock.
  EXPECT_EQ(controller_->presses, (std::vector<std::string>{"high 1", "low 1", "close"}));
}

// --- Layout ----------------------------------------------------------------------------------------

// The panel at the table's highest stakes, as its controller fills it, at every screen size the game
// must fit.
class HighLowLayoutTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    screen_checks::UseClientScreens();
    audio_ = std::make_unique<AudioScope>(sounds_);
    // The game's texts, in which the buttons' captions read.
    texts_ = std::make_unique<GameTexts>();
  }
  void TearDown() override {
    Close();
    texts_.reset();
    audio_.reset();
    ViewsTest::TearDown();
  }

  // Five rows of stakes, up to a $2,500,000 bet for $5,000,000.
  static HighLowBetRewards HighStakes() {
    auto onServer = std::make_shared<protocol::HighLowBetRewardsOnServer>();
    auto rows = std::make_shared<std::vector<protocol::Record<protocol::HighLowBetRewardOnServer>>>();
    for (int id = 0; id < 5; ++id) {
      auto row = std::make_shared<protocol::HighLowBetRewardOnServer>();
      row->Id = id;
      // The highest row, id 4, is 500,000 x 5 = 2,500,000, with a reward of 5,000,000: the widest
      // amounts the labels have to hold here.
      row->Bet = std::int64_t{500'000} * (id + 1);
      row->Reward = 2 * row->Bet;
      rows->push_back(row);
    }
    onServer->HighLowBetRewardListOnServer = rows;
    return HighLowBetRewards(onServer);
  }

  // The panel with its stakes on the highest row; `guessed`: after a won guess, both cards shown.
  ShownScreen Open(bool guessed) {
    controller_ = app::controllers::Controller::Make<RecordingHighLow>();
    controller_->Open();
    Frames(1);
    auto* view = dynamic_cast<HighLowUiView*>(controller_->UiView());
    // An empty result has a null root, which the capture test asserts against before it takes a
    // picture.
    if (view == nullptr) return {};
    // The selection repeats row 4 of the table, so the slider starts at its far end and presses
    // report id 4.
    view->SetBetAndRewardAmounts(HighStakes(), HighLowBetReward{4, 2'500'000, 5'000'000});
    view->UnLockHighLowButtons();
    if (guessed) {
      view->LockHighLowButtons();
      view->ShowEstimateCardWithAnimation(12, {});
      view->ShowResultCardWithAnimation(38);
      view->ShowWinLoseAnimation(true, 0.0f, 1, 0.2f, {}, {});
      Frames(30);
    }
    // The root points into the open panel, so it is good only until Close.
    return {&view->GetSceneObject(), {}, {}};
  }
  // May be called again after the panel is gone: with no controller left it merely runs a frame.
  // TearDown relies on this after a test has closed its own panel.
  void Close() {
    if (controller_ != nullptr) controller_->ForceToClose();
    controller_.reset();
    Frames(1);
  }
  // The returned check reads the controller when it is called, not when it is made, so it can be
  // built before the panel opens. It looks at the last press alone and needs an open controller.
  std::function<bool()> Pressed(std::string press) {
    return [this, press = std::move(press)] {
      return !controller_->presses.empty() && controller_->presses.back() == press;
    };
  }

  // The cases hold functions bound to this fixture, and each opening makes a new controller with
  // an empty press list. The locked case expects a press from the close button only.
  std::vector<ScreenCase> Cases() {
    const auto close = [this] { Close(); };
    return {
        {"the stakes, the highest picked",
         [this] { return Open(false); },
         close,
         {{"HighButton", Pressed("high 4")},
          {"LowButton", Pressed("low 4")},
          {"CloseButton", Pressed("close")}}},
        {"a won guess, both cards shown and the buttons locked",
         [this] { return Open(true); },
         close,
         {{"CloseButton", Pressed("close")}}},
    };
  }

  RecordingAudio sounds_;
  std::unique_ptr<AudioScope> audio_;
  std::unique_ptr<GameTexts> texts_;
  std::shared_ptr<RecordingHighLow> controller_;
};

TEST_F(HighLowLayoutTest, ThePanelKeepsItsButtonsInTheSafeAreaTakesItsTapsAndReadsWhole) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // The size is set before a case opens its panel, so the panel is laid out for that screen from
    // the start.
    screen_checks::UseScreen(resolution);
    for (const ScreenCase& c : Cases()) ExpectScreenWalk(c);
  }
}

TEST_F(HighLowLayoutTest, ThePanelIsCapturedOnARegularAndAWidePhone) {
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // If this fails the test returns at once, and TearDown closes whatever was opened.
    ASSERT_NE(Open(false).root, nullptr);
    const auto picture = CaptureScreenAsJpeg(std::string("high_low_") + resolution.name + ".jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), resolution.width);
    Close();
  }
}

}  // namespace
}  // namespace kavrik::views::testing

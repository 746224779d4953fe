// The jackpot view (amount and "Full", the arc, the count-down, the test win cycling the seats,
// counting up big amounts) and the table's chip flights (a staggered batch, the jackpot's bounces
// and sounds, every chip back in its pool).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "platform/engine/transform.h"
#include "table_test_support.h"
#include "views/chips/move_chip_commands.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;
using game::model::JackpotStatus;
using platform::Vector3;

// The amount a chip-format text stands for ("$1,234" or "$5,000.00 M").
double AmountOf(std::string text) {
  // The sign and the separators go first, as std::stod would fail on the one and stop at the
  // other.
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '$' || c == ','; }),
             text.end());
  // The length check keeps size() - 2 from wrapping round on a short text.
  const bool millions = text.size() > 2 && text.compare(text.size() - 2, 2, " M") == 0;
  // std::stod stops at the space before the M, so "$5,000.00 M" gives 5000 x 1e6 = 5e9. A text
  // without a number, such as "Full", would throw.
  return std::stod(text) * (millions ? 1e6 : 1.0);
}

TEST_F(TableViewTest, TheJackpotShowsItsAmountOrFullAndItsArc) {
  const JackpotAnimationParts& arc = jackpot->AnimationController()->Parts();
  jackpot->SetAmountAndRatio(1'000'000, 0.5f, false);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$1.00 M");
  // Lets the arc's movement finish, as it runs to its new value over time. At ratio 0.5 it rests
  // halfway between the smallest and the full arc.
  Run(1.1);
  EXPECT_NEAR(jackpot->AnimationController()->CurrentArc(),
              arc.amountMinArc + 0.5f * (arc.amountFullArc - arc.amountMinArc), 1e-5f);
  // The step to "Full" lies between the two ratios tried: 0.9995 shows it, 0.998 still shows the
  // amount.
  jackpot->SetAmountAndRatio(1'000'000, 0.9995f, false);
  EXPECT_EQ(jackpot->AmountText()->Text(), "Full");
  jackpot->SetAmountAndRatio(1'000'000, 0.998f, false);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$1.00 M");
  // An empty jackpot has an arc of its own and does not use the lower end of the range the ratio
  // runs over.
  jackpot->SetAmountAndRatio(0, 0.0f, false);
  Run(1.1);
  EXPECT_NEAR(jackpot->AnimationController()->CurrentArc(), arc.amountEmptyArc, 1e-5f);
  // A ratio that is not a number must not reach the arc: the amount is still shown, the arc rests
  // at empty and an error is logged.
  jackpot->SetAmountAndRatio(700, std::numeric_limits<float>::quiet_NaN(), false);
  Run(1.1);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$700");
  EXPECT_NEAR(jackpot->AnimationController()->CurrentArc(), arc.amountEmptyArc, 1e-5f);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "is not a number"));
}

TEST_F(TableViewTest, TheJackpotCountDownShowsEachSecondAndStops) {
  jackpot->SetRemainingTime(3);
  std::vector<std::string> shown{jackpot->RemainingTimeText()->Text()};
  // 4 s of frames outlast the 3 s count-down, so a text of 00:00:00 or a further change would be
  // caught. Only changes are kept, so each second counts once.
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.1);
    if (shown.back() != jackpot->RemainingTimeText()->Text())
      shown.push_back(jackpot->RemainingTimeText()->Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01"}));
  jackpot->SetRemainingTime(3 * 3600 + 25 * 60 + 7);
  EXPECT_EQ(jackpot->RemainingTimeText()->Text(), "03:25:07");
}

TEST_F(TableViewTest, TheTestWinCyclesTheSeats) {
  std::vector<int> winners;
  for (int call = 0; call < 8; ++call) {
    // Cleared before each win, so that a seat's call from an earlier round is not counted again.
    for (auto& hud : huds) hud->calls.clear();
    jackpot->TestJackpotAnimation();
    Run(2.8);
    for (int seat = 0; seat < 8; ++seat) {
      const auto& calls = huds[static_cast<std::size_t>(seat)]->calls;
      if (std::find(calls.begin(), calls.end(), "JackpotOpponent") != calls.end()) winners.push_back(seat);
    }
  }
  // The cycle is seven long: the eighth win is back at seat 0, and the last of the eight views
  // gets none.
  EXPECT_EQ(winners, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_FALSE(jackpot->AnimationController()->IsAnimating()) << "the win clip ran to its end";
}

TEST_F(TableViewTest, CountingUpABigJackpotNeverFallsOrWraps) {
  // Five billion does not fit into 32 bits (at most 2,147,483,647), so a count kept too narrow
  // would show up as a fall.
  jackpot->SetAmountAndRatio(5'000'000'000, 0.5f, true);
  jackpot->PlayShakeAndAmountUpdateAnimation(JackpotStatus::Default);
  double last = 0.0;
  int steps = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1, 1.0 / 30.0);
    const std::string text = jackpot->AmountText()->Text();
    // An empty text holds no number and would make AmountOf throw.
    if (text.empty()) continue;
    const double shown = AmountOf(text);
    // Equal neighbours are allowed, as the shown text is rounded and small steps can read the
    // same.
    EXPECT_GE(shown, last) << text;
    last = shown;
    ++steps;
  }
  // Makes sure the loop compared real amounts and did not skip nearly all of its 60 frames.
  EXPECT_GT(steps, 20);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$5,000.00 M");
  EXPECT_EQ(jackpot->CurrentAmount(), 5'000'000'000);
}

// Adds the sound recorder to the table fixture and a way to find chips in flight. The scope ends
// before the table is torn down.
class ChipFlightTest : public TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    audioScope_.emplace(audio);
  }
  void TearDown() override {
    audioScope_.reset();
    TableViewTest::TearDown();
  }
  // Lists the active chips only, so it has to be called after a batch is built and before its
  // chips land; afterwards an empty list means all are pooled.
  static std::vector<ChipView*> FlyingChips() {
    std::vector<ChipView*> flying;
    for (const auto& entry : platform::SpriteRenderer::Live()) {
      platform::SpriteRenderer* renderer = entry.component;
      if (renderer == nullptr) continue;
      auto* chip = renderer->GetSceneObject().GetComponent<ChipView>();
      if (chip != nullptr && renderer->GetSceneObject().ActiveInHierarchy()) flying.push_back(chip);
    }
    return flying;
  }
  RecordingAudio audio;
  std::optional<AudioScope> audioScope_;
};

TEST_F(ChipFlightTest, ABatchLeavesInStepsAndCompletesOnceAfterItsLastChip) {
  std::vector<std::string> order;
  int chipsLanded = 0;
  const Vector3 from{-3.0f, -2.0f, 0.0f};
  const Vector3 to{3.0f, 2.0f, 0.0f};
  MoveChipSettings chip(from, to, 0.5f, 0.1f, [&] { ++chipsLanded; });
  auto batch = std::make_shared<MoveChipsCommand>(MoveChipsSettings(
      chip, [&] { order.push_back("batch"); }, 5));
  batch->OnCompleted().Subscribe([&] { order.push_back("base"); });
  batch->Execute();
  const std::vector<ChipView*> chips = FlyingChips();
  ASSERT_EQ(chips.size(), 5u);
  std::vector<double> leftAt(5, -1.0);
  double time = 0.0;
  while (time < 1.2) {
    Frames(1, 0.01);
    time += 0.01;
    for (std::size_t i = 0; i < chips.size(); ++i) {
      // Notes the first frame on which a chip has moved. The frame is stepped before the look, so
      // a chip leaving at 0.2 s is seen at about 0.21 s.
      if (leftAt[i] < 0.0 && chips[i]->Transform().Position().x > from.x + 1e-4f) leftAt[i] = time;
    }
    // The last of five chips leaves at 4 x 0.1 = 0.4 s and flies 0.5 s, so the end is due at 0.9
    // s. A range is used because the summed time is not exact.
    if (time > 0.88 && time < 0.89) {
      EXPECT_TRUE(order.empty()) << "still flying at 0.88 s";
    }
  }
  // The renderers' order need not be the leaving order. A chip that never left keeps -1, sorts
  // first and fails the check.
  std::sort(leftAt.begin(), leftAt.end());
  for (std::size_t i = 0; i < leftAt.size(); ++i)
    EXPECT_NEAR(leftAt[i], 0.1 * static_cast<double>(i) + 0.01, 0.015);
  EXPECT_EQ(chipsLanded, 5);
  EXPECT_EQ(order, (std::vector<std::string>{"base", "batch"}));
  EXPECT_TRUE(FlyingChips().empty()) << "every chip is back in its pool";
}

TEST_F(ChipFlightTest, JackpotBatchesBounceAndSoundAsTheirStatusSays) {
  struct Case {
    JackpotStatus status;
    int chips;
    bool firstBounces;
    SoundType sound;
  };
  const Vector3 to{1.0f, 1.0f, 0.0f};
  for (const Case& c : {Case{JackpotStatus::Full, 4, true, SoundType::JackpotFull},
                        Case{JackpotStatus::WillFull, 3, false, SoundType::JackpotFull},
                        Case{JackpotStatus::Default, 2, false, SoundType::ChipsToJackpot}}) {
    SCOPED_TRACE(static_cast<int>(c.status));
    audio.played.clear();
    MoveChipSettings chip({0.0f, 0.0f, 0.0f}, to, JackpotMoveChipSettings(c.status), {true, true}, nullptr,
                          0.4f, 0.1f);
    auto batch = std::make_shared<MoveChipsCommand>(MoveChipsSettings(chip, nullptr, c.chips));
    const std::vector<ChipView*> chips = FlyingChips();
    ASSERT_EQ(chips.size(), static_cast<std::size_t>(c.chips));
    batch->Execute();
    EXPECT_EQ(audio.Count(c.sound), 1u);
    std::vector<Vector3> landed(chips.size());
    std::vector<std::string> layers(chips.size());
    for (int frame = 0; frame < 100 && !batch->IsCompleted(); ++frame) {
      // Sampled before the frame is stepped, so a chip's last pose may be one frame short of its
      // end; the tolerances below allow for that.
      for (std::size_t i = 0; i < chips.size(); ++i) {
        if (chips[i]->GetSceneObject().ActiveInHierarchy()) {
          landed[i] = chips[i]->Transform().Position();
          layers[i] = chips[i]->SpriteRenderer()->SortingLayerName();
        }
      }
      Frames(1, 0.02);
    }
    ASSERT_TRUE(batch->IsCompleted());
    for (std::size_t i = 0; i < chips.size(); ++i) {
      // When full every chip bounces, when about to be full all but the first, otherwise none.
      const bool bounces = c.status == JackpotStatus::Full || (c.status == JackpotStatus::WillFull && i >= 1);
      // Bouncing chips part by turns, even ones to the right and odd ones to the left: chip 1 ends
      // near (1 - 0.6, 1 + 2.05) = (0.4, 3.05).
      const float dx = !bounces ? 0.0f : (i % 2 == 0 ? 0.6f : -0.6f);
      EXPECT_NEAR(landed[i].x, to.x + dx, 0.03f) << "chip " << i;
      EXPECT_NEAR(landed[i].y, to.y + (bounces ? 2.05f : 0.0f), 0.06f) << "chip " << i;
      EXPECT_EQ(layers[i], bounces ? "Jackpot" : "Game") << "chip " << i;
    }
    EXPECT_TRUE(FlyingChips().empty());
  }
}

TEST_F(ChipFlightTest, TheTablesFlightsReachTheirSeatsAndCompleteWithoutAHud) {
  int completed = 0;
  table->PlayChipAnimationDeckToPotHole(2, 4321, 3, [&] { ++completed; });
  // The seat's shown chips change with the call itself, before a frame has passed.
  EXPECT_EQ(huds[2]->shownChips, 4321);
  table->PlayChipAnimationPotHoleToJackpot(JackpotStatus::Default, [&] { ++completed; });
  table->PlayChipAnimationJackpotToDeck(-1, [&] { ++completed; });
  EXPECT_EQ(completed, 1) << "-1 flies nothing and completes at once";
  Run(1.5);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(audio.Count(SoundType::ChipsToJackpot), 1u);
  // With no player views there is no seat to fly to, so the callback has to come at once, or a
  // caller waiting for it would hang.
  table->SetPlayerViews({});
  table->PlayChipAnimationPotHoleToDeck(1, [&] { ++completed; });
  EXPECT_EQ(completed, 4);
  EXPECT_TRUE(FlyingChips().empty());
}

}  // namespace
}  // namespace kavrik::views::testing

// The card motion commands on the headless engine, frames on a test clock: when each tween of a
// card starts and ends, what forcing and terminating leave, the composites' timing and layers, and
// the animator command completing only at its cue.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands_test_support.h"
#include "debug_log_capture.h"
#include "game/commands/animator_command.h"
#include "game/commands/card_motion_commands.h"
#include "game/commands/card_motion_composites.h"
#include "game/model/card_view.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_values.h"

namespace kavrik::game::commands::testing {
namespace {

using model::ICardView;
using platform::Vector3;

// A card on the scene that records what the commands did to it.
class FakeCardView : public platform::Component, public ICardView {
 public:
  Vector3 LocalScale() const override { return GetTransform().LocalScale(); }
  void SetLocalScale(Vector3 scale) override { GetTransform().SetLocalScale(scale); }
  platform::Transform& Transform() const override { return GetTransform(); }
  // Hiding is the inverse of the scene object's active flag, so a test can read ActiveSelf to see
  // whether a command showed the card.
  void SetHide(bool hide) override { GetSceneObject().SetActive(!hide); }
  void SetSortingLayer(int order) override { sortingLayer = order; }
  const std::optional<model::Card>& GetCard() const override { return card; }

  std::optional<model::Card> card = model::Card(7);
  // No test passes this value as a layer, so finding it afterwards means that SetSortingLayer was
  // not called.
  int sortingLayer = -99;
};

// Cards start at the origin with scale 1 and no turn, which gives easy halfway values: x runs from
// 0 to 2, scale from 1 to 2, and the z angle from 0 to 90 degrees.
const CardTransform kTarget{
    {2.0f, 1.0f, 0.0f}, platform::Quaternion::Euler(0.0f, 0.0f, 90.0f), {2.0f, 2.0f, 2.0f}};

class CardMotionTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The tween manager is a singleton, so it is reset both before and after a test to keep tweens
    // from leaking into the next one.
    platform::TweenManager::Instance().ResetForTests();
    // Linear easing makes a tweened value proportional to elapsed time, which the halfway
    // expectations below rely on.
    platform::TweenManager::Instance().SetDefaultEase(platform::Ease::Linear);
  }
  void TearDown() override {
    platform::TweenManager::Instance().ResetForTests();
    CommandsTest::TearDown();
  }

  // The card starts inactive so that a test can see a command activate it. The pointer does not
  // own the card: it becomes invalid once the scene object is destroyed.
  FakeCardView* MakeCard(const std::string& name) {
    auto* card = platform::Engine::Instance().CreateSceneObject(name).AddComponent<FakeCardView>();
    card->GetSceneObject().SetActive(false);
    return card;
  }
  // Frames of 0.01 s up to `seconds` since the start of the test.
  void RunTo(double seconds) {
    // The target is absolute test time, not a duration. The half-frame margin absorbs rounding in
    // the summed steps: if ten steps add up to slightly less than 0.1, RunTo(0.1) still stops
    // there and does not run an eleventh frame.
    while (elapsed_ + 0.005 < seconds) {
      elapsed_ += 0.01;  // first, so that callbacks inside the frame see the frame's time
      Frame(0.01);
    }
  }

  double elapsed_ = 0.0;
};

TEST_F(CardMotionTest, MoveCardMovesThenScalesThenTurnsByItsDelay) {
  FakeCardView* card = MakeCard("Card");
  std::vector<std::string> calls;
  double turnedAt = -1.0;
  // With a delay d of 0.1 s, the move starts at d, the scaling at 2d and the turn at 3d. Each
  // lasts 0.3 s, so they overlap and the command ends with the turn, at 0.6 s.
  auto command = std::make_shared<MoveCardCommand>(
      card, kTarget, [&calls](ICardView*) { calls.push_back("completed"); }, 3, 0.1,
      [&calls](ICardView*) { calls.push_back("started"); },
      [&calls, &turnedAt, this](ICardView*) {
        calls.push_back("turn");
        turnedAt = elapsed_;
      });
  command->Execute();
  EXPECT_TRUE(card->GetSceneObject().ActiveSelf()) << "shown at once";
  // The delay has just run out, so the card has not moved yet even though it is already visible.
  RunTo(0.1);
  EXPECT_FLOAT_EQ(card->Transform().Position().x, 0.0f);
  RunTo(0.2);  // move half way, scale not begun
  // The move has run for 0.1 s of its 0.3 s, so x is a third of the way to 2, about 0.667.
  EXPECT_NEAR(card->Transform().Position().x, 2.0f * (0.1f / 0.3f), 1e-4f);
  EXPECT_FLOAT_EQ(card->LocalScale().x, 1.0f);
  RunTo(0.3);
  // Scaling began at 0.2 s and is a third done, about 1.333, while the turn is only about to
  // start.
  EXPECT_NEAR(card->LocalScale().x, 1.0f + 0.1f / 0.3f, 1e-4f);
  EXPECT_NEAR(platform::EulerAngles(card->Transform().Rotation()).z, 0.0f, 1e-3f);
  RunTo(0.59);
  EXPECT_FALSE(command->IsCompleted());
  RunTo(0.61);
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "turn", "completed"}));
  // The tolerance is one frame of 0.01 s plus a little rounding, since a callback can run only on
  // a frame.
  EXPECT_NEAR(turnedAt, 0.3, 0.0101) << "the turn starts at 3d";
  EXPECT_EQ(card->sortingLayer, 3);
  EXPECT_NEAR(platform::EulerAngles(card->Transform().Rotation()).z, 90.0f, 1e-3f);
}

TEST_F(CardMotionTest, ForcedHalfwayStaysHalfwayGetsItsLayerAndCallsBackOnce) {
  FakeCardView* card = MakeCard("Card");
  int completions = 0;
  auto command = std::make_shared<MoveCardCommand>(
      card, kTarget, [&completions](ICardView*) { ++completions; }, 8, 0.0);
  command->Execute();
  // Without a delay, 0.15 s is half of the 0.3 s move, which puts x at 1.
  RunTo(0.15);
  command->ForceToFinish();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_NEAR(card->Transform().Position().x, 1.0f, 1e-3f);
  // Runs far past the natural end: a tween left alive by the forced finish would move the card on
  // from 1.
  RunTo(1.0);
  EXPECT_NEAR(card->Transform().Position().x, 1.0f, 1e-3f) << "no tween jumps to its end";
  // Finishing or terminating a completed command again must do nothing, so the callback count
  // stays at one.
  command->ForceToFinish();
  command->Terminate();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(card->sortingLayer, 8);
}

// Unlike MoveCardCommand, this command applies its layer and calls back only when its tween ends
// by itself; forcing it just marks it completed.
TEST_F(CardMotionTest, UpdateCardPositionForcedGetsNoLayerAndNoCallback) {
  FakeCardView* card = MakeCard("Card");
  int callbacks = 0;
  auto forced = std::make_shared<UpdateCardPositionCommand>(
      card, kTarget, [&callbacks](ICardView*) { ++callbacks; }, 4);
  forced->Execute();
  RunTo(0.05);
  forced->ForceToFinish();
  EXPECT_TRUE(forced->IsCompleted());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(card->sortingLayer, -99);
  auto natural = std::make_shared<UpdateCardPositionCommand>(
      card, kTarget, [&callbacks](ICardView*) { ++callbacks; }, 4);
  natural->Execute();
  // RunTo takes absolute time and the first command used 0.05 s, so this one gets 0.25 s to end by
  // itself.
  RunTo(0.3);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(card->sortingLayer, 4);
  EXPECT_EQ(card->Transform().Position(), kTarget.Position);
}

TEST_F(CardMotionTest, AGoneTargetCompletesAtOnceWithTheErrorLine) {
  FakeCardView* card = MakeCard("Card");
  auto update = std::make_shared<UpdateCardPositionCommand>(
      card, kTarget, [](ICardView*) {}, 1);
  // The command still holds its view from construction and has to notice at Execute that the
  // object is gone. From here on the test must not use the card pointer either.
  platform::Engine::Instance().DestroyImmediate(
      card->GetSceneObject());  // the card goes before the command runs
  update->Execute();
  EXPECT_TRUE(update->IsCompleted());
  EXPECT_TRUE(log_->Has(core::logging::LogLevel::Error,
                        "[UpdateCardPositionCommand]:: CardView is null so OnCommandCompleted."));
  // A view that was null from the start takes the same way out: an error entry and immediate
  // completion, so a queue waiting for the command would not hang.
  auto scale = std::make_shared<UpdateScaleCommand>(nullptr, 2.0f, 0.2);
  scale->Execute();
  EXPECT_TRUE(scale->IsCompleted());
  EXPECT_TRUE(log_->Has(core::logging::LogLevel::Error,
                        "[UpdateCardScaleCommand]:: CardView is null so OnCommandCompleted"));
}

TEST_F(CardMotionTest, CompositesEndWhenTheirLastCardEnds) {
  struct Case {
    const char* name;
    int cards;
    // Seconds from Execute to completion. The checks sit one frame before and one frame after it.
    double end;
    std::vector<int> layers;
  };
  // The trick command leaves the layers alone, so its cards keep the fake's initial -99. The
  // initial deal numbers them upwards from the base layer 10 passed below.
  const std::vector<Case> cases = {{"MoveCardsCommand", 4, 0.75, {0, 0, 0, 0}},
                                   {"MoveCardsForTrickCommand", 5, 0.46, {-99, -99, -99, -99, -99}},
                                   {"MovePlayerInitialCardsCommand", 5, 0.9, {10, 11, 12, 13, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FakeCardView*> fakes;
    CardViews views;
    for (int i = 0; i < c.cards; ++i) {
      fakes.push_back(MakeCard(std::string(c.name) + std::to_string(i)));
      views.push_back(fakes.back());
    }
    std::vector<std::pair<std::string, double>> turns;
    // Test time runs on from case to case, so the expected times are offset by the moment each
    // composite starts.
    const double start = elapsed_;
    std::shared_ptr<AsyncCompositeCommand> composite;
    // The name is a plain C string; wrapping one side in std::string compares the text and not the
    // pointers.
    if (c.name == std::string("MoveCardsCommand")) {
      composite = std::make_shared<MoveCardsCommand>(views, kTarget, [](ICardView*) {});
    } else if (c.name == std::string("MoveCardsForTrickCommand")) {
      composite = std::make_shared<MoveCardsForTrickCommand>(views, kTarget, [](ICardView*) {});
    } else {
      // Takes one target per card, here five equal ones, and is the only composite in this test
      // given a turn callback.
      composite = std::make_shared<MovePlayerInitialCardsCommand>(
          views, std::vector<CardTransform>(5, kTarget), [](ICardView*) {}, CardViewCallback{},
          [&turns, this, start](ICardView* view) {
            // The downcast is valid because every view in this test was made by MakeCard.
            turns.emplace_back(static_cast<FakeCardView*>(view)->GetSceneObject().Name(), elapsed_ - start);
          },
          10);
    }
    composite->Execute();
    RunTo(start + c.end - 0.01);
    EXPECT_FALSE(composite->IsCompleted());
    RunTo(start + c.end + 0.01);
    EXPECT_TRUE(composite->IsCompleted());
    for (int i = 0; i < c.cards; ++i)
      EXPECT_EQ(fakes[static_cast<std::size_t>(i)]->sortingLayer, c.layers[static_cast<std::size_t>(i)]);
    // Only the initial deal fills this list. Its last entry must be card 4, whose turn from 0.6 s
    // to 0.9 s also sets the end of the whole composite.
    if (!turns.empty()) {
      EXPECT_EQ(turns.back().first, std::string(c.name) + "4");
      EXPECT_NEAR(turns.back().second, 0.6, 0.0101) << "card 4 turns from 0.6 s";
    }
  }
  // With no cards there is no last one to wait for, so the composite has to complete within
  // Execute.
  auto empty = std::make_shared<MoveCardsCommand>(CardViews{}, kTarget, [](ICardView*) {});
  empty->Execute();
  EXPECT_TRUE(empty->IsCompleted());
}

TEST_F(CardMotionTest, ScaleCommandsReachTheFactorExactly) {
  FakeCardView* a = MakeCard("A");
  FakeCardView* b = MakeCard("B");
  auto command = std::make_shared<UpdateMultiScaleCommand>(std::vector<model::IScalable*>{a, b}, 1.25f, 0.2);
  command->Execute();
  RunTo(0.1);
  // Half of the 0.2 s has passed, so the scale is halfway from 1 to 1.25.
  EXPECT_NEAR(a->LocalScale().x, 1.125f, 1e-4f);
  RunTo(0.25);
  EXPECT_TRUE(command->IsCompleted());
  // Compared exactly, because a tween that ends must land on its target and not merely near it.
  EXPECT_EQ(b->LocalScale(), (Vector3{1.25f, 1.25f, 1.25f}));
}

class AnimatedView : public platform::Component {};

TEST_F(CardMotionTest, AnAnimatorCommandCompletesOnlyAtItsCue) {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("Dealer");
  auto controller = std::make_shared<platform::AnimatorController>();
  // The cue sits at 0.4 s in the ShowDealer state and names the method to call, which is
  // registered below under the same name.
  controller->layers.push_back(
      {"Base",
       "Idle",
       {{"Idle", {1.0, true, {}}, {}}, {"ShowDealer", {0.4, false, {{0.4, "OnDealerShown"}}}, {}}},
       {}});
  auto* animator = object.AddComponent<platform::Animator>();
  animator->SetController(controller);
  int preExecuted = 0;
  auto command = std::make_shared<AnimatorCommand>(
      animator, "ShowDealer", 0, [&preExecuted] { ++preExecuted; }, 0.0f);
  // The cue reaches the command through a component on the animator's own scene object. The lambda
  // shares ownership, so the command lives at least as long as the registration.
  object.AddComponent<AnimatedView>()->RegisterMethod("OnDealerShown",
                                                      [command] { command->OnCompletedAnimation(); });
  // Attached before Execute so that a completion during Execute would be counted too.
  auto completions = CountCompletions(*command);
  command->Execute();
  EXPECT_EQ(preExecuted, 1);
  EXPECT_EQ(animator->CurrentStateName(), "ShowDealer");
  // Entering the state is not enough: one frame before the cue the command must still be pending.
  RunTo(0.39);
  EXPECT_FALSE(command->IsCompleted());
  RunTo(0.41);
  EXPECT_EQ(*completions, 1);
  command->ForceToFinish();
  EXPECT_EQ(*completions, 1) << "forced after its cue, it does not complete again";

  game::testing::DebugLogCapture debug;
  auto forced = std::make_shared<AnimatorCommand>(animator, "ShowDealer", 0, 0.0f);
  auto forcedCompletions = CountCompletions(*forced);
  forced->Execute();
  forced->ForceToFinish();
  // The registered method belongs to the first command, so the late cue for this one is called by
  // hand. The count must stay at one.
  forced->OnCompletedAnimation();
  EXPECT_EQ(*forcedCompletions, 1) << "a cue after a forced finish only logs";
  EXPECT_TRUE(debug.HasAt(core::logging::LogLevel::Debug,
                          "[AnimatorCommand]::OnCompletedAnimation: StateName=ShowDealer"));

  auto terminated = std::make_shared<AnimatorCommand>(animator, "ShowDealer", 0, 0.0f);
  terminated->Execute();
  // Terminating completes the command as well, with no frame run and no cue received.
  terminated->Terminate();
  EXPECT_TRUE(terminated->IsCompleted());
}

}  // namespace
}  // namespace kavrik::game::commands::testing

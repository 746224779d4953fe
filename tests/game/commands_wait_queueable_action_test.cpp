// The delay command: it completes exactly once, when its delay ends, or at once when forced or
// terminated, and its delay never outlives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/commands/wait_queueable_action_command.h"
#include "platform/tween/tween_manager.h"
#include "tests/game/commands_test_support.h"

namespace kavrik::game::commands::testing {
namespace {

// Drives the delay command through strings of steps and through the queue, and after each counts
// its completions and the tweens still alive. The count covers the whole tween manager, so the
// manager is reset around each test; a leftover tween would spoil the exact numbers.
class WaitQueueableActionTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    platform::TweenManager::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::TweenManager::Instance().ResetForTests();
    CommandsTest::TearDown();
  }
  static std::size_t LiveTweens() { return platform::TweenManager::Instance().ActiveCount(); }
};

TEST_F(WaitQueueableActionTest, ExecuteForceAndTerminateCompleteOnceAndLeaveNoDelayBehind) {
  struct Case {
    const char* name;
    std::string steps;  // E Execute, F ForceToFinish, T Terminate, W a quarter-second frame
    bool completed;
    int completionsInTheEnd;  // after the frames that follow
  };
  // The delay is 1 s, so five frames of 0.25 s run past it and two don't. Terminate before Execute
  // doesn't complete the command, but a later Execute then completes it at once, without starting
  // a delay.
  const Case cases[] = {
      {"runs out", "EWWWWW", true, 1},
      {"still waiting", "EWW", false, 1},
      {"executed twice", "EEW", false, 1},
      {"forced before executing", "F", true, 1},
      {"forced, then executed", "FE", true, 1},
      {"forced while waiting", "EWF", true, 1},
      {"forced twice", "EWFF", true, 1},
      {"forced once done", "EWWWWWF", true, 1},
      {"terminated before executing", "T", false, 0},
      {"terminated, then executed", "TE", true, 1},
      {"terminated while waiting", "EWT", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wait = std::make_shared<WaitQueueableActionCommand>(1.0f);
    const auto completions = CountCompletions(*wait);
    for (char step : c.steps) {
      if (step == 'E') wait->Execute();
      if (step == 'F') wait->ForceToFinish();
      if (step == 'T') wait->Terminate();
      if (step == 'W') Frame(0.25);
    }
    EXPECT_EQ(wait->IsCompleted(), c.completed);
    EXPECT_EQ(*completions, c.completed ? 1 : 0);
    // Only a command that was executed and hasn't completed may own a tween, and just one, even
    // after a second Execute.
    const bool waiting = !c.completed && c.steps.find('E') != std::string::npos;
    EXPECT_EQ(LiveTweens(), waiting ? 1u : 0u);
    // Far longer than any delay left, so a waiting command completes now and a finished one gets
    // its chance to complete wrongly again.
    Frame(2);
    Frame(2);
    EXPECT_EQ(*completions, c.completionsInTheEnd);
    EXPECT_EQ(LiveTweens(), 0u);
  }
}

TEST_F(WaitQueueableActionTest, TheQueueMovesOnWhenTheDelayEndsAndADroppedWaitTakesItsDelayAlong) {
  Executor().Enqueue(std::make_shared<WaitQueueableActionCommand>(0.5f));
  Executor().Enqueue(Instant("next"));
  Frame(0.25);  // the pump starts the wait
  Frame(0.25);
  EXPECT_TRUE(journal_.empty());
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(journal_, (Journal{"next.Execute", "next.Completed"}));

  auto dropped = std::make_shared<WaitQueueableActionCommand>(0.5f);
  dropped->Execute();
  EXPECT_EQ(LiveTweens(), 1u);
  // Releasing the last reference must end the tween too, which also shows that the tween doesn't
  // keep the command alive.
  dropped.reset();
  EXPECT_EQ(LiveTweens(), 0u);
  // Runs past the 0.5 s, when a surviving delay would call into the destroyed command.
  Frame(1);
}

}  // namespace
}  // namespace kavrik::game::commands::testing

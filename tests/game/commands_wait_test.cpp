/*
 * Puts the wait and action commands through execution, forcing, termination and destruction, and
 * checks what each ending leaves behind. A test either enqueues a command, so that frames pump the
 * executor, or calls Execute, ForceToFinish, Terminate and Trigger on it directly. Actions and
 * completion handlers write to the fixture's one journal, so a single comparison shows both what
 * ran and in which order. The duration tests also expect the timer count to be back at zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "tests/game/commands_test_support.h"

namespace kavrik::game::commands::testing {
namespace {

using app::testing::LogLevel;

class CommandsWaitTest : public CommandsTest {
 protected:
  // Captures the text by value, so the returned function can outlive the argument, but holds the
  // fixture by pointer and must run before the test ends.
  std::function<void()> Note(const std::string& text) {
    return [this, text] { journal_.push_back(text); };
  }
};

TEST_F(CommandsWaitTest, ADurationWaitEndsWhenTheFramesReachItsLengthAndStartsTheNextCommandThen) {
  auto wait = std::make_shared<WaitForDurationCommand>(2.0f, Note("action"));
  wait->OnCompleted().Subscribe(Note("completed"));
  Executor().Enqueue(wait);
  Executor().Enqueue(Instant("next"));
  Frame(0.5);  // the pump starts the wait
  // The half second of the frame that started the wait does not count. These three bring it to 1.5
  // of 2 seconds, and the one after them ends it.
  for (int frame = 0; frame < 3; ++frame) Frame(0.5);
  EXPECT_TRUE(journal_.empty());
  Frame(0.5);
  EXPECT_EQ(journal_, (Journal{"action", "completed", "next.Execute", "next.Completed"}));
  EXPECT_EQ(timers_->Count(), 0u);
}

TEST_F(CommandsWaitTest, ForcingAHalfDoneDurationWaitRunsItsActionAndTerminatingItDoesNot) {
  struct Case {
    std::string name;
    std::function<void(QueueableCommand&)> end;
    Journal expected;
  };
  const Case cases[] = {
      {"force", [](QueueableCommand& c) { c.ForceToFinish(); }, {"action"}},
      {"terminate", [](QueueableCommand& c) { c.Terminate(); }, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal_.clear();
    auto wait = std::make_shared<WaitForDurationCommand>(2.0f, Note("action"));
    wait->Execute();
    Frame(0.5);
    test.end(*wait);
    EXPECT_TRUE(wait->IsCompleted());
    EXPECT_EQ(timers_->Count(), 0u);
    // Goes far past the two-second length, so a timer left over would write a second entry, or a
    // first one after the termination.
    Frame(5);
    EXPECT_EQ(journal_, test.expected);
  }
}

TEST_F(CommandsWaitTest, ADurationWaitDestroyedWhileRunningIsNeverCalledBack) {
  auto wait = std::make_shared<WaitForDurationCommand>(1.0f, Note("action"));
  wait->Execute();
  wait.reset();
  Frame(2);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(timers_->Count(), 0u);
}

TEST_F(CommandsWaitTest, ATriggerBeforeExecuteIsLostAndOneAfterItCompletesTheWait) {
  auto wait = std::make_shared<WaitForActionCommand>(Note("action"));
  // Only a running wait listens. This call is not remembered, so the Execute below still has to
  // wait for the second trigger.
  wait->Trigger();
  EXPECT_FALSE(wait->IsCompleted());
  wait->Execute();
  EXPECT_EQ(journal_, Journal{"action"});
  EXPECT_FALSE(wait->IsCompleted());
  wait->Trigger();
  EXPECT_TRUE(wait->IsCompleted());
}

TEST_F(CommandsWaitTest, ForcingAnOutsideTriggerWaitRunsItsActionOnlyIfItNeverRan) {
  struct Case {
    std::string name;
    bool execute;
    bool terminate;
    Journal expected;
  };
  const Case cases[] = {
      {"running", true, false, {"action"}},
      {"never executed", false, false, {"action"}},
      {"terminated before execution", false, true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal_.clear();
    auto wait = std::make_shared<WaitForActionCommand>(Note("action"));
    if (test.terminate) wait->Terminate();
    if (test.execute) wait->Execute();
    // A running wait already wrote its entry in Execute and the force adds none. A wait that never
    // executed gets its entry from the force itself.
    wait->ForceToFinish();
    EXPECT_TRUE(wait->IsCompleted());
    EXPECT_EQ(journal_, test.expected);
  }
}

TEST_F(CommandsWaitTest, TheCallbackOfACompletableActionEndsTheWait) {
  std::function<void()> callback;
  auto wait = std::make_shared<WaitForCompletableActionCommand>(
      [&](std::function<void()> done) { callback = std::move(done); });
  Executor().Enqueue(wait);
  Executor().Enqueue(Instant("next"));
  Frame();
  ASSERT_TRUE(callback);
  EXPECT_FALSE(wait->IsCompleted());
  callback();
  EXPECT_TRUE(wait->IsCompleted());
  EXPECT_EQ(journal_.back(), "next.Completed");
}

TEST_F(CommandsWaitTest, ACallbackHandedOutByAForceOrOutlivingItsCommandDoesNothing) {
  std::function<void()> callback;
  auto wait = std::make_shared<WaitForCompletableActionCommand>(
      [&](std::function<void()> done) { callback = std::move(done); });
  auto completions = CountCompletions(*wait);
  wait->ForceToFinish();
  ASSERT_TRUE(callback);
  EXPECT_EQ(*completions, 1);
  // The force already completed the wait, so this late call must not raise the count to 2.
  callback();
  EXPECT_EQ(*completions, 1);
  wait.reset();
  // The command is gone here. Returning without touching it is the whole check, so no expectation
  // follows.
  callback();
}

TEST_F(CommandsWaitTest, ActionCommandsLogAMissingActionAndAForcedOneStillPerformsIt) {
  auto missing = std::make_shared<QueueableActionCommand>(nullptr);
  missing->Execute();
  EXPECT_TRUE(missing->IsCompleted());
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[QueueableActionCommand]::Execute: Action is null."));
  std::make_shared<QueueableActionCommand>(nullptr)->ForceToFinish();
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[QueueableActionCommand]::ForceToFinish: Action is null."));

  auto forced = std::make_shared<QueueableActionCommand>(Note("forced"));
  forced->ForceToFinish();
  forced->Execute();
  auto terminated = std::make_shared<QueueableActionCommand>(Note("terminated"));
  terminated->Terminate();
  // Termination wins over both later calls: neither writes, so the journal keeps the single entry
  // of the forced command, whose own Execute added no second one.
  terminated->ForceToFinish();
  terminated->Execute();
  EXPECT_TRUE(terminated->IsCompleted());
  EXPECT_EQ(journal_, Journal{"forced"});
}

}  // namespace
}  // namespace kavrik::game::commands::testing

/*
 * Exercises the two commands that hold other commands: ChainCommand, which runs its children one
 * after another, and AsyncCompositeCommand, which starts them all together. Children made by
 * Scripted stay running until the test finishes, forces or terminates them, while those made by
 * Instant complete in their own Execute. They write their steps to the shared journal_, so one
 * comparison checks both what ran and in which order. Tests that go through Executor() need a
 * Frame() after Enqueue, since that is when a queued command starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game/commands/async_composite_command.h"
#include "game/commands/chain_command.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "tests/game/commands_test_support.h"

namespace kavrik::game::commands::testing {
namespace {

using app::testing::LogLevel;

class CommandsChainTest : public CommandsTest {
 protected:
  // The action writes the bare name, with no ".Execute" or ".Completed" entry, so the journal
  // shows just that it ran and when. It captures the fixture, so it must not run after the test
  // has ended.
  std::shared_ptr<QueueableActionCommand> Action(const std::string& name) {
    return std::make_shared<QueueableActionCommand>([this, name] { journal_.push_back(name); });
  }
};

TEST_F(CommandsChainTest, AnEmptyChainCompletesInItsExecute) {
  auto chain = std::make_shared<ChainCommand>();
  // The counter has to be attached before Execute, because an empty chain completes inside that
  // call and a later subscriber would miss it.
  auto completions = CountCompletions(*chain);
  chain->Execute();
  EXPECT_EQ(*completions, 1);
}

TEST_F(CommandsChainTest, ChildrenRunInOrderAndCompletedOnesAreSkippedUnexecuted) {
  auto done = Instant("done");
  // Completed before it enters the chain. Its two journal entries come from this call, and the
  // count of 1 at the end shows that the chain did not execute it again.
  done->Execute();
  auto animation = Scripted("anim");
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(done);
  chain->Enqueue(Action("first"));
  chain->Enqueue(animation);
  chain->Execute();
  // A chain that is already running still accepts children. "late" waits behind the animation,
  // then runs and completes the chain inside animation->Finish().
  chain->Enqueue(Action("late"));
  EXPECT_EQ(journal_, (Journal{"done.Execute", "done.Completed", "first", "anim.Execute"}));
  EXPECT_FALSE(chain->IsCompleted());
  animation->Finish();
  EXPECT_EQ(journal_.back(), "late");
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_EQ(done->executions, 1);
}

TEST_F(CommandsChainTest, AChainTerminatedBeforeItStartsCompletesWithoutRunningAChild) {
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(Action("never"));
  chain->Terminate();
  // Terminating an unstarted chain does not complete it; this Execute does, without touching the
  // queued action.
  chain->Execute();
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_TRUE(journal_.empty());
}

TEST_F(CommandsChainTest, TerminatingARunningChainTerminatesItsChildAndLeavesTheRestUnrun) {
  auto animation = Scripted("anim");
  auto queued = Scripted("queued");
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(animation);
  chain->Enqueue(queued);
  chain->Execute();
  chain->Terminate();
  EXPECT_TRUE(chain->IsCompleted());
  // The child's completion would normally start the next one. Here no "queued" entry may follow
  // it, so the chain has to know that it is terminated before its child reports back.
  EXPECT_EQ(journal_, (Journal{"anim.Execute", "anim.Terminate", "anim.Completed"}));
}

TEST_F(CommandsChainTest, ForcingARunningChainRunsItsActionsAndCompletesBeforeItReturns) {
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(Scripted("anim"));
  chain->Enqueue(Action("a"));
  chain->Enqueue(Action("b"));
  Executor().Enqueue(chain);
  // The chain must be running before the force: an idle executor drops its queue without executing
  // it.
  Frame();
  Executor().ForceToFinish();
  // The animation needs a force to end, but the actions complete in their own Execute, so they run
  // as usual and leave no ".Force" entry.
  EXPECT_EQ(journal_, (Journal{"anim.Execute", "anim.Force", "anim.Completed", "a", "b"}));
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
}

TEST_F(CommandsChainTest, AStuckChildFailsTheForceOfTheChainAndOfTheExecutor) {
  auto stubborn = Scripted("stubborn", {.forceable = false});
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(stubborn);
  Executor().Enqueue(chain);
  Frame();
  EXPECT_THROW(Executor().ForceToFinish(), CommandStuckException);
  // The message has to name the child that is stuck, not just the chain around it, or the log
  // would not lead to the cause.
  EXPECT_TRUE(log_->Has(LogLevel::Error, "stuck at command: " + stubborn->ToString()));
  EXPECT_FALSE(chain->IsCompleted());
}

TEST_F(CommandsChainTest, AForceBeforeTheStartDoesNotKeepTheRunningChainFromBeingForced) {
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(Scripted("anim"));
  // Forcing an unstarted chain does nothing: no child runs. It must also leave no "already forced"
  // state behind, or the second force below would be ignored and the animation would stay running.
  chain->ForceToFinish();
  EXPECT_TRUE(journal_.empty());
  chain->Execute();
  chain->ForceToFinish();
  EXPECT_TRUE(chain->IsCompleted());
}

TEST_F(CommandsChainTest, AChildWhoseExecuteThrowsIsLoggedCompletedAndTheChainGoesOn) {
  auto broken = Scripted("broken", {.throws = true});
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(broken);
  chain->Enqueue(Action("after"));
  chain->Execute();
  // The exception does not leave the chain's Execute. The child is completed in spite of it, since
  // the chain moves on when a child completes and would otherwise wait for good.
  EXPECT_TRUE(broken->IsCompleted());
  EXPECT_EQ(journal_.back(), "after");
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_TRUE(log_->Has(LogLevel::Error, "[ChainCommand]::Execute: "));
}

TEST_F(CommandsChainTest, AChainThatIsTheLastReferenceOfItsRunningChildSurvivesItsOwnCompletion) {
  // The executor drops the chain while the chain's child is still completing.
  auto timed = std::make_shared<WaitForDurationCommand>(0.5f);
  auto chain = std::make_shared<ChainCommand>();
  // Both pointers are moved, so the test keeps no reference of its own that would hide a lifetime
  // error by keeping the chain or the wait alive.
  chain->Enqueue(std::move(timed));
  Executor().Enqueue(std::move(chain));
  Frame(0.1);
  // One second passes the 0.5 s wait. Its completion completes the chain, which the executor then
  // lets go while those calls are still on the stack.
  Frame(1);
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
}

// A chain's countdowns die with it, also where another owner still holds the running child (a
// page's trigger, a caller's handle): the child ends without completing into the dead chain, and
// nothing queued after it runs.
TEST_F(CommandsChainTest, AChainDroppedWhileItsChildRunsEndsTheChildAndRunsNothingAfterIt) {
  const struct {
    const char* name;
    // A factory rather than a command, so that each case gets a fresh child.
    std::function<std::shared_ptr<QueueableCommand>()> child;
  } cases[] = {
      {"a duration wait", [] { return std::make_shared<WaitForDurationCommand>(0.5f); }},
      {"a trigger wait", [] { return std::make_shared<WaitForActionCommand>(); }},
      {"a scripted animation", [this] { return Scripted("anim"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    // This second owner keeps the child alive after the chain is gone, so its end must come from
    // the chain's destruction and not from its own.
    const std::shared_ptr<QueueableCommand> child = c.child();
    auto chain = std::make_shared<ChainCommand>();
    chain->Enqueue(child);
    chain->Enqueue(Action("after"));
    chain->Execute();
    Frame(0.1);
    chain.reset();
    EXPECT_TRUE(child->IsCompleted()) << "terminated with its chain";
    EXPECT_EQ(timers_->Count(), 0u);
    // The trigger, the force and the elapsed second are three ways in which the child could
    // complete later and reach the destroyed chain. The cast gives null for the other kinds, which
    // have no trigger.
    if (auto* wait = dynamic_cast<WaitForActionCommand*>(child.get())) wait->Trigger();
    child->ForceToFinish();
    Frame(1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "after"), 0);
  }
}

class CommandsParallelTest : public CommandsTest {};

TEST_F(CommandsParallelTest, ACompositeWhoseChildrenAreAllCompletedCompletesWithoutStarting) {
  auto done = Instant("done");
  done->Execute();
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(done);
  bool started = false;
  composite->OnStarted().Subscribe([&] { started = true; });
  // With no child left to run, the composite completes straight away and skips OnStarted, so a
  // listener can see a completion with no start before it.
  composite->Execute();
  EXPECT_TRUE(composite->IsCompleted());
  EXPECT_FALSE(started);
}

TEST_F(CommandsParallelTest, ThreeInstantChildrenCompleteTheCompositeInItsExecuteAfterOnStarted) {
  auto composite = std::make_shared<AsyncCompositeCommand>();
  for (const char* name : {"a", "b", "c"}) composite->Add(Instant(name));
  composite->OnStarted().Subscribe([&] { journal_.push_back("started"); });
  composite->OnCompleted().Subscribe([&] { journal_.push_back("composite"); });
  composite->Execute();
  // "started" comes before the first child's Execute, so a listener hears of the start before any
  // child can complete. "composite" follows the last child, although each child completes while
  // the others are still being started.
  EXPECT_EQ(journal_, (Journal{"started", "a.Execute", "a.Completed", "b.Execute", "b.Completed", "c.Execute",
                               "c.Completed", "composite"}));
  // Children leave the composite as they complete, so the range is empty at the end.
  EXPECT_EQ(composite->begin(), composite->end());
}

TEST_F(CommandsParallelTest, AllChildrenStartTogetherAndTheLastCompletionCompletesTheComposite) {
  auto a = Scripted("a");
  auto b = Scripted("b");
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(a);
  composite->Add(b);
  composite->Execute();
  EXPECT_EQ(journal_, (Journal{"a.Execute", "b.Execute"}));
  b->Finish();
  // An ASSERT, because the next line dereferences begin(), which is not allowed on an empty range.
  ASSERT_EQ(std::distance(composite->begin(), composite->end()), 1);
  EXPECT_EQ(*composite->begin(), a);
  EXPECT_FALSE(composite->IsCompleted());
  a->Finish();
  EXPECT_TRUE(composite->IsCompleted());
}

TEST_F(CommandsParallelTest, TerminatingARunningCompositeCompletesItOnceAndLetsTheChildrenRun) {
  auto a = Scripted("a");
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(a);
  auto completions = CountCompletions(*composite);
  composite->Execute();
  // Unlike a chain, a running composite completes itself here and leaves its children alone. The
  // child's own completion afterwards must not complete it a second time.
  composite->Terminate();
  EXPECT_EQ(*completions, 1);
  EXPECT_FALSE(a->IsCompleted());
  a->Finish();
  EXPECT_EQ(*completions, 1);
}

TEST_F(CommandsParallelTest, TerminateAfterCompleteCommandTerminatesTheChildrenStillRunning) {
  auto a = Scripted("a");
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(a);
  composite->Execute();
  // Completing the composite by hand leaves the child running. A Terminate after that does reach
  // the child, in contrast to the test above.
  composite->CompleteCommand();
  composite->Terminate();
  EXPECT_TRUE(a->IsCompleted());
  EXPECT_EQ(journal_, (Journal{"a.Execute", "a.Terminate", "a.Completed"}));
}

TEST_F(CommandsParallelTest, ForcingARunningCompositeForcesEveryChildInOrder) {
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(Scripted("a"));
  composite->Add(Scripted("b"));
  composite->Execute();
  composite->ForceToFinish();
  EXPECT_TRUE(composite->IsCompleted());
  // "a" is completed before "b" is forced. As completed children leave the list, the force has to
  // cope with a list that shrinks while it works through it.
  EXPECT_EQ(journal_,
            (Journal{"a.Execute", "b.Execute", "a.Force", "a.Completed", "b.Force", "b.Completed"}));
}

TEST_F(CommandsParallelTest, AStuckChildFailsTheForceInsteadOfHanging) {
  auto stubborn = Scripted("stubborn", {.forceable = false});
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(Scripted("a"));
  composite->Add(stubborn);
  composite->Execute();
  EXPECT_THROW(composite->ForceToFinish(), CommandStuckException);
  EXPECT_TRUE(log_->Has(LogLevel::Error, "stuck at command: " + stubborn->ToString()));
  EXPECT_FALSE(composite->IsCompleted());
}

TEST_F(CommandsParallelTest, ACompositeIsForcedOnlyOnceItStartedAndAChildAddedAfterTheStartIsRefused) {
  auto composite = std::make_shared<AsyncCompositeCommand>();
  composite->Add(Scripted("a"));
  composite->ForceToFinish();
  EXPECT_TRUE(journal_.empty());
  composite->Execute();
  // Refused with a warning: the late child shows up nowhere in the journal, and the composite
  // completes without it.
  composite->Add(Scripted("late"));
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[AsyncCompositeCommand]::Add: "));
  composite->ForceToFinish();
  EXPECT_TRUE(composite->IsCompleted());
  EXPECT_EQ(journal_, (Journal{"a.Execute", "a.Force", "a.Completed"}));
}

}  // namespace
}  // namespace kavrik::game::commands::testing

/*
 * Exercises the rules shared by commands that can be left running, and the queue that plays
 * commands one at a time. The contract tests take several kinds of command through the same steps
 * and require that each completes exactly once, however often it is executed, forced or terminated
 * afterwards. In the queue tests Enqueue just stores a command, the pump in Frame() starts it, and
 * a completion starts the next one at once. ForceToFinish ends what is running and queued, or
 * throws when a command stays running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/async_composite_command.h"
#include "game/commands/chain_command.h"
#include "game/commands/command_executor_impl.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "platform/engine/engine.h"
#include "tests/game/commands_test_support.h"

namespace kavrik::game::commands::testing {
namespace {

using app::testing::LogLevel;

// A command that keeps the base ForceToFinish: forcing it leaves it running.
class StubbornCommand : public QueueableCommand {
 public:
  // Does not complete, so the command stays the running one after the pump has started it.
  void Execute() override {}
};

// The contract, for every kind of command that can be left running.
class CommandsContractTest : public CommandsTest {
 protected:
  // Holds a factory because a command completes just once, so each test needs a fresh one.
  struct Kind {
    std::string name;
    std::function<std::shared_ptr<QueueableCommand>()> make;
  };

  // Each kind listed must still be running after Execute, as the first test checks before it
  // forces. A kind that completes in its own Execute does not belong here.
  std::vector<Kind> Kinds() {
    return {
        {"WaitForActionCommand", [] { return std::make_shared<WaitForActionCommand>(); }},
        {"WaitForCompletableActionCommand",
         [] {
           // The callback it is given is dropped, so nothing but a force or a termination ends the
           // command.
           return std::make_shared<WaitForCompletableActionCommand>([](const std::function<void()>&) {});
         }},
        {"WaitForDurationCommand", [] { return std::make_shared<WaitForDurationCommand>(5.0f); }},
        {"ChainCommand",
         [] {
           auto chain = std::make_shared<ChainCommand>();
           // The chain needs a child that keeps waiting; an empty one would complete in its
           // Execute.
           chain->Enqueue(std::make_shared<WaitForActionCommand>());
           return chain;
         }},
        {"AsyncCompositeCommand",
         [] {
           auto composite = std::make_shared<AsyncCompositeCommand>();
           composite->Add(std::make_shared<WaitForActionCommand>());
           return composite;
         }},
    };
  }
};

TEST_F(CommandsContractTest, ForcingARunningCommandCompletesItOnceBeforeItReturns) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    auto command = kind.make();
    auto completions = CountCompletions(*command);
    command->Execute();
    EXPECT_FALSE(command->IsCompleted());
    command->ForceToFinish();
    EXPECT_TRUE(command->IsCompleted());
    // Nothing completes it a second time.
    command->Execute();
    command->ForceToFinish();
    command->Terminate();
    // Ten seconds is more than the 5 s wait, so a timer left behind would fire here and show up as
    // a second completion.
    Frame(10);
    EXPECT_EQ(*completions, 1);
  }
}

TEST_F(CommandsContractTest, TerminatingARunningCommandCompletesItOnce) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    auto command = kind.make();
    auto completions = CountCompletions(*command);
    command->Execute();
    command->Terminate();
    EXPECT_TRUE(command->IsCompleted());
    // The command is already completed, so neither this nor the force may complete it again.
    command->Terminate();
    command->ForceToFinish();
    Frame(10);
    EXPECT_EQ(*completions, 1);
  }
}

TEST_F(CommandsContractTest, ATerminatedCommandCompletesOnlyWhenExecutedAndDoesNoWork) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    auto command = kind.make();
    auto completions = CountCompletions(*command);
    // Before the start, a termination is just remembered: nobody is told of a completion until the
    // command is executed, however much time passes.
    command->Terminate();
    EXPECT_FALSE(command->IsCompleted());
    Frame(10);
    EXPECT_EQ(*completions, 0);
    command->Execute();
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(timers_->Count(), 0u) << "a terminated wait must not start its timer";
  }
}

TEST_F(CommandsTest, TheTextFormIsTheFullClassName) {
  EXPECT_EQ(ChainCommand().ToString(), "kavrik::game::commands::ChainCommand");
  EXPECT_EQ(QueueableActionCommand(nullptr).ToString(), "kavrik::game::commands::QueueableActionCommand");
  // The duration wait gives its bare name, without the namespaces that the other two show.
  EXPECT_EQ(WaitForDurationCommand(1).ToString(), "WaitForDurationCommand");
}

TEST_F(CommandsTest, ACompletionHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  auto command = Scripted("a");
  // Subscribed before the counter, so that the count of 1 shows the handlers after the failing one
  // still being called.
  command->OnCompleted().Subscribe([] { throw std::runtime_error("handler broke"); });
  auto completions = CountCompletions(*command);
  command->Execute();
  command->Finish();
  EXPECT_EQ(*completions, 1);
  EXPECT_TRUE(log_->Has(LogLevel::Error, "handler broke"));
}

// The queue and its pump.
TEST_F(CommandsTest, AnEnqueuedCommandStartsAtTheNextFramesPumpNotInEnqueue) {
  // The pump depends on this engine object, so without it the rest of the test would say nothing
  // about the queue.
  ASSERT_NE(platform::Engine::Instance().Find("Command Executor"), nullptr);
  EXPECT_EQ(CommandExecutor::Instance(), &Executor());
  auto a = Scripted("a");
  Executor().Enqueue(a);
  EXPECT_TRUE(journal_.empty());
  Frame();
  EXPECT_EQ(journal_, Journal{"a.Execute"});
  EXPECT_EQ(Executor().CurrentCommand(), a);
}

TEST_F(CommandsTest, InstantCommandsRunInOrderWithinOnePump) {
  for (const char* name : {"a", "b", "c"}) Executor().Enqueue(Instant(name));
  // Pumps once directly, without a frame. Each command completes in its own Execute, so the same
  // pump goes on until the queue is empty.
  Executor().Seed();
  EXPECT_EQ(journal_,
            (Journal{"a.Execute", "a.Completed", "b.Execute", "b.Completed", "c.Execute", "c.Completed"}));
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
}

TEST_F(CommandsTest, TheNextCommandStartsAtOnceWhenTheRunningOneCompletesAndIdleWaitsForAFrame) {
  auto a = Scripted("a");
  Executor().Enqueue(a);
  Executor().Enqueue(Scripted("b"));
  Frame();
  // "b" starts inside this call, with no frame in between.
  a->Finish();
  EXPECT_EQ(journal_, (Journal{"a.Execute", "a.Completed", "b.Execute"}));
  Executor().CurrentCommand()->ForceToFinish();
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
  // The queue is idle now, so "c" has no completion to start it and has to wait for the next pump.
  Executor().Enqueue(Scripted("c"));
  EXPECT_EQ(journal_.back(), "b.Completed");
  Frame();
  EXPECT_EQ(journal_.back(), "c.Execute");
}

TEST_F(CommandsTest, ACompletedCommandBehindTheRunningOneIsDroppedUnexecuted) {
  auto a = Scripted("a");
  auto done = Instant("done");
  // Executed once by the test itself. The count stays at 1 because the queue drops a completed
  // command when it comes up behind a running one.
  done->Execute();
  Executor().Enqueue(a);
  Executor().Enqueue(done);
  Executor().Enqueue(Scripted("c"));
  Frame();
  a->Finish();
  EXPECT_EQ(done->executions, 1);
  EXPECT_EQ(journal_.back(), "c.Execute");
}

TEST_F(CommandsTest, ACompletedCommandAtTheHeadOfAnIdleQueueIsExecutedAndTheQueueMovesOn) {
  // A null action is allowed: Execute has nothing to call and completes.
  auto done = std::make_shared<QueueableActionCommand>(nullptr);
  done->Execute();
  auto completions = CountCompletions(*done);
  // At the head of an idle queue a completed command is started like any other, but it sends no
  // second completion. The pump must therefore move on by itself and not wait for one, or "b"
  // would never start.
  Executor().Enqueue(done);
  Executor().Enqueue(Scripted("b"));
  Frame();
  EXPECT_EQ(journal_, Journal{"b.Execute"});
  EXPECT_EQ(*completions, 0) << "a command completes once";
}

TEST_F(CommandsTest, ForceToFinishEndsTheRunningAndTheQueuedCommandsInOrder) {
  auto animation = Scripted("anim");
  Executor().Enqueue(animation);
  Executor().Enqueue(Scripted("b"));
  Executor().Enqueue(Scripted("c"));
  Frame();
  Executor().ForceToFinish();
  // Commands that were still queued are executed before they are forced, so each goes through its
  // full course, in order, and none is merely dropped.
  EXPECT_EQ(journal_, (Journal{"anim.Execute", "anim.Force", "anim.Completed", "b.Execute", "b.Force",
                               "b.Completed", "c.Execute", "c.Force", "c.Completed"}));
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
  EXPECT_EQ(Executor().QueuedCount(), 0u);
}

TEST_F(CommandsTest, ForceToFinishFromInsideARunningCommandEndsEverythingQueued) {
  // Leaving the table from a queued action forces the queue that is running that action.
  Executor().Enqueue(std::make_shared<QueueableActionCommand>([&] {
    journal_.push_back("leave");
    // The action that makes this call is still the running command. The force must not fail as
    // stuck on it, and must still end everything behind it.
    Executor().ForceToFinish();
  }));
  Executor().Enqueue(Scripted("anim"));
  Executor().Enqueue(Instant("b"));
  Frame();
  EXPECT_EQ(journal_,
            (Journal{"leave", "anim.Execute", "anim.Force", "anim.Completed", "b.Execute", "b.Completed"}));
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
  EXPECT_EQ(Executor().QueuedCount(), 0u);
}

TEST_F(CommandsTest, ForceToFinishWhileIdleDropsTheQueuedCommandsUnexecuted) {
  Executor().Enqueue(Scripted("a"));
  Executor().Enqueue(Scripted("b"));
  // No frame has passed, so nothing is running. The queue is emptied without executing anything,
  // unlike a force with a running command.
  Executor().ForceToFinish();
  Frame();
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(Executor().QueuedCount(), 0u);
}

TEST_F(CommandsTest, ACommandThatDoesNotCompleteWhenForcedFailsAsStuckAndKeepsTheQueue) {
  auto stubborn = std::make_shared<StubbornCommand>();
  Executor().Enqueue(stubborn);
  Executor().Enqueue(Scripted("b"));
  Frame();
  const std::string expected = "stuck at command: " + stubborn->ToString();
  // Makes sure that the text really names the class, so that the comparison below cannot pass on a
  // message that says nothing.
  EXPECT_NE(expected.find("StubbornCommand"), std::string::npos);
  // Caught by hand, because the test also reads the message.
  try {
    Executor().ForceToFinish();
    FAIL() << "no error";
  } catch (const CommandStuckException& error) {
    EXPECT_EQ(error.Message(), expected);
  }
  EXPECT_TRUE(log_->Has(LogLevel::Error, expected));
  // A failed force changes nothing in the queue: the stuck command stays current and "b" stays
  // queued.
  EXPECT_EQ(Executor().CurrentCommand(), stubborn);
  EXPECT_EQ(Executor().QueuedCount(), 1u);
}

TEST_F(CommandsTest, ACommandWhoseExecuteThrowsIsLoggedCompletedAndTheQueueMovesOn) {
  auto waiting = Scripted("wait");
  auto broken = Scripted("broken", {.throws = true});
  auto completions = CountCompletions(*broken);
  // The queue starts commands from two places, the pump and the completion of the previous
  // command. "broken0" fails in the first, "broken" in the second, and both must be caught.
  Executor().Enqueue(Scripted("broken0", {.throws = true}));
  Executor().Enqueue(waiting);
  Executor().Enqueue(broken);
  Executor().Enqueue(Scripted("next"));
  Frame();
  EXPECT_EQ(Executor().CurrentCommand(), waiting) << "a failure in the pump's own start";
  // A failure in a start made by a completion, outside any pump.
  waiting->Finish();
  EXPECT_TRUE(broken->IsCompleted());
  EXPECT_EQ(*completions, 1);
  EXPECT_EQ(journal_.back(), "next.Execute");
  EXPECT_TRUE(log_->Has(LogLevel::Error, "[CommandExecutor]::Execute: "));
  EXPECT_TRUE(log_->Has(LogLevel::Error, "broken0 broke"));
  EXPECT_TRUE(log_->Has(LogLevel::Error, "broken broke"));
}

TEST_F(CommandsTest, TensOfThousandsOfInstantCommandsPlayOutInOnePump) {
  // Run one after another on one call stack, these would overflow it.
  constexpr int kCount = 30'000;
  int ran = 0;
  for (int i = 0; i < kCount; ++i)
    Executor().Enqueue(std::make_shared<QueueableActionCommand>([&] { ++ran; }));
  auto chain = std::make_shared<ChainCommand>();
  // The same number again inside one chain, which has to work through instant children in a loop
  // just as the queue does. Together that makes 60,000 actions in a single frame.
  for (int i = 0; i < kCount; ++i) chain->Enqueue(std::make_shared<QueueableActionCommand>([&] { ++ran; }));
  Executor().Enqueue(chain);
  Frame();
  EXPECT_EQ(ran, 2 * kCount);
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
}

TEST_F(CommandsTest, TheLastCreatedExecutorIsTheInstanceAndADestroyedOneIsNeverPumped) {
  auto second = std::make_unique<CommandExecutorImpl>();
  EXPECT_EQ(CommandExecutor::Instance(), second.get());
  // Queued in the second executor and never pumped there. Its destruction must take it out of the
  // frame loop, or the Frame() below would reach a destroyed object.
  second->Enqueue(Scripted("a"));
  second.reset();
  // The instance becomes null and does not go back to the fixture's executor, although that one
  // still exists.
  EXPECT_EQ(CommandExecutor::Instance(), nullptr);
  Frame();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(CommandsTest, ANullCommandIsRefusedWithAnError) {
  // Refused on entry, so the pump never meets a null command, and the command queued after it runs
  // as usual.
  Executor().Enqueue(nullptr);
  Executor().Enqueue(Instant("a"));
  Frame();
  EXPECT_EQ(journal_, (Journal{"a.Execute", "a.Completed"}));
  EXPECT_TRUE(log_->Has(LogLevel::Error, "[CommandExecutor]::Enqueue: Command is null."));
}

}  // namespace
}  // namespace kavrik::game::commands::testing

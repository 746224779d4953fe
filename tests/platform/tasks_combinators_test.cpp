/*
 * Covers joining several tasks into one, and delays that end by time or by token. Inputs are
 * either finished from the start or completed by hand through a TaskCompletionSource, which fixes
 * the order of completion without threads. The delay tests share a fixture that installs a manual
 * clock as the default timer service, so even 1000 hours pass at once.
 */
#include "platform/tasks/task_combinators.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/delay.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

using namespace std::chrono_literals;

// Returns a task that is already faulted; make_exception_ptr wraps the error without a throw here.
// A combinator over such inputs can be checked as soon as it returns.
Task<void> FaultedWith(const char* message) {
  return Task<void>::FromException(std::make_exception_ptr(std::runtime_error(message)));
}

TEST(WhenAllTest, TypedResultsComeInInputOrder) {
  std::vector<TaskCompletionSource<int>> sources(3);
  Task<std::vector<int>> all =
      WhenAll(std::vector<Task<int>>{sources[0].Task(), sources[1].Task(), sources[2].Task()});
  // Completed in the order 2, 0, 1, so a result built in completion order would come out as 30,
  // 10, 20.
  sources[2].SetResult(30);
  sources[0].SetResult(10);
  EXPECT_FALSE(all.IsCompleted());
  sources[1].SetResult(20);
  EXPECT_EQ(all.Result(), (std::vector<int>{10, 20, 30}));
  // With nothing to wait for, the joined task is complete at once and holds an empty vector.
  EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST(WhenAllTest, FaultWinsOverCancelAndEveryErrorIsKept) {
  struct Case {
    const char* name;
    std::vector<Task<void>> inputs;
    TaskStatus status;
    // Messages in input order; a cancelled input adds none, even beside a fault.
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"empty", {}, TaskStatus::RanToCompletion, {}},
      {"all succeed",
       {Task<void>::CompletedTask(), Task<int>::FromResult(1)},
       TaskStatus::RanToCompletion,
       {}},
      {"cancel", {Task<void>::CompletedTask(), Task<void>::FromCanceled()}, TaskStatus::Canceled, {}},
      {"fault and cancel", {Task<void>::FromCanceled(), FaultedWith("a")}, TaskStatus::Faulted, {"a"}},
      {"two faults",
       {FaultedWith("a"), Task<void>::FromCanceled(), FaultedWith("b")},
       TaskStatus::Faulted,
       {"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Task<void> all = WhenAll(c.inputs);
    EXPECT_EQ(all.Status(), c.status);
    std::vector<std::string> errors;
    // Without a fault there is no exception to read, so errors stays empty and matches the empty
    // lists in the table.
    if (auto error = all.Exception()) {
      for (const auto& inner : error->InnerExceptions()) errors.push_back(DescribeException(inner));
    }
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(WhenAnyTest, FirstCompletedInputWinsInWhateverStateItEnded) {
  TaskCompletionSource<int> slow;
  TaskCompletionSource<int> fast;
  // The outer task's result is the winning input itself, not its value. The outer task therefore
  // succeeds even when the winner faulted.
  Task<Task<int>> any = WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
  EXPECT_FALSE(any.IsCompleted());
  fast.SetException(std::runtime_error("fast failed"));
  // Comes second and must not replace the winner.
  slow.SetResult(1);
  ASSERT_TRUE(any.IsCompletedSuccessfully());
  EXPECT_TRUE(any.Result() == fast.Task());
  EXPECT_TRUE(any.Result().IsFaulted());
  any.Result().MarkExceptionObserved();

  // Both inputs are already complete, so the first in the list wins, although it was cancelled.
  Task<Task<void>> mixed = WhenAny({Task<int>::FromCanceled(), Task<void>::CompletedTask()});
  EXPECT_TRUE(mixed.Result().IsCanceled());
  // No input could ever complete, so the task faults instead of staying pending forever.
  EXPECT_TRUE(WhenAny(std::vector<Task<void>>{}).IsFaulted());
  WhenAny(std::vector<Task<void>>{}).MarkExceptionObserved();
}

class DelayTest : public ::testing::Test {
 protected:
  // Must stay declared before scope_, which is initialized from it; members are initialized in
  // declaration order.
  std::shared_ptr<ManualTimerService> timers_ = std::make_shared<ManualTimerService>();
  ScopedDefaultTimerService scope_{timers_};
};

TEST_F(DelayTest, CompletesAtItsDueTimeOnTheAdvancingThread) {
  Task<void> delay = Delay(2s);
  std::thread::id completedOn;
  // The test reads what the continuation records, not its task.
  (void)delay.ContinueWith([&](const Task<void>&) { completedOn = std::this_thread::get_id(); });
  timers_->AdvanceBy(1999ms);
  EXPECT_FALSE(delay.IsCompleted());
  timers_->AdvanceBy(1ms);
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  EXPECT_EQ(timers_->ScheduledTimerCount(), 0u);
}

TEST_F(DelayTest, TokenCancelsItFirstAndReleasesTheTimer) {
  CancellationTokenSource source;
  Task<void> delay = Delay(5s, source.Token());
  timers_->AdvanceBy(1s);
  source.Cancel();
  EXPECT_TRUE(delay.IsCanceled());
  // The timer is gone at the cancel, 1 s in, not at its due time of 5 s.
  EXPECT_EQ(timers_->ScheduledTimerCount(), 0u);
  timers_->AdvanceBy(10s);
  EXPECT_TRUE(delay.IsCanceled());

  // The token is already cancelled, so the delay is cancelled on return and never waits.
  Task<void> infinite = Delay(Timer::Infinite, source.Token());
  EXPECT_TRUE(infinite.IsCanceled());
  CancellationTokenSource later;
  Task<void> endless = Delay(Timer::Infinite, later.Token());
  timers_->AdvanceBy(1000h);
  EXPECT_FALSE(endless.IsCompleted());
  later.Cancel();
  EXPECT_TRUE(endless.IsCanceled());
}

TEST_F(DelayTest, ZeroDelayIsAlreadyComplete) {
  // The clock is not advanced at all; a negative delay counts as zero.
  EXPECT_TRUE(Delay(0s).IsCompletedSuccessfully());
  EXPECT_TRUE(Delay(-1s).IsCompletedSuccessfully());
}

}  // namespace
}  // namespace kavrik::platform

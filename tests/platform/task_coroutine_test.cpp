#include "platform/tasks/task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

Task<int> Doubled(Task<int> input) { co_return 2 * co_await input; }

Task<void> Record(Task<int> input, std::vector<std::string>& log) {
  log.push_back("started");
  const int value = co_await input;
  log.push_back("resumed " + std::to_string(value));
}

Task<std::string> Describe(Task<int> input) {
  try {
    co_return std::to_string(co_await input);
  } catch (const TaskCanceledException&) {
    co_return "canceled";
  } catch (const AggregateException&) {
    co_return "aggregate";
  } catch (const std::runtime_error& e) {
    co_return std::string("error ") + e.what();
  }
}

TEST(CoroutineTest, RunsEagerlyUntilItAwaitsAndResumesOnTheCompletingThread) {
  TaskCompletionSource<int> source;
  std::vector<std::string> log;
  std::thread::id resumedOn;
  Task<void> done = Record(source.Task(), log);
  // The test reads what the continuation records, not its task.
  (void)done.ContinueWith([&](const Task<void>&) { resumedOn = std::this_thread::get_id(); });
  EXPECT_EQ(log, std::vector<std::string>{"started"});
  EXPECT_FALSE(done.IsCompleted());
  std::thread::id completer;
  std::thread thread([&] {
    completer = std::this_thread::get_id();
    source.SetResult(4);
  });
  thread.join();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "resumed 4"}));
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_EQ(resumedOn, completer);
}

TEST(CoroutineTest, AwaitingACompletedTaskDoesNotSuspend) {
  Task<int> result = Doubled(Task<int>::FromResult(21));
  ASSERT_TRUE(result.IsCompletedSuccessfully());
  EXPECT_EQ(result.Result(), 42);
}

TEST(CoroutineTest, AwaitRethrowsTheFirstInnerErrorOrTaskCanceled) {
  struct Case {
    const char* name;
    std::function<void(TaskCompletionSource<int>&)> complete;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"value", [](auto& s) { s.SetResult(5); }, "5"},
      {"fault",
       [](auto& s) {
         s.SetException(
             std::vector<std::exception_ptr>{std::make_exception_ptr(std::runtime_error("first")),
                                             std::make_exception_ptr(std::runtime_error("second"))});
       },
       "error first"},
      {"cancel", [](auto& s) { s.SetCanceled(); }, "canceled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    Task<std::string> described = Describe(source.Task());
    c.complete(source);
    EXPECT_EQ(described.Result(), c.expected);
    EXPECT_EQ(source.Task().IsFaulted(), c.expected == "error first");
  }
}

TEST(CoroutineTest, EscapingErrorsFaultAndCancellationCancels) {
  auto throwing = []() -> Task<int> {
    co_await Task<void>::CompletedTask();
    throw std::logic_error("inside");
  };
  auto canceling = [](Task<int> input) -> Task<int> { co_return co_await input; };
  Task<int> faulted = throwing();
  ASSERT_TRUE(faulted.IsFaulted());
  EXPECT_EQ(DescribeException(faulted.Exception()->InnerException()), "inside");
  EXPECT_TRUE(canceling(Task<int>::FromCanceled()).IsCanceled());
}

TEST(CoroutineTest, LongChainOfAwaitingCoroutinesResumesOnABoundedStack) {
  constexpr int kLinks = 100'000;
  TaskCompletionSource<int> root;
  Task<int> tail = root.Task();
  auto addOne = [](Task<int> previous) -> Task<int> { co_return co_await previous + 1; };
  for (int i = 0; i < kLinks; ++i) tail = addOne(tail);
  root.SetResult(0);
  ASSERT_TRUE(tail.IsCompletedSuccessfully());
  EXPECT_EQ(tail.Result(), kLinks);
}

TEST(CoroutineTest, FrameSuspendedOnAnAbandonedTaskIsDestroyed) {
  bool frameDestroyed = false;
  struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
  };
  auto waiter = [](Task<int> input, bool* flag) -> Task<int> {
    Guard guard{flag};
    co_return co_await std::move(input);
  };
  Task<int> waiting;
  {
    TaskCompletionSource<int> abandoned;
    waiting = waiter(abandoned.Task(), &frameDestroyed);
  }
  EXPECT_TRUE(frameDestroyed);
  EXPECT_FALSE(waiting.IsCompleted());
}

}  // namespace
}  // namespace kavrik::platform

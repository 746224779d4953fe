#include "platform/tasks/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::platform {
namespace {

using namespace std::chrono_literals;

std::string MessageOf(const std::exception_ptr& error) { return DescribeException(error); }

TEST(TaskTest, FactoriesGiveTheirFinalStates) {
  struct Case {
    const char* name;
    Task<int> task;
    TaskStatus status;
  };
  const std::vector<Case> cases = {
      {"FromResult", Task<int>::FromResult(7), TaskStatus::RanToCompletion},
      {"FromException", Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))),
       TaskStatus::Faulted},
      {"FromCanceled", Task<int>::FromCanceled(), TaskStatus::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.task.Status(), c.status);
    EXPECT_TRUE(c.task.IsCompleted());
    EXPECT_EQ(c.task.IsCompletedSuccessfully(), c.status == TaskStatus::RanToCompletion);
    EXPECT_EQ(c.task.IsFaulted(), c.status == TaskStatus::Faulted);
    EXPECT_EQ(c.task.IsCanceled(), c.status == TaskStatus::Canceled);
  }
  EXPECT_EQ(cases[0].task.Result(), 7);
  EXPECT_EQ(cases[0].task.Exception(), nullptr);
  try {
    (void)cases[1].task.Result();
    ADD_FAILURE() << "Result of a faulted task must throw";
  } catch (const AggregateException& e) {
    ASSERT_EQ(e.InnerExceptions().size(), 1u);
    EXPECT_EQ(MessageOf(e.InnerException()), "bad");
    EXPECT_STREQ(e.what(), "One or more errors occurred. (bad)");
  }
  EXPECT_THROW((void)cases[2].task.Result(), TaskCanceledException);
  EXPECT_THROW(cases[2].task.Wait(), TaskCanceledException);
  EXPECT_EQ(cases[2].task.Exception(), nullptr);
  EXPECT_TRUE(Task<void>::CompletedTask().IsCompletedSuccessfully());
  EXPECT_TRUE(Task<void>::CompletedTask() == Task<void>::CompletedTask());
}

TEST(TaskTest, EmptyHandleIsFalseAndRefusesUse) {
  Task<int> empty;
  EXPECT_FALSE(empty);
  EXPECT_THROW((void)empty.Status(), InvalidOperationException);
  EXPECT_THROW((void)empty.ContinueWith([](const Task<int>&) {}), InvalidOperationException);
}

TEST(TaskTest, TypedTaskConvertsToVoidTaskSharingItsState) {
  TaskCompletionSource<int> source;
  Task<int> typed = source.Task();
  Task<void> plain = typed;
  EXPECT_TRUE(plain == typed);
  EXPECT_FALSE(plain == Task<void>::CompletedTask());
  source.SetResult(3);
  EXPECT_TRUE(plain.IsCompletedSuccessfully());
}

TEST(TaskTest, ContinuationsRunInOrderOnTheCompletingThread) {
  TaskCompletionSource<int> source;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 3; ++i) {
    // The test reads what the continuation records, not its task.
    (void)source.Task().ContinueWith([&, i](const Task<int>& t) {
      order.push_back(i * 10 + t.Result());
      threads.push_back(std::this_thread::get_id());
    });
  }
  EXPECT_TRUE(order.empty());
  std::thread::id completer;
  std::thread thread([&] {
    completer = std::this_thread::get_id();
    source.SetResult(1);
  });
  thread.join();
  EXPECT_EQ(order, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(threads, (std::vector<std::thread::id>(3, completer)));
}

TEST(TaskTest, ContinuationAddedAfterCompletionRunsAtOnceOnTheCaller) {
  Task<int> done = Task<int>::FromResult(5);
  std::thread::id ranOn;
  Task<int> next = done.ContinueWith([&](const Task<int>& t) {
    ranOn = std::this_thread::get_id();
    return t.Result() * 2;
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  ASSERT_TRUE(next.IsCompletedSuccessfully());
  EXPECT_EQ(next.Result(), 10);
}

TEST(TaskTest, ContinuationSeesFaultAndItsOwnExceptionFaultsItsTask) {
  TaskCompletionSource<void> source;
  Task<std::string> seen = source.Task().ContinueWith(
      [](const Task<void>& t) { return MessageOf(t.Exception()->InnerException()); });
  Task<void> thrown =
      source.Task().ContinueWith([](const Task<void>&) { throw std::logic_error("continuation failed"); });
  source.SetException(std::runtime_error("source failed"));
  EXPECT_EQ(seen.Result(), "source failed");
  ASSERT_TRUE(thrown.IsFaulted());
  EXPECT_EQ(MessageOf(thrown.Exception()->InnerException()), "continuation failed");
}

// A continuation may add continuations, read its task and complete other tasks: no lock is held.
TEST(TaskTest, ContinuationMayReenterTheTaskLibrary) {
  TaskCompletionSource<int> first;
  TaskCompletionSource<int> second;
  std::vector<std::string> log;
  // The test reads what the continuation records, not its task.
  (void)first.Task().ContinueWith([&](const Task<int>& t) {
    log.push_back("first");
    (void)t.ContinueWith([&](const Task<int>&) { log.push_back("added while running"); });
    second.SetResult(t.Result() + 1);
    log.push_back("after completing second");
  });
  (void)second.Task().ContinueWith(
      [&](const Task<int>& t) { log.push_back("second " + std::to_string(t.Result())); });
  first.SetResult(1);
  EXPECT_EQ(
      log, (std::vector<std::string>{"first", "added while running", "second 2", "after completing second"}));
}

TEST(TaskTest, WorkerPoolContinuationRunsOffTheCompletingThread) {
  TaskCompletionSource<void> source;
  Task<std::thread::id> ranOn = source.Task().ContinueWith(
      [](const Task<void>&) { return std::this_thread::get_id(); }, TaskContinuationOptions::RunOnWorkerPool);
  source.SetResult();
  ASSERT_TRUE(ranOn.Wait(5s));
  EXPECT_NE(ranOn.Result(), std::this_thread::get_id());
}

TEST(TaskTest, UnwrapFollowsTheInnerTaskOrTheOuterFailure) {
  TaskCompletionSource<int> inner;
  TaskCompletionSource<void> trigger;
  Task<int> unwrapped = trigger.Task().ContinueWithUnwrap([&](const Task<void>&) { return inner.Task(); });
  trigger.SetResult();
  EXPECT_FALSE(unwrapped.IsCompleted());
  inner.SetResult(42);
  EXPECT_EQ(unwrapped.Result(), 42);

  Task<int> outerFault =
      Task<Task<int>>::FromException(std::make_exception_ptr(std::runtime_error("outer"))).Unwrap();
  EXPECT_EQ(MessageOf(outerFault.Exception()->InnerException()), "outer");
  EXPECT_TRUE(Task<Task<int>>::FromResult(Task<int>()).Unwrap().IsCanceled());
}

TEST(TaskTest, WaitWithTimeoutReportsWhetherTheTaskCompleted) {
  TaskCompletionSource<void> source;
  EXPECT_FALSE(source.Task().Wait(10ms));
  std::thread completer([&] { source.SetResult(); });
  EXPECT_TRUE(source.Task().Wait(5s));
  completer.join();
  TaskCompletionSource<void> faulted;
  faulted.SetException(std::runtime_error("x"));
  EXPECT_THROW(faulted.Task().Wait(1s), AggregateException);
}

TEST(TaskTest, LongChainRunsOnTheCompletingThreadWithBoundedStack) {
  constexpr int kLinks = 200'000;  // far past what the stack could hold nested
  TaskCompletionSource<int> root;
  Task<int> tail = root.Task();
  for (int i = 0; i < kLinks; ++i)
    tail = tail.ContinueWith([](const Task<int>& t) { return t.Result() + 1; });
  root.SetResult(0);
  ASSERT_TRUE(tail.IsCompletedSuccessfully());
  EXPECT_EQ(tail.Result(), kLinks);
}

TEST(TaskTest, ReleasingALongChainThatNeverCompletedDoesNotRecurse) {
  std::atomic<int> destroyed{0};
  struct Counted {
    explicit Counted(std::atomic<int>* c) : counter(c) {}
    ~Counted() { counter->fetch_add(1); }
    std::atomic<int>* counter;
  };
  {
    TaskCompletionSource<int> root;
    Task<int> tail = root.Task();
    for (int i = 0; i < 200'000; ++i) {
      auto marker = std::make_shared<Counted>(&destroyed);
      tail = tail.ContinueWith([marker](const Task<int>& t) { return t.Result(); });
    }
  }
  EXPECT_EQ(destroyed.load(), 200'000);
}

TEST(TaskCompletionSourceTest, CompletesOnceAndSetThrowsAfterwards) {
  TaskCompletionSource<int> source;
  EXPECT_TRUE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetResult(2));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_FALSE(source.TrySetException(std::runtime_error("late")));
  EXPECT_THROW(source.SetResult(3), InvalidOperationException);
  EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
  EXPECT_EQ(source.Task().Result(), 1);
}

TEST(TaskCompletionSourceTest, KeepsEveryErrorInOrderAndRejectsNone) {
  TaskCompletionSource<void> source;
  EXPECT_THROW(source.TrySetException(std::vector<std::exception_ptr>{}), std::invalid_argument);
  EXPECT_THROW(source.TrySetException(std::exception_ptr()), std::invalid_argument);
  EXPECT_FALSE(source.Task().IsCompleted());
  EXPECT_TRUE(source.TrySetException(
      {std::make_exception_ptr(std::runtime_error("a")), std::make_exception_ptr(std::logic_error("b"))}));
  const auto& inner = source.Task().Exception()->InnerExceptions();
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(MessageOf(inner[0]), "a");
  EXPECT_EQ(MessageOf(inner[1]), "b");
}

}  // namespace
}  // namespace kavrik::platform

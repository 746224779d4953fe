/*
 * Checks how a cancellation request travels from a source, through its tokens, to the callbacks
 * registered on them. Most tests register lambdas that write to locals, call Cancel and then
 * assert on what was written. Linked sources pass the request from a parent to a child, and
 * CancelAfter raises it from a timer that a hand-moved clock fires.
 */
#include "platform/tasks/cancellation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::platform {
namespace {

using namespace std::chrono_literals;

TEST(CancellationTest, CallbacksRunOnceOnTheCancellingThreadLatestFirst) {
  CancellationTokenSource source;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 3; ++i) {
    // The loop index is captured by value because the callback runs long after the iteration ends.
    // The returned registration is dropped at once and the callback still runs, so destroying a
    // registration does not unregister it.
    source.Token().Register([&, i] {
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  }
  std::thread::id canceller;
  std::thread thread([&] {
    canceller = std::this_thread::get_id();
    source.Cancel();
    // The repeat must find nothing left to run; otherwise order would hold more than three
    // entries.
    source.Cancel();
  });
  // The join also makes the other thread's writes visible here, so the vectors and canceller need
  // no lock.
  thread.join();
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_TRUE(source.Token().IsCancellationRequested());
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(threads, (std::vector<std::thread::id>(3, canceller)));
}

TEST(CancellationTest, RegisterAfterCancelRunsAtOnceAndDisposedRegistrationNever) {
  CancellationTokenSource source;
  int disposedRuns = 0;
  CancellationTokenRegistration registration = source.Token().Register([&] { ++disposedRuns; });
  registration.Dispose();
  source.Cancel();
  EXPECT_EQ(disposedRuns, 0);
  int lateRuns = 0;
  // After Cancel, the callback runs inside Register itself, so lateRuns can be read on the next
  // line without waiting.
  source.Token().Register([&] { ++lateRuns; });
  EXPECT_EQ(lateRuns, 1);
  EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTest, FailingCallbackDoesNotSkipOthersAndCancelReportsAll) {
  CancellationTokenSource source;
  int runs = 0;
  source.Token().Register([&] { ++runs; });
  source.Token().Register([] { throw std::runtime_error("first failure"); });
  source.Token().Register([&] { ++runs; });
  source.Token().Register([] { throw std::logic_error("second failure"); });
  try {
    // Latest first, the callbacks run as: throw "second failure", count, throw "first failure",
    // count. That is why runs ends at 2 and the error at index 0 is the one registered last.
    source.Cancel();
    ADD_FAILURE() << "Cancel must report the callbacks' errors";
  } catch (const AggregateException& e) {
    ASSERT_EQ(e.InnerExceptions().size(), 2u);
    EXPECT_EQ(DescribeException(e.InnerExceptions()[0]), "second failure");
  }
  EXPECT_EQ(runs, 2);
}

TEST(CancellationTest, DisposeWaitsForTheCallbackRunningOnAnotherThread) {
  CancellationTokenSource source;
  std::atomic<bool> entered{false};
  std::atomic<bool> finished{false};
  CancellationTokenRegistration registration = source.Token().Register([&] {
    entered = true;
    // Holds the callback open while the test thread reaches Dispose; finished can be true right
    // after Dispose only if Dispose waited.
    std::this_thread::sleep_for(20ms);
    finished = true;
  });
  std::thread canceller([&] { source.Cancel(); });
  // Dispose must come after the callback has begun, or it would merely unregister it. The wait is
  // bounded at 5000 sleeps of 1 ms.
  for (int i = 0; i < 5000 && !entered; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(entered);
  registration.Dispose();
  EXPECT_TRUE(finished);
  canceller.join();
}

TEST(CancellationTest, CallbackMayDisposeItsOwnRegistration) {
  CancellationTokenSource source;
  // Declared before Register so that the lambda can refer to the handle, which is assigned only
  // afterwards.
  CancellationTokenRegistration registration;
  bool ran = false;
  registration = source.Token().Register([&] {
    // This runs on the cancelling thread, inside the callback being disposed. Waiting for that
    // callback to end, as a Dispose from another thread does, would never return here.
    registration.Dispose();
    ran = true;
  });
  source.Cancel();
  EXPECT_TRUE(ran);
}

TEST(CancellationTest, LinkedSourceFollowsAnyParentUntilDisposed) {
  CancellationTokenSource a;
  CancellationTokenSource b;
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
  EXPECT_FALSE(linked.IsCancellationRequested());
  // One cancelled parent is enough; a stays uncancelled throughout.
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());

  CancellationTokenSource cancelled;
  cancelled.Cancel();
  // A parent cancelled beforehand makes the linked source cancelled from its creation, and a None
  // token among the parents does no harm.
  EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource({CancellationToken::None, cancelled.Token()})
                  .IsCancellationRequested());

  CancellationTokenSource parent;
  CancellationTokenSource released = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
  released.Dispose();
  parent.Cancel();
  EXPECT_FALSE(released.IsCancellationRequested());
}

TEST(CancellationTest, NoneTokenIsNeverCancelled) {
  const CancellationToken none = CancellationToken::None;
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  bool ran = false;
  none.Register([&] { ran = true; }).Dispose();
  EXPECT_FALSE(ran);
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
}

TEST(CancellationTest, CancelAfterFollowsTheTimerServiceAndTheLatestDeadline) {
  auto timers = std::make_shared<ManualTimerService>();
  // Must be in place before CancelAfter, so that the source takes its timer from the manual
  // service.
  ScopedDefaultTimerService scope(timers);
  CancellationTokenSource source;
  std::thread::id ranOn;
  source.Token().Register([&] { ranOn = std::this_thread::get_id(); });
  source.CancelAfter(1s);
  timers->AdvanceBy(600ms);
  source.CancelAfter(1s);  // the deadline moves to 1.6 s
  // The clock reaches 0.6 + 0.9 = 1.5 s, past the first deadline of 1 s, which no longer counts.
  // The last 0.1 s reaches the new one.
  timers->AdvanceBy(900ms);
  EXPECT_FALSE(source.IsCancellationRequested());
  timers->AdvanceBy(100ms);
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(timers->ScheduledTimerCount(), 0u);

  CancellationTokenSource disposed;
  disposed.CancelAfter(1s);
  // Disposing drops the pending timer too, so passing its deadline cancels nothing and the service
  // holds no timer.
  disposed.Dispose();
  timers->AdvanceBy(2s);
  EXPECT_FALSE(disposed.IsCancellationRequested());
  EXPECT_EQ(timers->ScheduledTimerCount(), 0u);
}

}  // namespace
}  // namespace kavrik::platform

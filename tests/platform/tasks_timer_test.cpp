/*
 * Checks timers on two services: a manual one, whose clock moves only when a test calls AdvanceBy,
 * and a steady one, which uses real time and other threads. The manual tests compare exact firing
 * times and orders. The steady ones wait for a signal or a count with a time limit, because real
 * threads give no exact moment. The last test stops the process-wide service and pool and uses
 * them again.
 */
#include "platform/tasks/manual_timer_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/default_task_threads.h"
#include "platform/tasks/delay.h"
#include "platform/tasks/steady_timer_service.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

using namespace std::chrono_literals;

class ManualTimerTest : public ::testing::Test {
 protected:
  // Seconds since the manual clock's epoch, as the callbacks saw them.
  std::function<void()> Recorder(const std::string& name) {
    // The name is copied into the lambda, and std::to_string always prints six decimals, which the
    // expected strings rely on.
    return [this, name] { fired_.push_back(name + "@" + std::to_string(Seconds())); };
  }
  double Seconds() const {
    return std::chrono::duration<double>(timers_.Now() - ITimerService::TimePoint{}).count();
  }

  ManualTimerService timers_;
  std::vector<std::string> fired_;
};

TEST_F(ManualTimerTest, OneShotFiresOnceAtItsDueTimeOnTheAdvancingThread) {
  std::thread::id ranOn;
  // The handle has to be kept in a variable, since destroying it stops the timer.
  Timer timer = timers_.CreateTimer(
      [&] {
        ranOn = std::this_thread::get_id();
        fired_.push_back("once");
      },
      1s);
  timers_.AdvanceBy(999ms);
  EXPECT_TRUE(fired_.empty());
  timers_.AdvanceBy(1ms);
  timers_.AdvanceBy(10s);
  EXPECT_EQ(fired_, std::vector<std::string>{"once"});
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ManualTimerTest, ZeroDueTimeNeverRunsInsideCreate) {
  Timer timer = timers_.CreateTimer(Recorder("now"), 0s);
  EXPECT_TRUE(fired_.empty());
  // An advance of zero length still fires what is already due.
  timers_.AdvanceBy(0s);
  EXPECT_EQ(fired_, std::vector<std::string>{"now@0.000000"});
}

TEST_F(ManualTimerTest, FiresInDueOrderAndCreationOrderForEqualDueTimes) {
  Timer c = timers_.CreateTimer(Recorder("c"), 3s);
  Timer a = timers_.CreateTimer(Recorder("a"), 1s);
  Timer b1 = timers_.CreateTimer(Recorder("b1"), 2s);
  Timer b2 = timers_.CreateTimer(Recorder("b2"), 2s);
  // One advance to 5 s fires all four, yet each callback sees the clock at its own due time rather
  // than at 5 s.
  timers_.AdvanceBy(5s);
  EXPECT_EQ(fired_, (std::vector<std::string>{"a@1.000000", "b1@2.000000", "b2@2.000000", "c@3.000000"}));
}

TEST_F(ManualTimerTest, PeriodicRepeatsWithinOneAdvanceUntilCancelled) {
  Timer tick = timers_.CreateTimer(Recorder("tick"), 1s, 500ms);
  // Due at 1.0, 1.5 and 2.0 s; the next tick, at 2.5 s, lies beyond 2.2 s.
  timers_.AdvanceBy(2200ms);
  EXPECT_EQ(fired_, (std::vector<std::string>{"tick@1.000000", "tick@1.500000", "tick@2.000000"}));
  tick.Cancel();
  timers_.AdvanceBy(5s);
  EXPECT_EQ(fired_.size(), 3u);
}

TEST_F(ManualTimerTest, ChangeRestartsFromNowAndRevivesACancelledTimer) {
  Timer timer = timers_.CreateTimer(Recorder("t"), 2s);
  timers_.AdvanceBy(1500ms);
  // At 1.5 s the timer is set to expire at 3.5 s, so the clock can pass the old expiry and stop at
  // 2.5 s with nothing fired.
  EXPECT_TRUE(timer.Change(2s));
  timers_.AdvanceBy(1s);  // the old 2 s expiry is gone
  EXPECT_TRUE(fired_.empty());
  timer.Cancel();
  timers_.AdvanceBy(5s);
  EXPECT_TRUE(fired_.empty());
  // The clock stands at 1.5 + 1 + 5 = 7.5 s, so the revived timer fires at 8.5 s.
  EXPECT_TRUE(timer.Change(1s));
  timers_.AdvanceBy(1s);
  EXPECT_EQ(fired_, std::vector<std::string>{"t@8.500000"});
}

TEST_F(ManualTimerTest, CallbackCancellingALaterExpiryOfTheSameAdvanceStopsIt) {
  // Declared first so that the killer's callback can refer to it; the timer itself is assigned
  // below.
  Timer victim;
  Timer killer = timers_.CreateTimer(
      [&] {
        victim.Cancel();
        fired_.push_back("killer");
      },
      1s);
  victim = timers_.CreateTimer(Recorder("victim"), 2s);
  // Both expiries, at 1 s and 2 s, lie within this single advance, so the due timers cannot be
  // fixed once at its start.
  timers_.AdvanceBy(3s);
  EXPECT_EQ(fired_, std::vector<std::string>{"killer"});
}

TEST_F(ManualTimerTest, DisposedOrDestroyedHandleStopsTheTimer) {
  Timer disposed = timers_.CreateTimer(Recorder("disposed"), 1s);
  disposed.Dispose();
  EXPECT_TRUE(disposed.IsDisposed());
  // Dispose is final, unlike Cancel, after which Change can start the timer again.
  EXPECT_FALSE(disposed.Change(1s));
  { Timer dropped = timers_.CreateTimer(Recorder("dropped"), 1s); }
  EXPECT_EQ(timers_.ScheduledTimerCount(), 0u);
  timers_.AdvanceBy(2s);
  EXPECT_TRUE(fired_.empty());
  // Outlives its service: Change must then return false rather than reach for the destroyed
  // service.
  Timer orphan;
  {
    ManualTimerService shortLived;
    orphan = shortLived.CreateTimer([] {}, 1s);
  }
  EXPECT_FALSE(orphan.Change(1s));
}

TEST(SteadyTimerServiceTest, FiresOnAWorkerAndASlowCallbackDoesNotDelayOthers) {
  SteadyTimerService timers;
  TaskCompletionSource<std::thread::id> fast;
  TaskCompletionSource<void> slowDone;
  // If callbacks ran one at a time, this one would hold up the quick timer until its own 5 s wait
  // ran out.
  Timer slow = timers.CreateTimer(
      [&] {
        fast.Task().Wait(5s);  // blocks until the later timer has fired
        slowDone.TrySetResult();
      },
      1ms);
  Timer quick = timers.CreateTimer([&] { fast.TrySetResult(std::this_thread::get_id()); }, 20ms);
  ASSERT_TRUE(fast.Task().Wait(5s));
  EXPECT_NE(fast.Task().Result(), std::this_thread::get_id());
  ASSERT_TRUE(slowDone.Task().Wait(5s));
}

TEST(SteadyTimerServiceTest, PeriodicTicksUntilCancelledAndACancelledTimerNeverFires) {
  SteadyTimerService timers;
  std::atomic<int> ticks{0};
  std::atomic<bool> cancelledFired{false};
  Timer cancelled = timers.CreateTimer([&] { cancelledFired = true; }, 30ms);
  cancelled.Cancel();
  Timer periodic = timers.CreateTimer([&] { ++ticks; }, 0ms, 2ms);
  // Stops at the third tick, or after 5000 sleeps of 1 ms if the ticks do not come.
  for (int i = 0; i < 5000 && ticks < 3; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_GE(ticks.load(), 3);
  periodic.Dispose();
  std::this_thread::sleep_for(50ms);  // past the cancelled timer's old due time
  EXPECT_FALSE(cancelledFired);
}

// Stopped, the service's pending timers are over for good: none fires, Change is refused, and a
// callback that stops its own service (on the timer thread, when the pool takes no work) returns.
TEST(SteadyTimerServiceTest, StopEndsEveryTimerAndMayComeFromItsOwnCallback) {
  SteadyTimerService timers;
  std::atomic<bool> fired{false};
  // An hour away, so a firing during the test could only come from Stop.
  Timer pending = timers.CreateTimer([&] { fired = true; }, 1h);
  timers.Stop();
  EXPECT_FALSE(pending.Change(1ms));
  EXPECT_FALSE(fired);

  WorkerPool closed(1);
  closed.Shutdown();
  SteadyTimerService onItsThread(closed);
  TaskCompletionSource<void> stopped;
  // The lambda holds a copy of stopped, and completing the copy completes the task the test waits
  // on. It is mutable because a captured copy is otherwise const.
  Timer stopper = onItsThread.CreateTimer(
      [&onItsThread, stopped]() mutable {
        onItsThread.Stop();
        stopped.TrySetResult();
      },
      1ms);
  ASSERT_TRUE(stopped.Task().Wait(5s));
  EXPECT_FALSE(stopper.Change(1ms));
}

// The end of an application's work: the built-in service's pending timers and delays never fire,
// and the service and the default pool start anew when next used.
TEST(DefaultTaskThreadsTest, StoppedTheyDropWhatIsPendingAndStartAgainWhenNextUsed) {
  std::atomic<bool> fired{false};
  Timer pending = DefaultTimerService()->CreateTimer([&] { fired = true; }, 1h);
  const Task<void> waiting = Delay(1h);
  StopDefaultTaskThreads();
  EXPECT_FALSE(pending.Change(1ms)) << "a timer outlived the stop";
  EXPECT_FALSE(fired);
  // Stopping neither completes nor cancels the delay: it stays pending, so code waiting on it
  // without a limit would not wake.
  EXPECT_FALSE(waiting.IsCompleted());
  EXPECT_TRUE(Delay(1ms).Wait(5s));
  const Task<int> pooled = RunOnPool([] { return 7; });
  ASSERT_TRUE(pooled.Wait(5s));
  EXPECT_EQ(pooled.Result(), 7);
  // Ends the threads that the two calls above started again.
  StopDefaultTaskThreads();
}

}  // namespace
}  // namespace kavrik::platform

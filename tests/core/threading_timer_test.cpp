/*
 * Checks when timers, heart beats and the periodic job scheduler run their callbacks, with time
 * moved by hand so that no test sleeps. Timer service tests go through Advance, engine timers and
 * engine beats through Steps, and MockTimer is fed its elapsed time directly. Where a
 * ManualThreadDispatcher is used, a due beat is only queued by Advance and reaches its subscribers
 * in ProcessQueue, so the two calls must come in that order. Scheduler tests mostly use Tick,
 * which moves the clock and then pumps a manual heart beat once. Refused calls are checked through
 * their return values and the captured log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/engine_timer.h"
#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/mock_timer.h"
#include "core/threading/periodic_job_scheduler.h"
#include "core/threading/threaded_timer.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

using testing::Span;
using testing::ThreadingTest;
using namespace std::chrono_literals;

class TimerTest : public ThreadingTest {};

TEST_F(TimerTest, ThreadedTimerFiresOnceAfterItsDelay) {
  int runs = 0;
  ThreadedTimer timer(Span(1s), [&] { ++runs; });
  // One millisecond short of the delay, so that the next step shows the timer firing exactly when
  // it is due.
  Advance(999ms);
  EXPECT_EQ(runs, 0);
  Advance(1ms);
  EXPECT_EQ(runs, 1);
  Advance(10s);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, ThreadedTimerRestartRunsOnlyAtTheNewTime) {
  int runs = 0;
  ThreadedTimer timer(Span(1s), [&] { ++runs; });
  Advance(500ms);
  // The float overload takes seconds and counts from now: restarted at 0.5 s, the timer is due at
  // 3.0 s. The steps below reach 1.0 s, 2.999 s and then 3.0 s.
  timer.RestartWithTime(2.5f);
  Advance(500ms);  // the old time passes
  EXPECT_EQ(runs, 0);
  Advance(1999ms);
  EXPECT_EQ(runs, 0);
  Advance(1ms);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, CancelledAndDisposedTimersDoNotRun) {
  int runs = 0;
  ThreadedTimer timer(Span(1s), [&] { ++runs; });
  timer.Cancel();
  Advance(2s);
  EXPECT_EQ(runs, 0);
  timer.Dispose();
  // A disposed timer refuses the restart with a logged precondition instead of an exception, and
  // nothing is armed. The single log entry also shows that Cancel and Dispose themselves did not
  // log it.
  timer.RestartWithTime(Span(1s));
  Advance(2s);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(CountLogged(testing::kDisposed), 1u);
}

TEST_F(TimerTest, AThrowingTimerActionIsLoggedUnderTheSingleThreadDispatcher) {
  ThreadedTimer timer(Span(1s), [] { throw std::runtime_error("boom"); });
  // Due at the same moment as the throwing timer. The exception must not leave Advance, and only
  // the throwing action may add an entry.
  ThreadedTimer after(Span(1s), [] {});
  Advance(1s);
  const auto logged = EntriesWith("Exception thrown during execution");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].name, "kavrik::core::threading::SingleThreadDispatcher");
}

TEST_F(TimerTest, MockTimerRunsOnceTheElapsedTimeExceedsTheDelay) {
  int runs = 0;
  MockTimer timer(Span(1s), [&] { ++runs; });
  // The mock adds up the time it is fed: 600 ms is below the 1 s delay, and the second call makes
  // 1200 ms, which exceeds it.
  timer.FakeUpdateDelay(Span(600ms));
  EXPECT_EQ(runs, 0);
  timer.FakeUpdateDelay(Span(600ms));
  EXPECT_EQ(runs, 1);
  timer.FakeUpdateDelay(Span(1ms));  // still above the delay: again
  EXPECT_EQ(runs, 2);
  // Restarting clears the accumulated time. Without that, the 1201 ms gathered so far would let
  // the next 600 ms fire at once.
  timer.RestartWithTime(Span(1s));
  timer.FakeUpdateDelay(Span(600ms));
  EXPECT_EQ(runs, 2);
  timer.Cancel();
  // Feeding a cancelled timer is a precondition failure: it is logged and the action does not run,
  // although 2 s exceeds the delay.
  timer.FakeUpdateDelay(Span(2s));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(CountLogged("Precondition Failed! Statement is not false. timerStopped"), 1u);
}

TEST_F(TimerTest, MockTimerWithoutAnActionStaysStopped) {
  // The constructor reports the missing action in the log and does not throw; the object is left
  // with the TimerDisposed delay.
  MockTimer timer(Span(1s), nullptr);
  EXPECT_EQ(timer.Delay(), MockTimer::TimerDisposed);
  EXPECT_EQ(CountLogged("Precondition Failed! Object is null when it's supposed to be not null. action"), 1u);
}

class HeartBeatTest : public ThreadingTest {};

TEST_F(HeartBeatTest, ManualHeartBeatStopsAtTheFirstFailingHandlerForThatPump) {
  ManualHeartBeat heartBeat;
  std::vector<std::string> journal;
  heartBeat.HeartBeat().Subscribe([&] { journal.push_back("first"); });
  heartBeat.HeartBeat().Subscribe([&] {
    journal.push_back("failing");
    throw std::runtime_error("boom");
  });
  heartBeat.HeartBeat().Subscribe([&] { journal.push_back("third"); });
  // Handlers run in the order they subscribed. The exception is caught and logged under the
  // event's name, so Pump returns normally, but the third handler misses this beat.
  heartBeat.Pump();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "failing"}));
  const auto logged = EntriesWith("Encountered exception in event handler: HeartBeat.");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, logging::LogLevel::Error);
}

TEST_F(HeartBeatTest, TimerHeartBeatTicksThroughItsDispatcherUntilDisposed) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  TimerHeartBeat heartBeat(dispatcher, Span(100ms));
  int beats = 0;
  heartBeat.HeartBeat().Subscribe([&] { ++beats; });
  // The first beat is due at once, without waiting for an interval, so advancing by zero is enough
  // to post it.
  Advance(0ms);
  EXPECT_EQ(beats, 0);  // posted, not yet run
  dispatcher->ProcessQueue();
  EXPECT_EQ(beats, 1);
  // Passes the beats due at 100 ms and 200 ms. Both wait in the queue, and one ProcessQueue call
  // runs them, giving 1 + 2 = 3.
  Advance(250ms);
  dispatcher->ProcessQueue();
  EXPECT_EQ(beats, 3);
  heartBeat.Dispose();
  Advance(1s);
  dispatcher->ProcessQueue();
  EXPECT_EQ(beats, 3);
}

TEST_F(HeartBeatTest, EngineHeartBeatBeatsEveryFrameUntilDisposed) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  // Beats come from the dispatcher's script, which the engine updates on every step; the manual
  // timer service plays no part here.
  EngineHeartBeat heartBeat(*dispatcher->Script());
  int beats = 0;
  heartBeat.HeartBeat().Subscribe([&] { ++beats; });
  Steps(3);
  EXPECT_EQ(beats, 3);
  heartBeat.Dispose();
  Steps(3);
  EXPECT_EQ(beats, 3);
}

TEST_F(TimerTest, EngineTimerWaitsFrameTimeAndCanBeCancelledOrRestarted) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  int runs = 0;
  const auto timer = dispatcher->StartTimer(Span(1s), [&] { ++runs; });
  // Nine frames of 0.1 s make 0.9 s, still short of the delay; the tenth completes the second.
  Steps(9);
  EXPECT_EQ(runs, 0);
  Steps(1);
  EXPECT_EQ(runs, 1);

  const auto cancelled = dispatcher->StartTimer(Span(500ms), [&] { ++runs; });
  cancelled->Cancel();
  // One second of frames, twice the cancelled delay, so a timer that was still armed would show up
  // in the count.
  Steps(10);
  EXPECT_EQ(runs, 1);

  const auto restarted = dispatcher->StartTimer(Span(500ms), [&] { ++runs; });
  Steps(3);
  // Restarted after 0.3 s, so the full 0.5 s counts again from here. Four frames later 0.7 s have
  // passed since the start but only 0.4 s since the restart; the fifth frame fires it.
  restarted->RestartWithTime(Span(500ms));
  Steps(4);
  EXPECT_EQ(runs, 1);  // the first 0.5 s would have ended here
  Steps(1);
  EXPECT_EQ(runs, 2);
}

class PeriodicJobSchedulerTest : public ThreadingTest {
 protected:
  std::shared_ptr<PeriodicJobSchedulerSettings> Settings(TimeSpan interval) {
    return PeriodicJobSchedulerSettings::Builder().SetInterval(interval).Build();
  }
  // Moves the clock by `elapsed`, then ticks once.
  void Tick(std::chrono::nanoseconds elapsed) {
    // The clock has to move before the pump, because the scheduler decides during the beat whether
    // an update is due.
    Advance(elapsed);
    heartBeat_->Pump();
  }

  std::shared_ptr<ManualHeartBeat> heartBeat_ = std::make_shared<ManualHeartBeat>();
};

TEST_F(PeriodicJobSchedulerTest, FirstTickThenOncePerInterval) {
  PeriodicJobScheduler scheduler(heartBeat_, Settings(Span(60s)));
  int updates = 0;
  scheduler.OnUpdate().Subscribe(
      [&](PeriodicJobSchedulerBase* sender, const PeriodicJobSchedulerUpdateEventArgs&) {
        EXPECT_EQ(sender, &scheduler);
        ++updates;
      });
  EXPECT_TRUE(scheduler.Start());
  EXPECT_EQ(scheduler.State(), PeriodicJobSchedulerState::Running);
  Tick(100ms);
  EXPECT_EQ(updates, 1);
  Tick(59s);
  EXPECT_EQ(updates, 1);
  Tick(1s);  // 60 s after the run
  EXPECT_EQ(updates, 2);
  // The next update is measured from the last run, not from a fixed grid. This run comes at 210.1
  // s, so 269.1 s is still too early, although a grid of 60 s from the first run would have had a
  // slot at 240.1 s.
  Tick(150s);  // missed intervals are not made up
  EXPECT_EQ(updates, 3);
  Tick(59s);
  EXPECT_EQ(updates, 3);
}

TEST_F(PeriodicJobSchedulerTest, InitialDelayPostponesTheFirstUpdate) {
  PeriodicJobScheduler scheduler(heartBeat_, Settings(Span(60s)));
  int updates = 0;
  scheduler.OnUpdate().Subscribe([&](auto*, const auto&) { ++updates; });
  EXPECT_TRUE(scheduler.Start(Span(30s)));
  // The initial delay replaces the immediate first update: nothing happens at 29 s, and the tick
  // at 30 s runs it.
  Tick(29s);
  EXPECT_EQ(updates, 0);
  Tick(1s);
  EXPECT_EQ(updates, 1);
}

TEST_F(PeriodicJobSchedulerTest, StartStopRestartAndRefusals) {
  PeriodicJobScheduler scheduler(heartBeat_, Settings(Span(60s)));
  int updates = 0;
  scheduler.OnUpdate().Subscribe([&](auto*, const auto&) { ++updates; });
  // Stop on a scheduler that is not running and Start on one that already runs both return false.
  EXPECT_FALSE(scheduler.Stop());
  EXPECT_TRUE(scheduler.Start());
  EXPECT_FALSE(scheduler.Start());
  Tick(1s);
  EXPECT_TRUE(scheduler.Stop());
  EXPECT_EQ(scheduler.State(), PeriodicJobSchedulerState::Stopped);
  // Two intervals pass while stopped. The count stays at the single update made before Stop.
  Tick(120s);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(scheduler.Start());  // a restart runs on its first tick again
  Tick(1s);
  EXPECT_EQ(updates, 2);

  // A zero interval is refused with a log entry and the old one stays in force.
  scheduler.SetInterval(TimeSpan::zero());
  EXPECT_EQ(scheduler.Interval(), Span(60s));
  EXPECT_EQ(CountLogged("Precondition Failed! Statement is not true. value > TimeSpan.Zero"), 1u);
  // The new interval applies to the running schedule without a restart: the last update was just
  // now, so a tick 10 s later is due, where the old interval would have waited 60 s.
  scheduler.SetInterval(Span(10s));
  Tick(10s);
  EXPECT_EQ(updates, 3);

  // Disposal is final: it stops the scheduler, zeroes the interval and removes its handler from
  // the heart beat, so the later pump no longer reaches it.
  scheduler.Dispose();
  EXPECT_FALSE(scheduler.Start());
  EXPECT_EQ(scheduler.State(), PeriodicJobSchedulerState::Stopped);
  EXPECT_EQ(scheduler.Interval(), TimeSpan::zero());
  EXPECT_EQ(heartBeat_->HeartBeat().HandlerCount(), 0u);
  Tick(1h);
  EXPECT_EQ(updates, 3);
}

TEST_F(PeriodicJobSchedulerTest, AFailingHandlerIsLoggedAndTheScheduleGoesOn) {
  PeriodicJobScheduler scheduler(heartBeat_, Settings(Span(1s)));
  int updates = 0;
  scheduler.OnUpdate().Subscribe([&](auto*, const auto&) {
    ++updates;
    throw std::runtime_error("boom");
  });
  scheduler.Start();
  // No time has to pass for the first update; the tick itself is enough.
  Tick(0ms);
  Tick(1s);
  EXPECT_EQ(updates, 2);
  // One entry per failing update. The exception stays inside the scheduler, and the failed run
  // still counts as a run for timing the next one.
  EXPECT_EQ(CountLogged("RaiseOnUpdate() failed"), 2u);
}

TEST_F(PeriodicJobSchedulerTest, InvalidSettingsAreRefused) {
  // Build reports an invalid interval by returning null, so a caller has to check the result
  // before using it.
  EXPECT_EQ(PeriodicJobSchedulerSettings::Builder().SetInterval(TimeSpan::zero()).Build(), nullptr);
  EXPECT_EQ(CountLogged("Precondition Failed! Statement is not true. Interval > TimeSpan.Zero"), 1u);
  EXPECT_EQ(PeriodicJobSchedulerSettings::Builder().Build()->Interval(), Span(60s));
  // A null heart beat does not make the constructor throw. The problem is logged, and every later
  // Start has to be refused because no beat would ever arrive.
  PeriodicJobScheduler scheduler(nullptr, Settings(Span(1s)));
  EXPECT_EQ(CountLogged("Precondition Failed! Object is null when it's supposed to be not null. heartBeat"),
            1u);
  EXPECT_FALSE(scheduler.Start());
}

TEST_F(PeriodicJobSchedulerTest, DrivenByATimerHeartBeatOnAManualDispatcher) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  PeriodicJobScheduler scheduler(dispatcher->GenerateHeartBeat(), Settings(Span(1s)));
  int updates = 0;
  scheduler.OnUpdate().Subscribe([&](auto*, const auto&) { ++updates; });
  scheduler.Start();
  // Time moves in single beats, with the queue run after each. One jump of 3.5 s would let the
  // queued beats all see the same end time, and the missed intervals would collapse into one
  // update.
  for (int tick = 0; tick <= 35; ++tick) {  // 3.5 s of 0.1 s ticks
    Advance(tick == 0 ? 0ms : 100ms);
    dispatcher->ProcessQueue();
  }
  EXPECT_EQ(updates, 4);  // at 0, 1, 2 and 3 s
}

}  // namespace
}  // namespace kavrik::core::threading

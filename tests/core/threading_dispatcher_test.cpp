/*
 * Checks four dispatchers that run posted actions on their own thread, on request, at once or in
 * an engine frame. The first tests put all of them through one table for the rules they share:
 * errors are logged, and disposed dispatchers refuse work. The later ones cover order, the queue
 * limit, inline execution and disposal of single dispatchers. Posts often come from a short-lived
 * thread that is joined at once, because some dispatchers run a post inline on their own thread
 * and would queue nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"
#include "platform/engine/scene_object.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

using testing::ThreadingTest;
using namespace std::chrono_literals;

class DispatcherTest : public ThreadingTest {};

// Each of the four dispatchers, with the call that makes its queued work run, and whether its
// timers' expiries come through it (the immediate one runs them on the timer's own thread).
struct DispatcherCase {
  // Also used to build the expected logger name, so it must match the class name exactly.
  const char* name;
  std::function<std::shared_ptr<ThreadDispatcherBase>()> make;
  // Casts to the concrete type without a check, so it may be given only a dispatcher from the same
  // row's make.
  std::function<void(ThreadDispatcherBase&)> drain;
  bool expiriesComeThroughIt;
};

// The rows hold factories and not instances, so each test builds a fresh dispatcher after clearing
// the log. The immediate dispatcher has nothing to drain, since its actions run within Invoke; the
// engine one needs a frame.
std::vector<DispatcherCase> AllDispatchers() {
  return {
      {"SingleThreadDispatcher", [] { return std::make_shared<SingleThreadDispatcher>(); },
       [](ThreadDispatcherBase& d) { static_cast<SingleThreadDispatcher&>(d).WaitToFinish(); }, true},
      {"ManualThreadDispatcher", [] { return std::make_shared<ManualThreadDispatcher>(false); },
       [](ThreadDispatcherBase& d) { static_cast<ManualThreadDispatcher&>(d).ProcessQueue(); }, true},
      {"ImmediateThreadDispatcher", [] { return std::make_shared<ImmediateThreadDispatcher>(); },
       [](ThreadDispatcherBase&) {}, false},
      {"EngineThreadDispatcher", [] { return std::make_shared<EngineThreadDispatcher>(); },
       [](ThreadDispatcherBase&) { platform::Engine::Instance().Step(0.1); }, true},
  };
}

TEST_F(DispatcherTest, AThrowingActionIsLoggedAndTheNextOneStillRuns) {
  for (const auto& c : AllDispatchers()) {
    SCOPED_TRACE(c.name);
    // The log is shared by all rows, and the counts below are meant for one row.
    capture_->Clear();
    auto dispatcher = c.make();
    // Atomic because the action may run on the posting thread or on the dispatcher's own thread,
    // depending on the row.
    std::atomic<int> after{0};
    // Posted from a worker so that every dispatcher queues them.
    std::thread([&] {
      dispatcher->Invoke([] { throw std::runtime_error("boom"); });
      dispatcher->Invoke([&] { ++after; });
    }).join();
    c.drain(*dispatcher);
    // The second action ran although the first one threw, so an exception costs only the action
    // that threw it.
    EXPECT_EQ(after.load(), 1);
    const auto logged = EntriesWith("Exception thrown during execution");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, logging::LogLevel::Error);
    EXPECT_EQ(logged[0].name, std::string("kavrik::core::threading::") + c.name);
    EXPECT_NE(logged[0].exception, nullptr);
  }
}

TEST_F(DispatcherTest, DisposedDispatchersRefuseEverything) {
  for (const auto& c : AllDispatchers()) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    auto dispatcher = c.make();
    dispatcher->Dispose();
    bool ran = false;
    dispatcher->Invoke([&] { ran = true; });
    EXPECT_EQ(dispatcher->StartTimer(1s, [&] { ran = true; }), nullptr);
    EXPECT_EQ(dispatcher->GenerateHeartBeat(), nullptr);
    // One report each for Invoke, StartTimer and GenerateHeartBeat. The count is taken before the
    // drain, which can add another report.
    EXPECT_EQ(CountLogged(testing::kDisposed), 3u);
    c.drain(*dispatcher);  // ProcessQueue is refused as well
    // Goes past the 1 s at which the refused timer would have expired.
    Advance(2s);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dispatcher->IsDisposed());
  }
}

// What was started before the dispose and only arrives after it (a delay's outcome, a timer's
// expiry, a heartbeat's tick) ends without the "disposed" report: the disposal ends the delays that
// wait for the dispatcher, their timers with them, and what still comes is dropped. Invoke itself
// still reports.
TEST_F(DispatcherTest, WorkThatArrivesAfterTheDisposeEndsWithoutAReport) {
  for (const auto& c : AllDispatchers()) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    auto dispatcher = c.make();
    std::atomic<bool> ran{false};
    const auto delay = TaskUtil::Delay(testing::Span(10s), dispatcher);
    const auto heartBeat = dispatcher->GenerateHeartBeat();
    // The immediate row starts no timer: its expiry would not come through the dispatcher, and so
    // would not be dropped by the disposal.
    const auto timer =
        c.expiriesComeThroughIt ? dispatcher->StartTimer(testing::Span(1s), [&] { ran = true; }) : nullptr;
    const std::size_t scheduled = timers_->ScheduledTimerCount();
    dispatcher->Dispose();
    // Exactly one timer is gone, whatever else the row has scheduled.
    EXPECT_EQ(timers_->ScheduledTimerCount(), scheduled - 1) << "the delay's timer stayed queued";
    // Refuses with a false result and no log entry, unlike Invoke, which adds the single report
    // counted at the end.
    EXPECT_FALSE(dispatcher->InvokeUnlessDisposed([&] { ran = true; }));
    // One minute passes both the 10 s delay and the 1 s timer, and the frames give the engine
    // dispatcher its chance to run something late.
    Advance(1min);
    Steps(2);
    EXPECT_FALSE(ran.load());
    // The delay never completes, so code that awaits it is not resumed on a dispatcher that has
    // gone.
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_EQ(CountLogged(testing::kDisposed), 0u);
    dispatcher->Invoke([&] { ran = true; });
    EXPECT_EQ(CountLogged(testing::kDisposed), 1u);
    EXPECT_FALSE(ran.load());
  }
}

TEST_F(DispatcherTest, TimerExpiriesArePostedBackExceptOnTheImmediateDispatcher) {
  struct Case {
    const char* name;
    std::shared_ptr<ThreadDispatcherBase> dispatcher;
    bool runsInsideTheTimerService;
  };
  const Case cases[] = {
      {"manual", std::make_shared<ManualThreadDispatcher>(false), false},
      {"immediate", std::make_shared<ImmediateThreadDispatcher>(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int runs = 0;
    const auto timer = c.dispatcher->StartTimer(1s, [&] { ++runs; });
    Advance(999ms);
    EXPECT_EQ(runs, 0);
    Advance(1ms);
    // At exactly 1 s the immediate dispatcher has already run the action within Advance, while the
    // manual one has only queued it.
    EXPECT_EQ(runs, c.runsInsideTheTimerService ? 1 : 0);
    // The cast yields null for the immediate dispatcher, which has no queue to process. Afterwards
    // both rows stand at one run, so the expiry is not delivered twice.
    if (auto* manual = dynamic_cast<ManualThreadDispatcher*>(c.dispatcher.get())) manual->ProcessQueue();
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(DispatcherTest, HeartBeatsOfTimerDispatchersAreNewTimerHeartBeatsOfATenthOfASecond) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  const auto first = dispatcher->GenerateHeartBeat();
  // Two calls give two separate heartbeats here, while the engine dispatcher hands out the same
  // one each time.
  EXPECT_NE(first, dispatcher->GenerateHeartBeat());
  int beats = 0;
  first->HeartBeat().Subscribe([&] { ++beats; });
  Advance(0ms);  // the first tick is due at once
  dispatcher->ProcessQueue();
  EXPECT_EQ(beats, 1);
  Advance(300ms);
  dispatcher->ProcessQueue();
  // Ticks fall at 0, 100, 200 and 300 ms, which makes four; the last three were queued during the
  // advance and run in one ProcessQueue call.
  EXPECT_EQ(beats, 4);
}

class SingleThreadDispatcherTest : public ThreadingTest {};

TEST_F(SingleThreadDispatcherTest, BoundOfTwoRunsOnlyTheFirstTwoAndLogsOneDropPerBurst) {
  auto dispatcher = std::make_shared<SingleThreadDispatcher>(2);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> firstRunning;
  std::vector<int> ran;
  // Holds the worker inside the first action until the promise is set, so no place in the queue
  // frees up while the others are posted.
  dispatcher->Invoke([&] {
    firstRunning.set_value();
    released.wait();
    ran.push_back(1);
  });
  // Once this returns the first action is running and no longer waiting. It still counts towards
  // the limit of two, so only action 2 finds room, and 3 and 4 are dropped with one log entry
  // between them.
  firstRunning.get_future().wait();
  dispatcher->Invoke([&] { ran.push_back(2); });
  dispatcher->Invoke([&] { ran.push_back(3); });
  dispatcher->Invoke([&] { ran.push_back(4); });
  release.set_value();
  dispatcher->WaitToFinish();
  // Reading the plain vector is fine after WaitToFinish, because the accepted actions have ended
  // by then.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  const std::string drop =
      "Action dropped: the queue is full (2 actions). Later drops are not logged until an action is "
      "accepted.";
  ASSERT_EQ(EntriesWith(drop).size(), 1u);
  EXPECT_EQ(EntriesWith(drop)[0].level, logging::LogLevel::Warn);

  // Room again: accepted, and the next full queue is a new burst.
  std::promise<void> again;
  std::shared_future<void> goOn = again.get_future().share();
  // The blocked action and the empty one after it fill both places again, so the third post is
  // dropped. Accepting an action has ended the earlier burst, which is why this drop is logged.
  dispatcher->Invoke([&] { goOn.wait(); });
  dispatcher->Invoke([] {});
  dispatcher->Invoke([] {});
  again.set_value();
  dispatcher->WaitToFinish();
  EXPECT_EQ(EntriesWith(drop).size(), 2u);
}

TEST_F(SingleThreadDispatcherTest, InvokeFromInsideAnActionRunsInline) {
  auto dispatcher = std::make_shared<SingleThreadDispatcher>();
  std::vector<std::string> order;
  dispatcher->Invoke([&] {
    order.push_back("outer before");
    // Already on the dispatcher's thread, so it runs within this call. Had it been queued, "inner"
    // would come after "outer after".
    dispatcher->Invoke([&] { order.push_back("inner"); });
    order.push_back("outer after");
  });
  dispatcher->WaitToFinish();
  EXPECT_EQ(order, (std::vector<std::string>{"outer before", "inner", "outer after"}));
}

TEST_F(SingleThreadDispatcherTest, ThousandsOfActionsRunOneAtATimeInOrderAndLeaveCountZero) {
  // The limit is well above the 5000 posts, so none can be dropped even if the worker falls
  // behind.
  auto dispatcher = std::make_shared<SingleThreadDispatcher>(10000);
  EXPECT_EQ(dispatcher->Count(), 0);
  dispatcher->WaitToFinish();  // idle: returns at once
  constexpr int kActions = 5000;
  std::vector<int> order;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < kActions; ++i) {
    dispatcher->Invoke([&, i] {
      // fetch_add returns the value before the increment; anything but 0 means that another action
      // is inside at the same moment. The unlocked push_back below relies on the same rule.
      if (inside.fetch_add(1) != 0) overlapped = true;
      order.push_back(i);
      inside.fetch_sub(1);
    });
  }
  dispatcher->WaitToFinish();
  EXPECT_EQ(dispatcher->Count(), 0);
  EXPECT_FALSE(overlapped.load());
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kActions));
  // ASSERT ends the test at the first wrong position, where EXPECT could report thousands of them.
  for (int i = 0; i < kActions; ++i) ASSERT_EQ(order[i], i);
}

TEST_F(SingleThreadDispatcherTest, DisposeWaitsForAcceptedActions) {
  auto dispatcher = std::make_shared<SingleThreadDispatcher>();
  std::atomic<int> ran{0};
  for (int i = 0; i < 100; ++i) dispatcher->Invoke([&] { ++ran; });
  // Called without WaitToFinish, so Dispose itself has to run whatever is still queued. The manual
  // dispatcher differs: it discards its queue.
  dispatcher->Dispose();
  EXPECT_EQ(ran.load(), 100);
  EXPECT_EQ(dispatcher->Count(), 0);
}

TEST_F(SingleThreadDispatcherTest, EachPosterKeepsItsOrderAmongOthers) {
  auto dispatcher = std::make_shared<SingleThreadDispatcher>(100000);
  constexpr int kPosters = 4;
  constexpr int kEach = 5000;
  std::vector<std::vector<int>> seen(kPosters);
  std::vector<std::thread> posters;
  posters.reserve(kPosters);

  for (int p = 0; p < kPosters; ++p) {
    posters.emplace_back([&, p] {
      // p and i are captured by value because the action may run after the loop has moved on. The
      // inner vectors are filled by the dispatcher's thread alone, so they need no lock.
      for (int i = 0; i < kEach; ++i) dispatcher->Invoke([&seen, p, i] { seen[p].push_back(i); });
    });
  }
  // The posters must be joined before WaitToFinish, which could otherwise find the dispatcher idle
  // while posts are still to come.
  for (auto& poster : posters) poster.join();
  dispatcher->WaitToFinish();
  for (int p = 0; p < kPosters; ++p) {
    SCOPED_TRACE("poster " + std::to_string(p));
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kEach));
    // Only the order within one poster is checked; how the four streams mix is left open.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i);
  }
}

TEST_F(SingleThreadDispatcherTest, NothingRunsOrIsKeptOnceDisposeReturns) {
  auto dispatcher = std::make_shared<SingleThreadDispatcher>();
  std::atomic<int> ran{0};
  std::atomic<bool> stop{false};
  // Another thread keeps posting all through the disposal.
  std::thread poster([&] {
    while (!stop) dispatcher->Invoke([&] { ++ran; });
  });
  while (ran.load() < 100) std::this_thread::yield();
  dispatcher->Dispose();
  // Taken while the poster is still running, as stop is set only afterwards. An action that ran
  // after Dispose returned would make the later count differ.
  const int atDispose = ran.load();
  stop = true;
  poster.join();
  EXPECT_EQ(ran.load(), atDispose);
  EXPECT_EQ(dispatcher->Count(), 0);

  // A post after disposal is refused and its action let go at once, not queued.
  auto held = std::make_shared<int>(0);
  dispatcher->Invoke([held] { ++*held; });
  // The lambda held a copy of the pointer, so a queued action would keep the count at 2. One means
  // that the refused action has been destroyed already.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(*held, 0);
}

class ManualThreadDispatcherTest : public ThreadingTest {};

TEST_F(ManualThreadDispatcherTest, ProcessQueueRunsWhatIsPostedWhileItRuns) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  dispatcher->ProcessQueue();  // empty: returns at once
  std::vector<std::string> order;
  dispatcher->Invoke([&] {
    order.push_back("first");
    // The worker is joined inside the action, so its post is in the queue before the action
    // returns and while ProcessQueue is still running. The same ProcessQueue call then runs it as
    // well.
    std::thread([&] { dispatcher->Invoke([&] { order.push_back("from a worker"); }); }).join();
  });
  EXPECT_TRUE(dispatcher->HasQueuedActions());
  dispatcher->ProcessQueue();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "from a worker"}));
  EXPECT_FALSE(dispatcher->HasQueuedActions());
}

TEST_F(ManualThreadDispatcherTest, InvokeOnThisThreadRunsAtOnceOnlyOnTheConstructingThread) {
  // With true, Invoke runs the action at once on the thread that built the dispatcher. A post from
  // another thread still waits for ProcessQueue, as the unchanged count of 1 shows.
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(true);
  int ran = 0;
  dispatcher->Invoke([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  std::thread([&] { dispatcher->Invoke([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 1);
  dispatcher->ProcessQueue();
  EXPECT_EQ(ran, 2);
}

TEST_F(ManualThreadDispatcherTest, ActionsQueuedAtDisposalNeverRun) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  bool ran = false;
  // Disposes the dispatcher from inside its own ProcessQueue. The action behind it is discarded
  // and not run, so the queue is empty afterwards.
  dispatcher->Invoke([&] { dispatcher->Dispose(); });
  dispatcher->Invoke([&] { ran = true; });
  dispatcher->ProcessQueue();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(dispatcher->HasQueuedActions());
}

class EngineThreadDispatcherTest : public ThreadingTest {};

TEST_F(EngineThreadDispatcherTest, AWorkerPostRunsInTheNextFrameBeforeThatFramesHeartBeat) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  std::vector<std::string> journal;
  // The returned pointer is not kept here; the dispatcher holds on to its heartbeat, so the
  // subscription stays active.
  dispatcher->GenerateHeartBeat()->HeartBeat().Subscribe([&] { journal.push_back("beat"); });
  std::thread([&] { dispatcher->Invoke([&] { journal.push_back("posted"); }); }).join();
  // Off the main thread Invoke only queues, so nothing has been written before the first frame.
  EXPECT_TRUE(journal.empty());
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"posted", "beat"}));
}

TEST_F(EngineThreadDispatcherTest, MainThreadPostsRunInlineAndWorkerPostsDuringAFrameWaitForTheNext) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  std::vector<std::string> journal;
  dispatcher->Invoke([&] { journal.push_back("inline"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"inline"}));
  // The outer post runs on the main thread in frame 1 and lets another worker post from there.
  // That second post arrives during the frame and is left for the next one, whereas the manual
  // dispatcher would run it in the same pass.
  std::thread([&] {
    dispatcher->Invoke([&] {
      journal.push_back("frame 1");
      std::thread([&] { dispatcher->Invoke([&] { journal.push_back("frame 2"); }); }).join();
    });
  }).join();
  Steps(1);
  EXPECT_EQ(journal.back(), "frame 1");
  Steps(1);
  EXPECT_EQ(journal.back(), "frame 2");
}

TEST_F(EngineThreadDispatcherTest, OneHeartBeatPumpedOncePerFrame) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  const auto heartBeat = dispatcher->GenerateHeartBeat();
  // Both calls return the same heartbeat, so its subscribers share one beat per frame and three
  // frames give three beats.
  EXPECT_EQ(heartBeat, dispatcher->GenerateHeartBeat());
  int beats = 0;
  heartBeat->HeartBeat().Subscribe([&] { ++beats; });
  Steps(3);
  EXPECT_EQ(beats, 3);
}

TEST_F(EngineThreadDispatcherTest, DisposeDestroysTheHiddenObjectAndItsPendingTimers) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  platform::SceneObject* object = platform::Engine::Instance().Find(EngineThreadDispatcher::kSceneObjectName);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetHideFlags(), platform::HideFlags::HideAndDontSave);
  EXPECT_TRUE(object->SurvivesSceneChange());
  bool fired = false;
  const auto timer = dispatcher->StartTimer(200ms, [&] { fired = true; });
  dispatcher->Dispose();
  EXPECT_EQ(platform::Engine::Instance().Find(EngineThreadDispatcher::kSceneObjectName), nullptr);
  EXPECT_EQ(dispatcher->Script(), nullptr);
  // Five frames go past the 200 ms of the timer, which shows that it was ended with the object and
  // not merely delayed.
  Steps(5);
  EXPECT_FALSE(fired);
  timer->Cancel();  // the script is gone: nothing happens
}

TEST_F(EngineThreadDispatcherTest, DisposedOffTheMainThreadTearsDownInTheNextFrame) {
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  std::thread([&] { dispatcher->Dispose(); }).join();
  // The disposed state is visible at once, so new work is refused from here on. The scene object
  // is still there, because its removal is left to the main thread in the next frame.
  EXPECT_TRUE(dispatcher->IsDisposed());
  EXPECT_NE(platform::Engine::Instance().Find(EngineThreadDispatcher::kSceneObjectName), nullptr);
  Steps(1);
  EXPECT_EQ(platform::Engine::Instance().Find(EngineThreadDispatcher::kSceneObjectName), nullptr);
}

}  // namespace
}  // namespace kavrik::core::threading

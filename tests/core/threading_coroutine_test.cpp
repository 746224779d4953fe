/*
 * Runs small coroutines through Coroutines and checks their order, errors, time outs and waits.
 * The routines write to a journal, whose entries show how far each one got. With the fixture's
 * manual dispatcher nothing moves until Process() is called, so a test first starts a routine,
 * then changes a gate, a task or the clock, then processes and looks. Tests that build an engine
 * dispatcher instead get inline execution on the main thread and use Steps() to let frames pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/threading/coroutine_extensions.h"
#include "core/threading/coroutines.h"
#include "core/threading/engine_coroutines.h"
#include "core/threading/engine_task_util.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tasks/task_completion_source.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

using platform::Enumerator;
using platform::Task;
using Journal = std::vector<std::string>;
using namespace std::chrono_literals;

// A type of its own lets the tests tell that the original exception came through and was not
// replaced or wrapped in another type.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Rethrowing is the only standard way to reach the message behind an exception_ptr. The pointer
// must not be null, and an exception not derived from std::exception passes through to the caller.
std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

Enumerator Nothing() { co_return; }

// The co_return is never reached but makes this function a coroutine. Without it the throw would
// leave Thrower() at the call, before a runner had the routine.
Enumerator Thrower() {
  throw LoadError("child failed");
  co_return;
}

Enumerator Yield(std::any value) { co_yield value; }

Enumerator Sleep(float seconds) { co_yield Wait(seconds); }

// The gate and the tag are taken by value, so the coroutine frame holds its own copies after the
// caller's temporaries are gone. The journal is a plain pointer and must outlive the routine.
Enumerator Gate(std::shared_ptr<WaitForNotify> gate, Journal* journal, std::string tag) {
  journal->push_back(tag + " in");
  co_yield gate;
  journal->push_back(tag + " out");
}

// Takes over the child and waits for it. The second entry is written only if the child ends
// without an uncaught error, so the journal shows whether the parent was resumed or stopped.
Enumerator ParentOf(Enumerator child, Journal* journal) {
  journal->push_back("parent start");
  co_yield std::move(child);
  journal->push_back("parent after child");
}

// Shares the child instead of owning it, so the test can still ask its handle about errors and
// time outs afterwards.
Enumerator ParentOfCoroutine(std::shared_ptr<CustomCoroutine> child, Journal* journal) {
  co_yield child;
  journal->push_back("parent after child");
}

class CoroutineTest : public testing::ThreadingTest {
 protected:
  // Must be declared before runner_, whose initializer uses it. With false, Invoke queues even on
  // the constructing thread, so a test decides when the work runs.
  std::shared_ptr<ManualThreadDispatcher> dispatcher_ = std::make_shared<ManualThreadDispatcher>(false);
  Coroutines runner_{dispatcher_};
  Journal journal_;

  void Process() { dispatcher_->ProcessQueue(); }
};

TEST_F(CoroutineTest, OnTheMainThreadDispatcherANestedRoutineFinishesInTheSameTurn) {
  Coroutines engineRunner(std::make_shared<EngineThreadDispatcher>());
  // On the main thread this dispatcher runs posts inline, so parent and child are both over when
  // Begin returns and no frame has to pass.
  const auto parent = engineRunner.Begin(ParentOf(Nothing().Named("Child"), &journal_).Named("Parent"));
  ASSERT_NE(parent, nullptr);
  EXPECT_TRUE(parent->Executed());
  EXPECT_EQ(parent->ExceptionThrown(), nullptr);
  EXPECT_EQ(journal_, (Journal{"parent start", "parent after child"}));
}

TEST_F(CoroutineTest, AChildErrorStopsTheParentAndIsReportedOnceWithTheStack) {
  std::vector<UnhandledCoroutineExceptionEventArgs> reports;
  runner_.UnhandledException().Subscribe(
      [&](CustomCoroutine&, const UnhandledCoroutineExceptionEventArgs& args) { reports.push_back(args); });
  const auto parent = runner_.Begin(ParentOf(Thrower().Named("Thrower"), &journal_).Named("Parent"));
  Process();
  EXPECT_TRUE(parent->Executed());
  EXPECT_EQ(journal_, (Journal{"parent start"}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THROW(std::rethrow_exception(reports[0].Exception), LoadError);
  // Equal exception_ptr values refer to the same exception object, so the parent carries the
  // child's error itself and not a copy.
  EXPECT_EQ(parent->ExceptionThrown(), reports[0].Exception);
  // The stack lists the innermost routine first, and the stars stand beside the one that was
  // passed to Begin.
  EXPECT_EQ(reports[0].Stack.ToString(), "Coroutine stack trace:\n\tThrower\n **\tParent\n");
}

TEST_F(CoroutineTest, WithoutAHandlerTheUnhandledErrorIsLogged) {
  // Nobody subscribes to UnhandledException in this test, so the error goes to the log at Error
  // level.
  runner_.Begin(Thrower().Named("Lonely"));
  Process();
  const auto logged = EntriesWith("Unhandled coroutine exception: Coroutine stack trace:\n **\tLonely\n");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, logging::LogLevel::Error);
  EXPECT_EQ(logged[0].name, "kavrik::core::threading::Coroutines");
}

TEST_F(CoroutineTest, ACaughtChildErrorLetsTheParentGoOn) {
  std::string caught;
  // The wrapper handles LoadError on the child itself. The child then counts as handled, and the
  // parent waiting for it goes on as after a normal end.
  const auto child = CoroutineExtensions::TryCatch<LoadError>(
      Thrower().Named("Thrower"),
      std::function<void(const LoadError&)>([&](const LoadError& e) { caught = e.what(); }));
  const auto parent = runner_.Begin(ParentOfCoroutine(child, &journal_).Named("Parent"));
  Process();
  EXPECT_EQ(caught, "child failed");
  EXPECT_TRUE(child->Handled());
  EXPECT_EQ(journal_, (Journal{"parent after child"}));
  EXPECT_EQ(parent->ExceptionThrown(), nullptr);
}

TEST_F(CoroutineTest, OnTimeoutCallsBackAfterTheTimeOutAndTheParentGoesOn) {
  bool timedOut = false;
  const auto sleeper = CoroutineExtensions::OnTimeout(
      Sleep(5.0f).Named("Sleeper"), 2.0f, [&](const CoroutineTimeoutException& e) {
        timedOut = true;
        EXPECT_STREQ(e.what(), "Coroutine has timed out: Sleeper");
      });
  const auto parent = runner_.Begin(ParentOfCoroutine(sleeper, &journal_).Named("Parent"));
  Process();
  // One millisecond short of the 2 s limit. The next advance reaches it exactly, and the 5 s after
  // that also pass the moment at which the sleep would have ended.
  Advance(1999ms);
  Process();
  EXPECT_FALSE(timedOut);
  Advance(1ms);
  Process();
  EXPECT_TRUE(timedOut);
  EXPECT_EQ(journal_, (Journal{"parent after child"}));
  EXPECT_TRUE(parent->Executed());
  Advance(5s);  // the cancelled wait never resumes anything
  Process();
  EXPECT_EQ(journal_.size(), 1u);
}

// The middle routine times out (caught) while its child waits: the child is stopped with it, and
// the outer routine must be resumed once, by the middle one, not also by the stopped child. On the
// main-thread dispatcher every stop runs inline, inside the middle one's.
TEST_F(CoroutineTest, AStopInTheMiddleResumesTheOuterRoutineOnce) {
  Coroutines engineRunner(std::make_shared<EngineThreadDispatcher>());
  auto inner = std::make_shared<WaitForNotify>();
  auto outerGate = std::make_shared<WaitForNotify>();
  // The lambda captures nothing and takes all it needs as parameters: parameters are copied into
  // the coroutine frame, while captures stay in the lambda object.
  auto outer = [](std::shared_ptr<CustomCoroutine> middle, std::shared_ptr<WaitForNotify> gate,
                  Journal* journal) -> Enumerator {
    co_yield middle;
    journal->push_back("outer after middle");
    co_yield gate;
    journal->push_back("outer end");
  };
  const auto middle = CoroutineExtensions::OnTimeout(
      ParentOf(Gate(inner, &journal_, "inner").Named("Inner"), &journal_).Named("Middle"), 1.0f,
      [](const CoroutineTimeoutException&) {});
  const auto top = engineRunner.Begin(outer(middle, outerGate, &journal_).Named("Outer"));
  // Ten frames reach the 1 s time out. A second resume of the outer routine would carry it past
  // its gate and put "outer end" into the journal too early.
  Steps(10);
  EXPECT_EQ(journal_, (Journal{"parent start", "inner in", "outer after middle"}));
  EXPECT_FALSE(top->Executed());
  // Notify resumes the routine inline on the main thread, so the entry is there without another
  // frame.
  outerGate->Notify();
  EXPECT_EQ(journal_.back(), "outer end");
  EXPECT_TRUE(top->Executed());
}

TEST_F(CoroutineTest, ATimedOutCoroutineCarriesItsOwnError) {
  auto gate = std::make_shared<WaitForNotify>();
  // Unlike OnTimeout, SetTimeout has no callback to take the error, so it stays on the coroutine
  // and can be read from ExceptionThrown().
  const auto slow = CoroutineExtensions::SetTimeout(Gate(gate, &journal_, "slow").Named("Slow"), 1.0f);
  runner_.Begin(slow);
  Process();
  EXPECT_FALSE(slow->IsTimeout());
  Advance(1s);
  Process();
  ASSERT_TRUE(slow->Executed());
  EXPECT_EQ(What(slow->ExceptionThrown()), "Coroutine has timed out: Slow");
  // Rethrown once more to read the concrete type: the error names the very coroutine that timed
  // out. An exception of another type would escape this handler and fail the test.
  try {
    std::rethrow_exception(slow->ExceptionThrown());
  } catch (const CoroutineTimeoutException& e) {
    EXPECT_EQ(e.TimedOutCoroutine(), slow);
  }
  gate->Notify();  // too late: a finished coroutine is never resumed
  Process();
  EXPECT_EQ(journal_, (Journal{"slow in"}));
}

TEST_F(CoroutineTest, WhatARoutineMayYield) {
  struct Case {
    const char* name;
    std::any yielded;
    std::string error;  // empty: the routine goes on
  };
  // An unsupported value stops the routine with a message that ends in its type, which is blank
  // for an empty std::any. A yielded exception or a faulted task stops it with that error, and a
  // completed task lets it go on.
  const Case cases[] = {
      {"nothing", std::any(), "Unexpected object returned from custom coroutine: "},
      {"a number", std::any(7), "Unexpected object returned from custom coroutine: int"},
      {"an error", std::any(std::make_exception_ptr(LoadError("yielded"))), "yielded"},
      {"a completed task", std::any(Task<void>::CompletedTask()), ""},
      {"a faulted task",
       std::any(Task<void>::FromException(std::make_exception_ptr(LoadError("task failed")))), "task failed"},
      {"a cancelled task", std::any(Task<void>::FromCanceled()), "Task was canceled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below read the last entry, so entries of the previous row must not remain.
    journal_.clear();
    // The value is yielded by the child, so each error also has to travel up to the parent before
    // it is seen here.
    const auto parent = runner_.Begin(ParentOf(Yield(c.yielded), &journal_));
    Process();
    ASSERT_TRUE(parent->Executed());
    if (c.error.empty()) {
      EXPECT_EQ(parent->ExceptionThrown(), nullptr);
      EXPECT_EQ(journal_.back(), "parent after child");
    } else {
      EXPECT_EQ(What(parent->ExceptionThrown()), c.error);
      EXPECT_EQ(journal_.back(), "parent start");
    }
  }
}

TEST_F(CoroutineTest, AFaultedTaskStopsWithItsOriginalError) {
  platform::TaskCompletionSource<void> source;
  const auto coroutine = runner_.Begin(Yield(Task<void>(source.Task())));
  Process();
  EXPECT_FALSE(coroutine->Executed());
  // The task fails while the routine already waits for it. The result is delivered through the
  // dispatcher, so the routine ends in the Process() that follows.
  source.SetException(LoadError("late"));
  Process();
  ASSERT_TRUE(coroutine->Executed());
  EXPECT_THROW(std::rethrow_exception(coroutine->ExceptionThrown()), LoadError);
}

TEST_F(CoroutineTest, OnFinishedOfAFinishedCoroutineStillCallsBackOnTheDispatcher) {
  const auto coroutine = runner_.Begin(Nothing());
  Process();
  ASSERT_TRUE(coroutine->Executed());
  bool called = false;
  // Although the coroutine is over, the callback is queued and not run inside Finally, so callers
  // see the same order as with a running coroutine.
  coroutine->Finally([&] { called = true; });
  EXPECT_FALSE(called);
  Process();
  EXPECT_TRUE(called);
}

TEST_F(CoroutineTest, ExclusiveRoutinesOfOneNameRunOneAfterTheOther) {
  auto firstGate = std::make_shared<WaitForNotify>();
  auto secondGate = std::make_shared<WaitForNotify>();
  auto guarded = [&](std::shared_ptr<WaitForNotify> gate, std::string tag) {
    // The inner lambda is called at once and captures nothing; the runner and the body travel as
    // parameters into the coroutine frame, which outlives the lambda. Both routines get the name
    // "Guarded", so the second waits at Exclusive() until the first is over.
    return [](Coroutines* runner, Enumerator body) -> Enumerator {
      co_yield runner->Exclusive();
      co_yield std::move(body);
    }(&runner_, Gate(std::move(gate), &journal_, std::move(tag)))
                                                          .Named("Guarded");
  };
  runner_.Begin(guarded(firstGate, "first"));
  runner_.Begin(guarded(secondGate, "second"));
  Process();
  EXPECT_EQ(journal_, (Journal{"first in"}));
  // The notification is kept: the second routine has not reached its gate yet but later passes it
  // without another Notify.
  secondGate->Notify();  // not its turn yet
  firstGate->Notify();
  Process();
  EXPECT_EQ(journal_, (Journal{"first in", "first out", "second in", "second out"}));
}

TEST_F(CoroutineTest, DisposedRunnerRefusesAndDisposesItsDispatcher) {
  runner_.Dispose();
  // A disposed runner returns null instead of a coroutine, so the result of Begin has to be
  // checked where disposal is possible.
  EXPECT_EQ(runner_.Begin(Nothing()), nullptr);
  EXPECT_EQ(CountLogged(testing::kDisposed), 1u);
  EXPECT_TRUE(dispatcher_->IsDisposed());
  EXPECT_EQ(CountLogged("Coroutines.Dispose called."), 1u);
}

TEST_F(CoroutineTest, TheEngineAdapterWaitsForEngineInstructions) {
  Coroutines engineRunner(std::make_shared<EngineThreadDispatcher>(), {EngineCoroutines::CreateAdapter()});
  const auto coroutine = engineRunner.Begin(
      ParentOf(Yield(platform::WaitForSeconds{0.5}).Named("Sleep"), &journal_).Named("Parent"));
  EXPECT_NE(platform::Engine::Instance().Find(EngineCoroutineAdapter::kSceneObjectName), nullptr);
  EXPECT_EQ(CountLogged("Waiting for Engine instruction: kavrik::platform::WaitForSeconds"), 1u);
  // The 0.5 s wait ends with the fifth frame, so after four the routine must still be waiting.
  Steps(4);
  EXPECT_FALSE(coroutine->Executed());
  Steps(1);
  EXPECT_TRUE(coroutine->Executed());
  EXPECT_EQ(journal_.back(), "parent after child");
  engineRunner.Dispose();
  // The adapter's scene object is looked up again only after one more frame, which leaves its
  // destruction time to happen.
  Steps(1);
  EXPECT_EQ(platform::Engine::Instance().Find(EngineCoroutineAdapter::kSceneObjectName), nullptr);
}

TEST_F(CoroutineTest, EngineCodeCanWaitForACustomCoroutine) {
  auto gate = std::make_shared<WaitForNotify>();
  const auto waited =
      EngineTaskUtil::RunEngineCoroutine(EngineCoroutines::ToEngine(runner_, Gate(gate, &journal_, "g")));
  // Two drivers are involved: Process() moves the custom coroutine on the manual dispatcher, and
  // Steps() moves the engine coroutine that waits for it. After Notify both are used, first to
  // finish the routine and then to let the engine side see it.
  Process();
  Steps(2);
  EXPECT_FALSE(waited.IsCompleted());
  gate->Notify();
  Process();
  Steps(1);
  EXPECT_TRUE(waited.IsCompletedSuccessfully());
  EXPECT_EQ(journal_, (Journal{"g in", "g out"}));
}

}  // namespace
}  // namespace kavrik::core::threading

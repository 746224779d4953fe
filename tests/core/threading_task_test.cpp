/*
 * Checks the task tools: continuations that forward or log errors, time-outs, delays, combining
 * tasks, running work one at a time, and engine coroutines seen as tasks. Nearly all of it is
 * deterministic: tests complete the sources themselves, move the clock by hand and step the engine
 * frame by frame. Outcomes come in three kinds, a value, a fault or a cancellation, and many tests
 * check that the kind survives the passage through a helper. Limits and refused calls are checked
 * together with the log lines they leave.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/result/result.h"
#include "core/threading/engine_task_util.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/task_lock.h"
#include "core/threading/task_util.h"
#include "core/threading/v_task_extensions.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/task_completion_source.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

using platform::Task;
using platform::TaskCompletionSource;
using testing::Span;
using namespace std::chrono_literals;

// A type of its own lets EXPECT_THROW tell the test's error from a runtime_error raised elsewhere.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Rethrows the single error of a faulted task, so a test can catch it by its own type.
template <typename T>
void RethrowError(const Task<T>& task) {
  // A failed ASSERT returns from this function without throwing, so an EXPECT_THROW around the
  // call fails too. ASSERT macros need a function that returns void, as this one does.
  ASSERT_TRUE(task.IsFaulted());
  ASSERT_EQ(task.Exception()->InnerExceptions().size(), 1u);
  std::rethrow_exception(task.Exception()->InnerException());
}

// Gives an empty string when the task has not faulted, since nothing is thrown then.
template <typename T>
std::string ErrorText(const Task<T>& task) {
  try {
    RethrowError(task);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class TaskExtensionsTest : public testing::ThreadingTest {
 protected:
  // With this dispatcher a time-out takes effect while the clock is being moved, with no queue to
  // pump.
  std::shared_ptr<ThreadDispatcherBase> immediate_ = std::make_shared<ImmediateThreadDispatcher>();
};

TEST_F(TaskExtensionsTest, CallbackGivesWhatTheCallbackGives) {
  TaskCompletionSource<int> source;
  // The callbacks are attached while the source is still pending, so the later SetResult runs
  // them. They cover the four shapes: a value, nothing, a task and a throw.
  const auto value =
      VTaskExtensions::Callback(source.Task(), [](const Task<int>& t) { return t.Result() * 2; });
  const auto action = VTaskExtensions::Callback(source.Task(), [](const Task<int>&) {});
  TaskCompletionSource<std::string> inner;
  const auto nested =
      VTaskExtensions::Callback(source.Task(), [&](const Task<int>&) { return inner.Task(); });
  // The return type is spelled out because a lambda that just throws would be deduced as void,
  // which is another case.
  const auto throwing =
      VTaskExtensions::Callback(source.Task(), [](const Task<int>&) -> int { throw LoadError("callback"); });
  source.SetResult(21);
  EXPECT_EQ(value.Result(), 42);
  // A callback that returns nothing gives a task with the value true.
  EXPECT_TRUE(action.Result());
  // The outer task has run its callback, but the result follows the inner task and stays open
  // until that one completes.
  EXPECT_FALSE(nested.IsCompleted());
  inner.SetResult("done");
  EXPECT_EQ(nested.Result(), "done");
  EXPECT_THROW(RethrowError(throwing), LoadError);
}

TEST_F(TaskExtensionsTest, ForwardedErrorsAreTheOriginalErrorAndSkipTheCallback) {
  struct Case {
    const char* name;
    // The methods share this signature, so one loop can put each of them through a fault, a
    // cancellation and a success. The callback returns nothing, hence Task<bool>.
    std::function<Task<bool>(const Task<int>&, std::function<void(const Task<int>&)>)> call;
  };
  const Case cases[] = {
      {"CallbackOrForwardErrors",
       [](const Task<int>& t, auto fn) { return VTaskExtensions::CallbackOrForwardErrors(t, fn); }},
      {"CallbackAndForwardErrors",
       [](const Task<int>& t, auto fn) { return VTaskExtensions::CallbackAndForwardErrors(t, fn); }},
      {"CallbackOrLogErrors",
       [](const Task<int>& t, auto fn) {
         return VTaskExtensions::CallbackOrLogErrors(t, nullptr, "load", fn);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool called = false;
    const auto faulted = c.call(Task<int>::FromException(std::make_exception_ptr(LoadError("disk"))),
                                [&](const Task<int>&) { called = true; });
    EXPECT_FALSE(called);
    // The error keeps its type and is not nested in a further wrapper: the helper insists on a
    // single inner exception.
    EXPECT_THROW(RethrowError(faulted), LoadError);
    const auto canceled = c.call(Task<int>::FromCanceled(), [&](const Task<int>&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(canceled.IsCanceled());
    // The callback is skipped in the two cases before, so called is still false here and needs no
    // reset.
    const auto ran = c.call(Task<int>::FromResult(1), [&](const Task<int>&) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(ran.Result());
  }
}

TEST_F(TaskExtensionsTest, LoggingFamiliesWordTheirLinesExactly) {
  // With a null log the line goes to the helper's own log, whose name is checked below. The
  // returned task stays canceled, as logging does not use up the outcome.
  const auto canceled = VTaskExtensions::LogIfAnyErrors(Task<void>::FromCanceled(), nullptr, "load");
  EXPECT_TRUE(canceled.IsCanceled());
  const auto warned = EntriesWith("Task 'load' has been canceled.");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_EQ(warned[0].level, logging::LogLevel::Warn);
  EXPECT_EQ(warned[0].name, "kavrik::core::threading::VTaskExtensionsLog");

  auto& log = Log<TaskExtensionsTest>::Instance();
  const auto faulted = VTaskExtensions::LogIfAnyErrors(
      Task<void>::FromException(std::make_exception_ptr(LoadError("x"))), &log, "save");
  EXPECT_THROW(RethrowError(faulted), LoadError);
  const auto faultLine = EntriesWith("Task 'save' has faulted.");
  ASSERT_EQ(faultLine.size(), 1u);
  // A fault is logged as an error with its exception, while a cancellation is just a warning.
  EXPECT_EQ(faultLine[0].level, logging::LogLevel::Error);
  EXPECT_NE(faultLine[0].exception, nullptr);

  // Here the task succeeds and its callback throws, which has a line of its own, so the log shows
  // which of the two failed.
  const auto callbackFailed = VTaskExtensions::CallbackOrLogErrors(
      Task<void>::FromResult(), &log, "send", [](const Task<void>&) { throw LoadError("callback"); });
  EXPECT_THROW(RethrowError(callbackFailed), LoadError);
  EXPECT_EQ(EntriesWith("Callback for task 'send' has faulted.").size(), 1u);
}

TEST_F(TaskExtensionsTest, AnUnsuccessfulResultIsLoggedAndSkipsTheCallback) {
  bool called = false;
  // The task itself completes normally and carries an unsuccessful Result, so a check for faults
  // would not notice it. The skipped callback shows as false.
  const auto skipped = VTaskExtensions::CallbackOrLogIfUnsuccessful(
      Task<Result<>>::FromResult(Result<>::Error(AnyValue::From(7), std::string("no route"))), nullptr,
      "route", [&](const Task<Result<>>&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_FALSE(skipped.Result());
  EXPECT_EQ(
      CountLogged("Task 'route' has completed, but with unsuccessful result. Error=7, Message=no route."),
      1u);
  const auto ran =
      VTaskExtensions::CallbackOrLogIfUnsuccessful(Task<Result<>>::FromResult(Result<>::Success()), nullptr,
                                                   "route", [&](const Task<Result<>>&) { return 5; });
  EXPECT_EQ(ran.Result(), 5);
}

TEST_F(TaskExtensionsTest, ATargetCompletionSourceGetsTheSameOutcome) {
  TaskCompletionSource<int> target;
  // The target and the returned task both end with the error, so a caller may watch either.
  const auto returned = VTaskExtensions::CallbackOrForwardErrors(
      Task<int>::FromException(std::make_exception_ptr(LoadError("x"))), target,
      [](const Task<int>&) { return 1; });
  EXPECT_THROW(RethrowError(target.Task()), LoadError);
  EXPECT_THROW(RethrowError(returned), LoadError);
  TaskCompletionSource<bool> plain;
  VTaskExtensions::MarshalResults(plain, Task<void>::FromResult());
  // A task without a value is passed on to a bool source as true.
  EXPECT_TRUE(plain.Task().Result());
  TaskCompletionSource<bool> running;
  // The outcome of a task that is still running cannot be copied, so the call throws instead of
  // waiting.
  EXPECT_THROW(VTaskExtensions::MarshalResults(running, TaskCompletionSource<void>().Task()),
               InvalidOperationException);
}

TEST_F(TaskExtensionsTest, CallbackWithTimeoutOfZeroWaitsHoweverLongItTakes) {
  TaskCompletionSource<int> source;
  std::optional<bool> timedOut;
  // Zero means no limit for this method: even an hour leaves the callback waiting. WithTimeout
  // treats zero differently.
  const auto proxy = VTaskExtensions::CallbackWithTimeout(
      source.Task(), [&](const Task<int>&, bool late) { timedOut = late; }, TimeSpan::zero(), immediate_);
  Advance(1h);
  EXPECT_FALSE(timedOut.has_value());
  source.SetResult(3);
  EXPECT_EQ(timedOut, false);
  EXPECT_EQ(proxy.Result(), 3);
}

TEST_F(TaskExtensionsTest, CallbackWithTimeoutReportsTheTimeOutAndCancelsItsTask) {
  struct Case {
    const char* name;
    std::function<void(TaskCompletionSource<int>&, platform::CancellationTokenSource&)> act;
    bool timedOut;
  };
  const Case cases[] = {
      {"task first", [this](auto& source, auto&) { Advance(1s), source.SetResult(9); }, false},
      {"delay first", [this](auto&, auto&) { Advance(2s); }, true},
      {"forced", [](auto&, auto& force) { force.Cancel(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    platform::CancellationTokenSource force;
    std::vector<bool> reports;
    const auto proxy = VTaskExtensions::CallbackWithTimeout(
        source.Task(), [&](const Task<int>&, bool late) { reports.push_back(late); }, Span(2s), immediate_,
        force.Token());
    c.act(source, force);
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(reports, std::vector<bool>{c.timedOut});
    if (c.timedOut) {
      // After a time-out the proxy is canceled, although the source itself is still open.
      EXPECT_TRUE(proxy.IsCanceled());
    } else {
      EXPECT_EQ(proxy.Result(), 9);
    }
  }
}

TEST_F(TaskExtensionsTest, WithTimeoutGivesTheValueOnlyWhenItCameInTime) {
  struct Case {
    const char* name;
    std::chrono::seconds completesAfter;
    bool inTime;
  };
  // The limit is 2 s, so completion after 1 s gives the value and completion after 3 s comes too
  // late.
  for (const Case& c : {Case{"after 1 s", 1s, true}, Case{"after 3 s", 3s, false}}) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    platform::CancellationTokenSource cancel;
    const auto result = VTaskExtensions::WithTimeout(source.Task(), Span(2s), cancel, immediate_);
    const auto structResult =
        VTaskExtensions::WithTimeoutStruct(source.Task(), Span(2s), std::nullopt, immediate_);
    Advance(c.completesAfter);
    // Set after the clock has moved, so in the late case the time-out has already decided the
    // results and this value must not change them.
    source.TrySetResult(4);
    EXPECT_EQ(result.Result().IsSet(), c.inTime);
    EXPECT_EQ(structResult.Result().has_value(), c.inTime);
    // The passed source is canceled on a time-out, which lets the work behind the task stop. It
    // stays untouched when the value came in time.
    EXPECT_EQ(cancel.IsCancellationRequested(), !c.inTime);
    if (c.inTime) {
      EXPECT_EQ(result.Result().Value(), 4);
    }
  }
}

TEST_F(TaskExtensionsTest, WithTimeoutOfZeroDecidesAtOnceAndANegativeOneFails) {
  // Zero asks for the state right now: a finished task gives its value and a pending one an empty
  // option.
  EXPECT_EQ(VTaskExtensions::WithTimeout(Task<int>::FromResult(1), TimeSpan::zero()).Result().Value(), 1);
  EXPECT_TRUE(
      VTaskExtensions::WithTimeout(TaskCompletionSource<int>().Task(), TimeSpan::zero()).Result().IsEmpty());
  // The task is already complete, yet a negative limit still faults the result: the argument is
  // checked regardless of the task's state.
  const auto negative = VTaskExtensions::WithTimeout(Task<int>::FromResult(1), Span(-1s));
  EXPECT_EQ(ErrorText(negative), "wrong timeout: -00:00:01");
}

TEST_F(TaskExtensionsTest, TimeoutGivesTheTaskOrACancellation) {
  TaskCompletionSource<int> fast;
  const auto won = VTaskExtensions::Timeout(fast.Task(), Span(1s), immediate_);
  fast.SetResult(1);
  // The outer result is the original task, hence the second Result() to reach the value.
  EXPECT_EQ(won.Result().Result(), 1);
  TaskCompletionSource<int> slow;
  const auto lost = VTaskExtensions::Timeout(slow.Task(), Span(1s), immediate_);
  Advance(1s);
  EXPECT_TRUE(lost.IsCanceled());
  TaskCompletionSource<Task<int>> outer;
  const auto unwrapped = VTaskExtensions::SynchronousUnwrap(outer.Task());
  outer.SetResult(Task<int>::FromResult(8));
  EXPECT_EQ(unwrapped.Result(), 8);
  // True means that the task has ended, even by a fault; the error is not thrown at the waiting
  // caller.
  EXPECT_TRUE(VTaskExtensions::SafeWait(Task<int>::FromException(std::make_exception_ptr(LoadError("x"))),
                                        Span(1ms)));
}

class TaskUtilTest : public testing::ThreadingTest {};

TEST_F(TaskUtilTest, DelayCompletesThroughItsDispatcher) {
  // This dispatcher keeps posted work until ProcessQueue is called, which makes the step between
  // the clock running out and the task completing visible.
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  const auto elapsed = TaskUtil::Delay(Span(1s), dispatcher);
  Advance(1s);
  EXPECT_FALSE(elapsed.IsCompleted());  // posted, not yet run
  dispatcher->ProcessQueue();
  EXPECT_TRUE(elapsed.IsCompletedSuccessfully());

  platform::CancellationTokenSource cancel;
  const auto canceled = TaskUtil::Delay(Span(10s), cancel.Token(), dispatcher);
  std::thread::id completedOn;
  // The test reads completedOn, not the continuation's task.
  (void)canceled.ContinueWith([&](const Task<void>&) { completedOn = std::this_thread::get_id(); });
  cancel.Cancel();
  // Canceling posts the completion as well, so code waiting on the delay does not run inside
  // Cancel().
  EXPECT_FALSE(canceled.IsCompleted());
  std::thread::id pumpThread;
  // The queue is pumped on another thread to show that continuations run where the dispatcher runs
  // them, not on the thread that canceled. The join comes before the ids are read, so there is no
  // race on them.
  std::thread([&] {
    pumpThread = std::this_thread::get_id();
    dispatcher->ProcessQueue();
  }).join();
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_EQ(completedOn, pumpThread);
}

TEST_F(TaskUtilTest, WithoutADispatcherTheInstalledFactoryIsUsed) {
  auto dispatcher = std::make_shared<ManualThreadDispatcher>(false);
  int asked = 0;
  // The counter shows that one delay asks the factory once. The lambda refers to locals, so the
  // factory must be removed before the test returns, which Cleanup does below.
  TaskUtil::SetThreadDispatcherFactory([&] {
    ++asked;
    return dispatcher;
  });
  const auto elapsed = TaskUtil::Delay(Span(1s));
  Advance(1s);
  dispatcher->ProcessQueue();
  EXPECT_TRUE(elapsed.IsCompletedSuccessfully());
  EXPECT_EQ(asked, 1);
  TaskUtil::Cleanup();  // removes the factory: the default on the main thread is an engine dispatcher
  EXPECT_NE(dynamic_cast<EngineThreadDispatcher*>(TaskUtil::ResolveThreadDispatcher().get()), nullptr);
  std::shared_ptr<ThreadDispatcherBase> offMain;
  // Resolved on a thread other than the main one, where the default is the immediate dispatcher.
  std::thread([&] { offMain = TaskUtil::ResolveThreadDispatcher(); }).join();
  EXPECT_NE(dynamic_cast<ImmediateThreadDispatcher*>(offMain.get()), nullptr);
}

TEST_F(TaskUtilTest, WhenAllCollectsValuesInInputOrderAndErrorsInCompletionOrder) {
  EXPECT_TRUE(TaskUtil::WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
  TaskCompletionSource<int> a;
  TaskCompletionSource<int> b;
  const auto values = TaskUtil::WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
  // b completes before a, yet the values come out as {1, 2}, by position in the input.
  b.SetResult(2);
  EXPECT_FALSE(values.IsCompleted());
  a.SetResult(1);
  EXPECT_EQ(values.Result(), (std::vector<int>{1, 2}));

  const auto faultedAndCanceled = TaskUtil::WhenAll(
      {Task<void>::FromException(std::make_exception_ptr(LoadError("x"))), Task<void>::FromCanceled()});
  // A fault outweighs a cancellation: the combined task is faulted and holds the one real error.
  EXPECT_THROW(RethrowError(faultedAndCanceled), LoadError);

  TaskCompletionSource<void> first;
  TaskCompletionSource<void> second;
  const auto both = TaskUtil::WhenAll({first.Task(), second.Task()});
  // Completed in reverse order on purpose. errors[0] is "second", so errors, unlike values, are
  // listed in the order in which they happened.
  second.SetException(LoadError("second"));
  first.SetException(LoadError("first"));
  const auto& errors = both.Exception()->InnerExceptions();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(platform::DescribeException(errors[0]), "second");
  // With no fault among the tasks, a cancellation makes the whole canceled.
  EXPECT_TRUE(TaskUtil::WhenAll(std::vector<Task<void>>{Task<void>::FromCanceled()}).IsCanceled());
}

TEST_F(TaskUtilTest, WhenAnyTakesTheFirstAndAnEmptySetCompletesAtOnceWithNone) {
  const auto none = TaskUtil::WhenAny(std::vector<Task<int>>{});
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  // The result is an empty task handle, so callers must test it before using it.
  EXPECT_FALSE(static_cast<bool>(none.Result()));
  TaskCompletionSource<int> slow;
  TaskCompletionSource<int> fast;
  const auto first = TaskUtil::WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
  // A fault counts as finishing: the faulted task wins, and the combined task hands it over rather
  // than failing itself.
  fast.SetException(LoadError("first"));
  slow.SetResult(1);
  EXPECT_TRUE(first.Result() == fast.Task());
}

TEST_F(TaskUtilTest, RunExclusivelySerialisesPerIdentifier) {
  TaskCompletionSource<int> firstDone;
  int secondCalls = 0;
  int otherCalls = 0;
  // The first creator runs at once and its open task holds the identifier "id", so the second
  // creator has to wait while "other" goes ahead.
  const auto first = TaskUtil::RunExclusively([&] { return firstDone.Task(); }, "id");
  const auto second = TaskUtil::RunExclusively(
      [&] {
        ++secondCalls;
        return Task<int>::FromResult(2);
      },
      "id");
  const auto other = TaskUtil::RunExclusively(
      [&] {
        ++otherCalls;
        return Task<void>::CompletedTask();
      },
      "other");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(otherCalls, 1);
  EXPECT_TRUE(other.IsCompletedSuccessfully());
  // Completing the first task starts the waiting creator within this call.
  firstDone.SetResult(1);
  EXPECT_EQ(first.Result(), 1);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(second.Result(), 2);
}

TEST_F(TaskUtilTest, AThrowingCreatorFaultsItsOwnTaskAndTheQueueMovesOn) {
  TaskCompletionSource<int> firstDone;
  // Keeps the identifier busy so that the next three calls queue up behind it; SetResult then lets
  // them run in turn.
  const auto first = TaskUtil::RunExclusively([&] { return firstDone.Task(); }, "id");
  const auto throwing = TaskUtil::RunExclusively([]() -> Task<int> { throw LoadError("creator"); }, "id");
  // A creator that returns an empty task handle would leave nothing to wait for. Its call faults,
  // and the queue still moves on to the last one.
  const auto empty = TaskUtil::RunExclusively([] { return Task<int>(); }, "id");
  const auto last = TaskUtil::RunExclusively([] { return Task<int>::FromResult(3); }, "id");
  firstDone.SetResult(1);
  EXPECT_THROW(RethrowError(throwing), LoadError);
  EXPECT_THROW(RethrowError(empty), InvalidOperationException);
  EXPECT_EQ(last.Result(), 3);
}

TEST_F(TaskUtilTest, TooManyIdentifiersFaultTheNewCall) {
  // One open task for each permitted identifier; the names "id0", "id1" and so on differ because
  // calls with the same name would share a place.
  std::vector<TaskCompletionSource<void>> pending(TaskUtil::MaxExclusiveTasks);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // Each holds its slot until its source completes; only the slots matter here.
    (void)TaskUtil::RunExclusively([source = pending[i]] { return source.Task(); }, "id" + std::to_string(i));
  }
  bool called = false;
  const auto refused = TaskUtil::RunExclusively(
      [&] {
        called = true;
        return Task<void>::CompletedTask();
      },
      "one more");
  // The call is refused before its creator runs, so no work starts that nobody keeps track of.
  EXPECT_FALSE(called);
  EXPECT_EQ(ErrorText(refused), "Too many exclusive tasks are created 256");
  EXPECT_EQ(
      CountLogged("Precondition Failed! Statement is not false. Too many exclusive tasks are created 256"),
      1u);
  // A finished task gives its identifier's place back, and the name refused before is now
  // accepted.
  pending[0].SetResult();  // frees an identifier
  EXPECT_TRUE(TaskUtil::RunExclusively([] { return Task<void>::CompletedTask(); }, "one more").IsCompleted());
}

class TaskLockTest : public testing::ThreadingTest {};

TEST_F(TaskLockTest, LockRunsCreatorsOneAtATimeAndMirrorsTheirTasks) {
  TaskLock lock;
  TaskCompletionSource<std::string> firstDone;
  std::vector<std::string> calls;
  // One lock takes creators with different result types: a string, nothing and an int.
  const auto first = lock.Lock([&] {
    calls.push_back("first");
    return firstDone.Task();
  });
  const auto throwing = lock.Lock([&]() -> Task<void> {
    calls.push_back("throwing");
    throw LoadError("creator");
  });
  const auto canceled = lock.Lock([&] {
    calls.push_back("canceled");
    return Task<int>::FromCanceled();
  });
  // Creators wait, not just their results: the other two have not been called while the first task
  // is open.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // Runs both waiting creators in the order of their calls. The one that throws faults its own
  // task and does not block the one behind it.
  firstDone.SetResult("one");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "throwing", "canceled"}));
  EXPECT_EQ(first.Result(), "one");
  EXPECT_THROW(RethrowError(throwing), LoadError);
  EXPECT_TRUE(canceled.IsCanceled());
}

class EngineTaskUtilTest : public testing::ThreadingTest {};

// Counts a step before each yield, so the counter reads count once the last yield is reached, and
// one more resume is needed to finish. The counter is held by pointer and must outlive the
// routine.
platform::Enumerator Frames(int count, int* steps) {
  for (int i = 0; i < count; ++i) {
    ++*steps;
    co_yield nullptr;
  }
}

// Throws on the second step, so the error comes up during a later frame and not in the call that
// starts the routine.
platform::Enumerator Failing() {
  co_yield nullptr;
  throw LoadError("routine");
}

TEST_F(EngineTaskUtilTest, RunEngineCoroutineCompletesWithTheRoutine) {
  int steps = 0;
  const auto done = EngineTaskUtil::RunEngineCoroutine(Frames(3, &steps));
  EXPECT_NE(platform::Engine::Instance().Find(EngineTaskRunnerComponent::kSceneObjectName), nullptr);
  // The first step runs inside the starting call, before any engine frame.
  EXPECT_EQ(steps, 1);
  // Two frames bring the counter to 3, with the routine resting at its last yield. The third frame
  // lets it run off its end, and then the task completes.
  Steps(2);
  EXPECT_FALSE(done.IsCompleted());
  Steps(1);
  EXPECT_TRUE(done.IsCompletedSuccessfully());

  const auto failed = EngineTaskUtil::RunEngineCoroutine(Failing());
  Steps(1);
  EXPECT_THROW(RethrowError(failed), LoadError);

  platform::CancellationTokenSource cancel;
  int cancelledSteps = 0;
  const auto canceled = EngineTaskUtil::RunEngineCoroutine(Frames(100, &cancelledSteps), cancel.Token());
  Steps(1);
  // The task is canceled at once, without waiting for a frame.
  cancel.Cancel();
  EXPECT_TRUE(canceled.IsCanceled());
  Steps(3);
  // One step in the starting call and one in the frame before the cancellation. The three frames
  // after it add none.
  EXPECT_EQ(cancelledSteps, 2);
}

TEST_F(EngineTaskUtilTest, PumpAdvancesRegisteredRoutinesWithoutTheEngine) {
  int steps = 0;
  const auto done = EngineTaskUtil::RunEngineCoroutine(Frames(3, &steps));
  // The start made the first step and these two pumps make the second and third; the pump after
  // them ends the routine. No engine frame is involved.
  EngineTaskUtil::PumpEngineCoroutines();
  EngineTaskUtil::PumpEngineCoroutines();
  EXPECT_EQ(steps, 3);
  EngineTaskUtil::PumpEngineCoroutines();
  EXPECT_TRUE(done.IsCompletedSuccessfully());
}

TEST_F(EngineTaskUtilTest, ToEngineCoroutineEndsWithTheTaskOrItsTimeOut) {
  TaskCompletionSource<void> source;
  const auto waiting = EngineTaskUtil::ToEngineCoroutine(source.Task());
  // Nothing can complete this source, so the one second limit is the only way out.
  const auto timed = EngineTaskUtil::ToEngineCoroutine(TaskCompletionSource<void>().Task(), Span(1s));
  Steps(2);
  EXPECT_TRUE(waiting.IsRunning());
  EXPECT_TRUE(timed.IsRunning());
  source.SetResult();
  Advance(1s);
  // The routines look at the task and the clock when they are stepped, so a frame is needed after
  // both have changed.
  Steps(1);
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_FALSE(timed.IsRunning());
  // Also removes the scene object that carries the runner.
  EngineTaskUtil::Cleanup();
  EXPECT_EQ(platform::Engine::Instance().Find(EngineTaskRunnerComponent::kSceneObjectName), nullptr);
}

TEST_F(EngineTaskUtilTest, TooManyEngineCoroutinesFaultTheNewOne) {
  std::vector<TaskCompletionSource<void>> pending(EngineTaskUtil::MaxEngineCoroutines);
  // Fills every place with a wait that ends by its time-out alone, since none of the sources is
  // completed.
  for (auto& source : pending) EngineTaskUtil::ToEngineCoroutine(source.Task(), Span(1s));
  int steps = 0;
  const auto refused = EngineTaskUtil::RunEngineCoroutine(Frames(1, &steps));
  // The routine was created but not stepped: a refused routine does none of its work.
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(ErrorText(refused), "Too many Engine coroutines are created.");
  EXPECT_EQ(
      CountLogged("Precondition Failed! Statement is not false. Too many Engine coroutines are created 256"),
      1u);
  // Waits that end by their time-out give their place back as well.
  Advance(1s);
  // The frame lets the waits notice that their second is over and give back their places.
  Steps(1);
  const auto accepted = EngineTaskUtil::RunEngineCoroutine(Frames(1, &steps));
  // One step ran in the starting call, and this frame takes the routine past its single yield to
  // the end.
  Steps(1);
  EXPECT_TRUE(accepted.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace kavrik::core::threading

/*
 * Checks two helpers for slow or unreliable work: one that repeats a failing operation with
 * growing delays, and one that caches fetched values by key and drops the least recently used.
 * Time is moved by hand, so retry moments can be compared exactly and waits of a minute cost
 * nothing. The cache tests run against an in-memory map that records its fetches, which shows hits
 * and misses directly. A fetch can also be held open, so that an update can arrive while it is
 * still pending.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "core/result/result.h"
#include "core/threading/async_cache_base.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/retry_helper.h"
#include "platform/tasks/task_completion_source.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

using platform::Task;
using platform::TaskCompletionSource;
using testing::Span;
using namespace std::chrono_literals;

class RetryHelperTest : public testing::ThreadingTest {
 protected:
  // An operation whose attempts are answered by `answer` and whose start times are recorded.
  RetryOperation<Result<>> Operation(const std::function<Task<Result<>>(int attempt)>& answer) {
    // The start time is recorded before the answer is asked for, so the size of the list is the
    // attempt number, counted from 1. Clearing the list therefore also restarts the numbering.
    return {"kavrik::payments::Validator", "Validate", [this, answer] {
              attemptsAt_.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_));
              return answer(static_cast<int>(attemptsAt_.size()));
            }};
  }
  RetryHelper<Result<>> Helper(RetryOperation<Result<>> operation, int maxRetries, TimeSpan initial,
                               double factor, TimeSpan max) {
    // The immediate dispatcher leaves no queue to pump, so moving the clock is enough to bring on
    // the next attempt.
    return RetryHelper<Result<>>(std::move(operation), maxRetries, initial, factor, max, nullptr, immediate_);
  }
  void Run(std::chrono::milliseconds total) {
    // Time moves in 100 ms steps so that each wait ends close to its due time and the next one
    // starts from there; one big jump would record every attempt of that jump at the same moment.
    // elapsed_ moves first because an attempt started inside Advance reads it: a wait of 1 s ends
    // in the tenth step and is recorded as 1000 ms. A total that is not a multiple of 100 ms is
    // rounded up.
    for (auto t = 0ms; t < total; t += 100ms) {
      elapsed_ += 100ms;
      Advance(100ms);
    }
  }
  static Task<Result<>> Failure(int attempt) {
    // The attempt number becomes the error code, so a test can tell from the final result which
    // attempt produced it.
    return Task<Result<>>::FromResult(Result<>::Error(AnyValue::From(attempt), std::string("declined")));
  }

  std::shared_ptr<ThreadDispatcherBase> immediate_ = std::make_shared<ImmediateThreadDispatcher>();
  std::vector<std::chrono::milliseconds> attemptsAt_;
  std::chrono::milliseconds elapsed_{0};
};

TEST_F(RetryHelperTest, NoRetriesMeansOneAttemptAndItsOutcome) {
  auto helper = Helper(Operation(Failure), 0, Span(1s), 2.0, Span(3s));
  const auto result = helper.RunTask();
  // The clock has not moved: without retries the outcome is there as soon as the call returns.
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_FALSE(result.Result().IsSuccessful());
  EXPECT_EQ(attemptsAt_.size(), 1u);
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(RetryHelperTest, BackOffDoublesUpToTheMaximumAndTheLastOutcomeIsReturned) {
  auto helper = Helper(Operation(Failure), 3, Span(1s), 2.0, Span(3s));
  const auto result = helper.RunTask();
  Run(10s);
  // The waits are 1 s, 2 s and then 3 s, since doubling to 4 s is cut to the maximum of 3 s. That
  // puts the attempts at 0, 1, 3 and 6 s: the first one plus three retries.
  EXPECT_EQ(attemptsAt_, (std::vector<std::chrono::milliseconds>{0ms, 1000ms, 3000ms, 6000ms}));
  ASSERT_TRUE(result.IsCompleted());
  // Error code 4 comes from the fourth attempt, so the result is the last failure and not the
  // first.
  EXPECT_EQ(*result.Result().errorInfo()->Error().As<int>(), 4);
  for (const char* line :
       {"kavrik::payments::Validator.Validate: Failed, will retry in 1 seconds.  Error: Error=1, "
        "Message=declined.",
        "kavrik::payments::Validator.Validate: Failed, will retry in 2 seconds.  Error: Error=2, "
        "Message=declined.",
        "kavrik::payments::Validator.Validate: Failed, will retry in 3 seconds.  Error: Error=3, "
        "Message=declined.",
        "kavrik::payments::Validator.Validate: retrying number 1 with delay time of 00:00:01",
        "kavrik::payments::Validator.Validate: retrying number 3 with delay time of 00:00:03"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(CountLogged(line), 1u);
  }
}

TEST_F(RetryHelperTest, AFaultIsRetriedAndACancellationIsFinal) {
  auto faulting =
      Helper(Operation([](int attempt) {
               // The first attempt faults and the second succeeds, so one warning and one wait of
               // 500 ms are expected.
               if (attempt == 1)
                 return Task<Result<>>::FromException(std::make_exception_ptr(std::runtime_error("io")));
               return Task<Result<>>::FromResult(Result<>::Success());
             }),
             5, Span(500ms), 2.0, Span(10s));
  const auto recovered = faulting.RunTask();
  Run(1s);
  EXPECT_TRUE(recovered.Result().IsSuccessful());
  const auto warned =
      EntriesWith("kavrik::payments::Validator.Validate: Faulted, will retry in 0.5 seconds.");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].exception, nullptr);

  // Needed before the next helper, since its attempts are numbered and counted through the same
  // list.
  attemptsAt_.clear();
  auto canceling =
      Helper(Operation([](int) { return Task<Result<>>::FromCanceled(); }), 5, Span(1s), 2.0, Span(3s));
  // Five retries are allowed, yet the task is canceled without any move of the clock: a canceled
  // attempt ends the run at once.
  EXPECT_TRUE(canceling.RunTask().IsCanceled());
  EXPECT_EQ(attemptsAt_.size(), 1u);
}

TEST_F(RetryHelperTest, ForceRetryNowEndsTheWaitAndStopEndsTheRetries) {
  auto helper = Helper(Operation(Failure), 5, Span(30s), 2.0, Span(60s));
  const auto result = helper.RunTask();
  // One second of a 30 second wait, so no retry is due yet.
  Run(1s);
  EXPECT_EQ(attemptsAt_.size(), 1u);
  helper.ForceRetryNow();
  // The forced attempt has already been made when the call returns.
  EXPECT_EQ(attemptsAt_.size(), 2u);
  EXPECT_EQ(
      CountLogged("kavrik::payments::Validator.Validate: retrying number 1 with delay time of 00:00:30"), 1u);
  // After the forced attempt the delay has doubled from 30 to 60 s, which the 61 s below outlast.
  helper.Stop();
  EXPECT_TRUE(helper.IsStopped());
  Run(61s);  // the running wait still ends and makes one more attempt, which is final
  EXPECT_EQ(attemptsAt_.size(), 3u);
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(*result.Result().errorInfo()->Error().As<int>(), 3);
}

// A helper destroyed during its wait (an owner disposed while its clock is stopped) makes no
// further attempt, cancels its outcome and lets go of its state, so nothing keeps the dispatcher.
TEST_F(RetryHelperTest, AHelperDestroyedDuringItsWaitCancelsAndMakesNoAttempt) {
  auto dispatcher = std::make_shared<ImmediateThreadDispatcher>();
  std::weak_ptr<ThreadDispatcherBase> watched = dispatcher;
  Task<Result<>> result;
  {
    RetryHelper<Result<>> helper(Operation(Failure), 5, Span(30s), 2.0, Span(60s), nullptr, dispatcher);
    // Drops the test's own reference, so that the weak pointer shows whether the helper or its
    // wait still holds the dispatcher.
    dispatcher.reset();
    result = helper.RunTask();
    Run(1s);
    ASSERT_EQ(attemptsAt_.size(), 1u);
  }
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_TRUE(result.IsCanceled());
  EXPECT_EQ(attemptsAt_.size(), 1u);
  EXPECT_TRUE(watched.expired()) << "the abandoned wait still holds the dispatcher";
  // Goes well past the 30 s at which the abandoned wait was due, to prove that no late attempt
  // follows.
  Run(61s);
  EXPECT_EQ(attemptsAt_.size(), 1u);
}

TEST_F(RetryHelperTest, QuestionableSettingsAreReportedButStillRun) {
  // Each setting sets off its own message: a factor of 1.0 gives no growth, the first delay is
  // zero, and -1 is not a valid retry count. The messages appear on construction, before the task
  // is run.
  auto helper = Helper(Operation(Failure), -1, TimeSpan::zero(), 1.0, Span(1s));
  EXPECT_EQ(CountLogged("Linear back-off is not recommended"), 1u);
  EXPECT_EQ(CountLogged("Initial retry delay should not be zero"), 1u);
  EXPECT_EQ(
      CountLogged(
          "Precondition Failed! Statement is not true. For infinite retries, set maxRetries to int.MaxValue"),
      1u);
  EXPECT_TRUE(helper.RunTask().IsCompleted());
}

// A cache over a map that stands in for a remote store; values are version numbers, newer wins.
class VersionCache : public AsyncCacheBase<std::string, int> {
 public:
  explicit VersionCache(std::int32_t max) : AsyncCacheBase(max) {}

  std::map<std::string, int> remote;
  std::vector<std::string> fetched;
  // Copies of a completion source share one task, so a test may store a copy here and complete its
  // own.
  std::optional<TaskCompletionSource<Option<int>>> held;  // set: single fetches wait for the test

 protected:
  Task<Option<int>> Fetch(const std::string& key) override {
    // Recorded before anything else, so held fetches and keys that are not found count as well.
    fetched.push_back(key);
    if (held) return held->Task();
    const auto it = remote.find(key);
    // An unknown key is a successful fetch with an empty option, not a fault.
    return Task<Option<int>>::FromResult(it == remote.end() ? Option<int>::None()
                                                            : Option<int>::Some(it->second));
  }
  Task<ValueMap> Fetch(const KeySet& keys) override {
    ValueMap found;
    // Keys that are not found are left out of the answer. This overload ignores held and completes
    // at once.
    for (const auto& key : keys) {
      fetched.push_back(key);
      if (const auto it = remote.find(key); it != remote.end()) found.emplace(key, it->second);
    }
    return Task<ValueMap>::FromResult(found);
  }
  // Strictly greater, so a value with the same version does not count as newer.
  bool IsNewer(const int& original, const int& other) override { return other > original; }
};

class AsyncCacheTest : public testing::ThreadingTest {};

TEST_F(AsyncCacheTest, LeastRecentlyUsedIsEvicted) {
  VersionCache cache(2);
  cache.Update("a", 1);
  cache.Update("b", 1);
  // This read also touches "a", which leaves "b" as the least recently used when "c" needs room.
  EXPECT_TRUE(cache.GetDirect("a").IsSet());
  cache.Update("c", 1);
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_TRUE(cache.GetDirect("a").IsSet());
  EXPECT_TRUE(cache.GetDirect("c").IsSet());
  EXPECT_TRUE(cache.GetDirect("b").IsEmpty());
}

TEST_F(AsyncCacheTest, ARejectedUpdateKeepsTheValueButStillTouchesTheKey) {
  VersionCache cache(2);
  cache.Update("a", 5);
  cache.Update("b", 1);
  // Version 3 is older than the stored 5, so the update is refused and returns false.
  EXPECT_FALSE(cache.Update("a", 3));
  cache.Update("c", 1);  // evicts b, not the touched a
  EXPECT_EQ(cache.GetDirect("a").Value(), 5);
  EXPECT_TRUE(cache.GetDirect("b").IsEmpty());
  EXPECT_TRUE(cache.Update("a", 6));
  EXPECT_EQ(cache.GetDirect("a").Value(), 6);
}

TEST_F(AsyncCacheTest, MissesFetchAndHitsDoNot) {
  VersionCache cache(4);
  cache.remote = {{"a", 1}};
  EXPECT_EQ(cache.Get(std::string("a")).Result().Value(), 1);
  EXPECT_EQ(cache.Get(std::string("a")).Result().Value(), 1);
  EXPECT_TRUE(cache.Get(std::string("missing")).Result().IsEmpty());
  // The second read of "a" is a hit and adds no fetch. "missing" was fetched but not stored, hence
  // the count of 1.
  EXPECT_EQ(cache.fetched, (std::vector<std::string>{"a", "missing"}));
  EXPECT_EQ(cache.Count(), 1);

  cache.fetched.clear();
  // "a" is gone from the remote map, so its value in the result below can come from the cache
  // alone.
  cache.remote = {{"b", 2}, {"c", 3}};
  const auto many = cache.Get(VersionCache::KeySet{"a", "b", "c", "gone"}).Result();
  EXPECT_EQ(many, (VersionCache::ValueMap{{"a", 1}, {"b", 2}, {"c", 3}}));
  // Sorted so that the comparison does not depend on the order in which the keys were fetched.
  std::sort(cache.fetched.begin(), cache.fetched.end());
  EXPECT_EQ(cache.fetched, (std::vector<std::string>{"b", "c", "gone"}));
}

TEST_F(AsyncCacheTest, AnOlderFetchedValueDoesNotReplaceANewerOne) {
  VersionCache cache(4);
  // Holds the fetch open, so that the update to 9 lands between the request and its answer.
  cache.held.emplace();
  const auto pending = cache.Get(std::string("a"));
  cache.Update("a", 9);
  cache.held->SetResult(Option<int>::Some(2));
  // The fetch answers with the older 2, but the caller gets the 9 that the cache kept. Otherwise a
  // slow answer could undo a newer update.
  EXPECT_EQ(pending.Result().Value(), 9);
  EXPECT_EQ(cache.GetDirect("a").Value(), 9);

  TaskCompletionSource<Option<int>> failing;
  cache.held = failing;
  const auto failed = cache.Get(std::string("b"));
  failing.SetException(std::runtime_error("offline"));
  EXPECT_TRUE(failed.IsFaulted());
  // The task's exception is a wrapper; the error the source was given is its inner exception.
  EXPECT_THROW(std::rethrow_exception(failed.Exception()->InnerException()), std::runtime_error);
}

TEST_F(AsyncCacheTest, AnUpdateOfManyMakesRoomFirst) {
  VersionCache cache(3);
  cache.Update("a", 1);
  cache.Update("b", 1);
  cache.Update("c", 1);
  // Three entries plus two incoming exceed the capacity of 3 by two, so "a" and "b" go. "c" is
  // then updated in place and "d" added, which leaves two entries rather than three.
  const auto changed = cache.Update(VersionCache::ValueMap{{"c", 2}, {"d", 1}});
  EXPECT_EQ(changed, (VersionCache::KeySet{"c", "d"}));
  // Room for two is made first, from the least recently used, whether or not the map holds them.
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_TRUE(cache.GetDirect("a").IsEmpty());
  EXPECT_TRUE(cache.GetDirect("b").IsEmpty());
  EXPECT_EQ(cache.GetDirect("c").Value(), 2);

  // Four entries do not fit in three places. The two older ones are removed and all four new ones
  // stored, so the batch itself is not trimmed.
  cache.Update(VersionCache::ValueMap{{"w", 1}, {"x", 1}, {"y", 1}, {"z", 1}});
  EXPECT_EQ(cache.Count(), 4);  // above the capacity until single updates evict
  cache.Update("v", 1);
  // A single update evicts one entry for the one it adds, so a cache above its capacity stays at 4
  // and does not shrink back to 3.
  EXPECT_EQ(cache.Count(), 4);
  EXPECT_TRUE(cache.Update(VersionCache::ValueMap{}).empty());
  cache.Evict("v");
  EXPECT_EQ(cache.Count(), 3);
  cache.EvictAll();
  EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
}  // namespace kavrik::core::threading

// RetryHelper<T>: repeats an asynchronous operation whose result is a Result (T is Result<...> or
// derives from it) until it succeeds, with exponential back-off between attempts.
//
// RunTask makes the first attempt at once. An attempt is final — its outcome is returned unchanged
// (value, errors or cancellation) — when the helper is stopped, when maxRetries retries have been
// made, when the attempt was cancelled, or when it succeeded. Otherwise (a fault or an
// unsuccessful Result) a warning is logged ("{0}.{1}: Faulted, will retry in {2} seconds." with the
// error, or "{0}.{1}: Failed, will retry in {2} seconds.  Error: {3}"), the helper waits, logs
// "{0}.{1}: retrying number {2} with delay time of {3}" at Info and tries again. {0} and {1} are
// the operation's declaring type and method name. The waits are initialDelay, initialDelay x m,
// initialDelay x m^2, ... (100 ns ticks, truncated), capped at maxRetryDelay; no jitter.
//
// Stop: no retry after the attempt now running or about to start (a running wait still ends and
// makes that one attempt). ForceRetryNow ends the running wait at once. An operation that throws
// instead of returning a task counts as a faulted attempt.
//
// Invalid settings are reported by MultiPreconditions and the helper still runs with them; a
// multiplier of 1 warns "Linear back-off is not recommended", a zero initial delay warns "Initial
// retry delay should not be zero". The waits come from `taskDelayer` (default TaskUtil::Delay on
// `threadDispatcher`), so continuations of later attempts start on that dispatcher's thread.
//
// Thread-safe; attempts and waits keep the helper's state alive, so the helper may be released
// while it runs. The logger must outlive the runs (Log<T> loggers live for the run).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/result.h"
#include "core/threading/task_outcome.h"
#include "core/threading/task_util.h"

namespace kavrik::core::threading {

// Names the default log source of RetryHelper<T>.
class RetryHelperLog {};

// The retried operation with the names its log lines use.
template <typename T>
struct RetryOperation {
  std::string declaringType;
  std::string name;
  std::function<platform::Task<T>()> call;
};

template <typename T>
class RetryHelper {
  static_assert(std::is_base_of_v<Result<>, T>, "RetryHelper retries operations whose result is a Result");

 public:
  using TaskDelayer = std::function<platform::Task<void>(TimeSpan, const platform::CancellationToken&,
                                                         std::shared_ptr<ThreadDispatcherBase>)>;

  RetryHelper(RetryOperation<T> task, std::int32_t maxRetries, TimeSpan initialDelay,
              double retryIntervalMultiplier, TimeSpan maxRetryDelay, logging::LoggerBase* log = nullptr,
              const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher = nullptr,
              TaskDelayer taskDelayer = nullptr)
      : state_(std::make_shared<State>()) {
    MultiPreconditions checks;
    checks.True(retryIntervalMultiplier >= 1.0, "retryIntervalMultiplier >= 1");
    checks.True(maxRetryDelay >= TimeSpan::zero(), "maxRetryDelay >= TimeSpan.Zero");
    checks.True(maxRetries >= 0, "For infinite retries, set maxRetries to int.MaxValue");
    checks.True(initialDelay >= TimeSpan::zero(), "initialDelay >= TimeSpan.Zero");
    State& s = *state_;
    s.task = std::move(task);
    s.maxRetries = maxRetries;
    s.initialDelay = initialDelay;
    s.multiplier = retryIntervalMultiplier;
    s.maxRetryDelay = maxRetryDelay;
    s.log = log != nullptr ? log : &Log<RetryHelperLog>::Instance();
    s.threadDispatcher = threadDispatcher;
    s.taskDelayer = taskDelayer ? std::move(taskDelayer) : TaskDelayer(DefaultDelay);
    if (retryIntervalMultiplier == 1.0) s.log->Warn("Linear back-off is not recommended");
    if (initialDelay == TimeSpan::zero()) s.log->Warn("Initial retry delay should not be zero");
  }

  platform::Task<T> RunTask() {
    platform::TaskCompletionSource<T> result;
    Attempt(state_, 0, state_->initialDelay, result);
    return result.Task();
  }

  void ForceRetryNow() {
    std::optional<platform::CancellationTokenSource> running;
    {
      std::lock_guard lock(state_->mutex);
      running = state_->retryDelayCancellationSource;
    }
    if (running) running->Cancel();
  }

  // A helper that goes ends its running wait with no further attempt: the wait's timer sits on the
  // dispatcher, and its continuation holds the state, which holds the dispatcher, so a wait left
  // running would keep all three alive for as long as that dispatcher's clock does not reach it.
  ~RetryHelper() {
    if (!state_) return;
    state_->isAbandoned = true;
    state_->isStopped = true;
    ForceRetryNow();
  }
  RetryHelper(RetryHelper&&) noexcept = default;
  RetryHelper& operator=(RetryHelper&&) = delete;

  void Stop() { state_->isStopped = true; }
  bool IsStopped() const { return state_->isStopped; }

 private:
  struct State {
    RetryOperation<T> task;
    std::int32_t maxRetries = 0;
    TimeSpan initialDelay{0};
    double multiplier = 1.0;
    TimeSpan maxRetryDelay{0};
    logging::LoggerBase* log = nullptr;
    std::shared_ptr<ThreadDispatcherBase> threadDispatcher;
    TaskDelayer taskDelayer;
    std::atomic<bool> isStopped{false};
    std::atomic<bool> isAbandoned{false};  // the helper is gone: a wait that ends makes no attempt
    std::mutex mutex;
    std::optional<platform::CancellationTokenSource> retryDelayCancellationSource;
  };
  using StatePtr = std::shared_ptr<State>;

  static platform::Task<void> DefaultDelay(TimeSpan delay, const platform::CancellationToken& token,
                                           std::shared_ptr<ThreadDispatcherBase> dispatcher) {
    return TaskUtil::Delay(delay, token, std::move(dispatcher));
  }

  static void Attempt(const StatePtr& s, std::int32_t retries, TimeSpan currentDelay,
                      platform::TaskCompletionSource<T> result) {
    platform::Task<T> attempt;
    try {
      attempt = s->task.call();
      if (!attempt) throw InvalidOperationException("The retried operation returned no task.");
    } catch (...) {
      attempt = platform::Task<T>::FromException(std::current_exception());
    }
    // The outcome reaches the caller through result; the continuation's own task carries nothing.
    (void)attempt.ContinueWith([s, retries, currentDelay, result](const platform::Task<T>& done) mutable {
      if (IsFinal(*s, retries, done)) {
        detail::CopyOutcome(result, done);
        return;
      }
      LogFailure(*s, done, currentDelay);
      WaitThenRetry(s, retries, currentDelay, result);
    });
  }

  static bool IsFinal(const State& s, std::int32_t retries, const platform::Task<T>& done) {
    if (s.isStopped || retries >= s.maxRetries || done.IsCanceled()) return true;
    return done.IsCompletedSuccessfully() && done.Result().IsSuccessful();
  }

  static void LogFailure(const State& s, const platform::Task<T>& done, TimeSpan currentDelay) {
    const double seconds = std::chrono::duration<double>(currentDelay).count();
    if (done.IsFaulted()) {
      s.log->Warn(detail::FirstError(done), "{0}.{1}: Faulted, will retry in {2} seconds.",
                  s.task.declaringType, s.task.name, seconds);
      return;
    }
    const std::shared_ptr<ErrorInfo<>> error = done.Result().Result<>::ErrorInfo();
    const auto* nested = error ? error->Error().template As<std::shared_ptr<ErrorInfo<>>>() : nullptr;
    if (nested != nullptr && *nested != nullptr) {
      s.log->Warn("{0}.{1}: Failed, will retry in {2} seconds.  Error: {3}", s.task.declaringType,
                  s.task.name, seconds, (*nested)->Error());
    } else {
      s.log->Warn("{0}.{1}: Failed, will retry in {2} seconds.  Error: {3}", s.task.declaringType,
                  s.task.name, seconds, error);
    }
  }

  static void WaitThenRetry(const StatePtr& s, std::int32_t retries, TimeSpan currentDelay,
                            platform::TaskCompletionSource<T> result) {
    platform::CancellationTokenSource cancel;
    {
      std::lock_guard lock(s->mutex);
      s->retryDelayCancellationSource = cancel;
    }
    platform::Task<void> wait;
    try {
      wait = s->taskDelayer(currentDelay, cancel.Token(), s->threadDispatcher);
    } catch (...) {
      wait = platform::Task<void>::FromException(std::current_exception());
    }
    // The outcome reaches the caller through result; the continuation's own task carries nothing.
    (void)wait.ContinueWith([s, retries, currentDelay, result](const platform::Task<void>& waited) mutable {
      {
        std::lock_guard lock(s->mutex);
        s->retryDelayCancellationSource.reset();
      }
      if (waited.IsFaulted()) {
        result.TrySetException(waited.Exception()->InnerExceptions());
        return;
      }
      if (s->isAbandoned) {
        result.TrySetCanceled();
        return;
      }
      s->log->Info("{0}.{1}: retrying number {2} with delay time of {3}", s->task.declaringType, s->task.name,
                   retries + 1, currentDelay);
      Attempt(s, retries + 1, NextDelay(*s, currentDelay), result);
    });
  }

  static TimeSpan NextDelay(const State& s, TimeSpan currentDelay) {
    const TimeSpan next(static_cast<TimeSpan::rep>(static_cast<double>(currentDelay.count()) * s.multiplier));
    return next >= s.maxRetryDelay ? s.maxRetryDelay : next;
  }

  StatePtr state_;
};

}  // namespace kavrik::core::threading

// VTaskExtensions: how services react to a task's outcome — call back, forward or log its errors,
// bound it by a time-out, unwrap nested tasks.
//
// A callback receives the completed source task. It may return nothing (the returned task then
// completes with true), a value (the returned task's value) or a task (the returned task completes
// as that task does). What a callback throws faults the returned task. Every callback runs
// synchronously on the thread that completes the source task: no dispatcher, no thread switch.
//
// - Callback: always calls back.
// - CallbackOrForwardErrors / CallbackAndForwardErrors: a cancelled source cancels the returned
//   task; a faulted one faults it with the source's own first error (not an aggregate); otherwise
//   as Callback.
// - CallbackOrLogErrors: as CallbackOrForwardErrors, and logs on `logger` (nullptr: the log source
//   VTaskExtensionsLog): "Task '{0}' has been canceled." at Warn, "Task '{0}' has faulted." and
//   "Callback for task '{0}' has faulted." at Error with the error; faults it passes on count as
//   observed. {0} is `loggedIfErrors`.
// - CallbackOrLogIfUnsuccessful: for a task of a Result; an unsuccessful Result is logged at Error
//   as "Task '{0}' has completed, but with unsuccessful result. {1}" ({1}: its ErrorInfo), the
//   callback is skipped and the returned task gets the default value (false for an action).
// - LogIfAnyErrors: CallbackOrLogErrors with an empty action.
// Each of the four forwarding/logging families also takes a `targetCompletionSource` that receives
// the returned task's outcome as well.
//
// Time-outs complete through TaskUtil::Delay on `threadDispatcher` (resolved by TaskUtil when null):
// - CallbackWithTimeout calls action(task, timedOut) when the task ends or the time-out (or the
//   forceTimeout token) comes first; the returned task mirrors the source (its first error for a
//   fault), is cancelled on a time-out, and faults with what the action throws. A time-out of zero
//   or less waits for the task however long it takes.
// - WithTimeout gives Some(value) when the task ran to completion within the time-out, else None,
//   cancelling `taskCancellationTokenSource` when given; a time-out of zero decides at once; a
//   negative one faults with "wrong timeout: " and the span. WithTimeoutStruct gives std::optional.
// - Timeout gives the source task itself when it ends first, or a cancelled task when the delay wins.
//
// Any thread. Loggers must outlive the tasks they are given for (Log<T> loggers live for the run).
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/result/option.h"
#include "core/text/to_text.h"
#include "core/threading/task_outcome.h"
#include "core/threading/task_util.h"
#include "core/util/exception.h"
#include "platform/tasks/cancellation.h"

namespace kavrik::core::threading {

// Names the log source of the extensions when no logger is given.
class VTaskExtensionsLog {};

namespace detail {

template <typename R>
struct CallbackValue {
  using type = R;
};
template <>
struct CallbackValue<void> {
  using type = bool;
};
template <typename U>
struct CallbackValue<platform::Task<U>> {
  using type = U;
};

// What the task returned by a callback family carries for callback F on a Task<T>.
template <typename F, typename T>
using CallbackValueT = typename CallbackValue<std::invoke_result_t<F&, const platform::Task<T>&>>::type;

// Calls fn(task) into `target`; gives back what it threw (and leaves `target` alone then), or null.
template <typename R, typename F, typename T>
std::exception_ptr CallInto(platform::TaskCompletionSource<R>& target, F& fn, const platform::Task<T>& task) {
  using Raw = std::invoke_result_t<F&, const platform::Task<T>&>;
  try {
    if constexpr (std::is_void_v<Raw>) {
      fn(task);
      target.TrySetResult(true);
    } else if constexpr (IsTask<Raw>) {
      CompleteWhenDone(target, fn(task));
    } else {
      target.TrySetResult(fn(task));
    }
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}

template <typename R>
void FaultObserved(platform::TaskCompletionSource<R>& target, const std::exception_ptr& error) {
  target.TrySetException(error);
  target.Task().MarkExceptionObserved();
}

inline logging::LoggerBase& LoggerOrDefault(logging::LoggerBase* logger) {
  return logger != nullptr ? *logger : Log<VTaskExtensionsLog>::Instance();
}

}  // namespace detail

class VTaskExtensions {
 public:
  template <typename T, typename F>
  static auto Callback(const platform::Task<T>& task, F fn) {
    platform::TaskCompletionSource<detail::CallbackValueT<F, T>> target;
    // The outcome reaches the caller through target; the continuation's own task carries nothing.
    (void)task.ContinueWith([target, fn = std::move(fn)](const platform::Task<T>& done) mutable {
      if (auto error = detail::CallInto(target, fn, done)) target.TrySetException(error);
    });
    return target.Task();
  }

  template <typename T, typename F>
  static auto CallbackOrForwardErrors(const platform::Task<T>& task, F fn) {
    platform::TaskCompletionSource<detail::CallbackValueT<F, T>> target;
    // The outcome reaches the caller through target; the continuation's own task carries nothing.
    (void)task.ContinueWith([target, fn = std::move(fn)](const platform::Task<T>& done) mutable {
      if (ForwardFailure(target, done)) return;
      if (auto error = detail::CallInto(target, fn, done)) target.TrySetException(error);
    });
    return target.Task();
  }

  template <typename T, typename F>
  static auto CallbackAndForwardErrors(const platform::Task<T>& task, F fn) {
    return CallbackOrForwardErrors(task, std::move(fn));
  }

  template <typename T, typename F>
  static auto CallbackOrLogErrors(const platform::Task<T>& task, logging::LoggerBase* logger,
                                  std::string loggedIfErrors, F fn) {
    platform::TaskCompletionSource<detail::CallbackValueT<F, T>> target;
    // The outcome reaches the caller through target; the continuation's own task carries nothing.
    (void)task.ContinueWith([target, logger, name = std::move(loggedIfErrors),
                             fn = std::move(fn)](const platform::Task<T>& done) mutable {
      if (LogFailure(target, done, detail::LoggerOrDefault(logger), name)) return;
      CallOrLog(target, fn, done, detail::LoggerOrDefault(logger), name);
    });
    return target.Task();
  }

  template <typename T, typename F>
  static auto CallbackOrLogIfUnsuccessful(const platform::Task<T>& task, logging::LoggerBase* logger,
                                          std::string loggedIfErrors, F fn) {
    using R = detail::CallbackValueT<F, T>;
    platform::TaskCompletionSource<R> target;
    // The outcome reaches the caller through target; the continuation's own task carries nothing.
    (void)task.ContinueWith([target, logger, name = std::move(loggedIfErrors),
                             fn = std::move(fn)](const platform::Task<T>& done) mutable {
      logging::LoggerBase& log = detail::LoggerOrDefault(logger);
      if (LogFailure(target, done, log, name)) return;
      const auto& result = done.Result();
      if (!result.IsSuccessful()) {
        log.Error("Task '{0}' has completed, but with unsuccessful result. {1}", name, result.ErrorInfo());
        target.TrySetResult(R{});
        return;
      }
      CallOrLog(target, fn, done, log, name);
    });
    return target.Task();
  }

  template <typename T>
  static platform::Task<bool> LogIfAnyErrors(const platform::Task<T>& task, logging::LoggerBase* logger,
                                             std::string loggedIfErrors) {
    return CallbackOrLogErrors(task, logger, std::move(loggedIfErrors), [](const platform::Task<T>&) {});
  }

  // The same families, also completing `targetCompletionSource` with the returned task's outcome.
  template <typename T, typename R, typename F>
  static platform::Task<R> CallbackOrForwardErrors(const platform::Task<T>& task,
                                                   platform::TaskCompletionSource<R> targetCompletionSource,
                                                   F fn) {
    return AlsoInto(CallbackOrForwardErrors(task, std::move(fn)), std::move(targetCompletionSource));
  }
  template <typename T, typename R, typename F>
  static platform::Task<R> CallbackAndForwardErrors(const platform::Task<T>& task,
                                                    platform::TaskCompletionSource<R> targetCompletionSource,
                                                    F fn) {
    return AlsoInto(CallbackOrForwardErrors(task, std::move(fn)), std::move(targetCompletionSource));
  }
  template <typename T, typename R, typename F>
  static platform::Task<R> CallbackOrLogErrors(const platform::Task<T>& task,
                                               platform::TaskCompletionSource<R> targetCompletionSource,
                                               logging::LoggerBase* logger, std::string loggedIfErrors,
                                               F fn) {
    return AlsoInto(CallbackOrLogErrors(task, logger, std::move(loggedIfErrors), std::move(fn)),
                    std::move(targetCompletionSource));
  }
  template <typename T, typename R, typename F>
  static platform::Task<R> CallbackOrLogIfUnsuccessful(
      const platform::Task<T>& task, platform::TaskCompletionSource<R> targetCompletionSource,
      logging::LoggerBase* logger, std::string loggedIfErrors, F fn) {
    return AlsoInto(CallbackOrLogIfUnsuccessful(task, logger, std::move(loggedIfErrors), std::move(fn)),
                    std::move(targetCompletionSource));
  }

  // Copies the outcome of the completed `srcTask` into `targetCompletionSource` (true for a plain
  // task); a task that has not completed raises an invalid-operation error.
  template <typename R, typename T>
  static void MarshalResults(platform::TaskCompletionSource<R> targetCompletionSource,
                             const platform::Task<T>& srcTask) {
    detail::MarshalResults(targetCompletionSource, srcTask);
  }

  // Attaches `function` (called with the completed task) with the given continuation options.
  template <typename T, typename F>
  static auto ContinueWithGeneric(const platform::Task<T>& task, F function,
                                  platform::TaskContinuationOptions options) {
    return task.ContinueWith(std::move(function), options);
  }

  // Marks the errors of a faulted task observed, so that they are not reported as unobserved.
  template <typename T>
  static void ObserveException(const platform::Task<T>& source) {
    if (source && source.IsFaulted()) source.MarkExceptionObserved();
  }

  template <typename T, typename A>
  static platform::Task<T> CallbackWithTimeout(
      const platform::Task<T>& task, A action, TimeSpan timeout,
      std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr,
      const platform::CancellationToken& forceTimeout = platform::CancellationToken::None);

  template <typename T>
  static platform::Task<Option<T>> WithTimeout(
      const platform::Task<T>& task, TimeSpan timeout,
      std::optional<platform::CancellationTokenSource> taskCancellationTokenSource = std::nullopt,
      std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr) {
    return DecideWithin<Option<T>>(task, timeout, std::move(taskCancellationTokenSource),
                                   std::move(threadDispatcher),
                                   [](const T& value) { return Option<T>::Some(value); });
  }

  template <typename T>
  static platform::Task<std::optional<T>> WithTimeoutStruct(
      const platform::Task<T>& task, TimeSpan timeout,
      std::optional<platform::CancellationTokenSource> taskCancellationTokenSource = std::nullopt,
      std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr) {
    return DecideWithin<std::optional<T>>(task, timeout, std::move(taskCancellationTokenSource),
                                          std::move(threadDispatcher),
                                          [](const T& value) { return std::optional<T>(value); });
  }

  template <typename T>
  static platform::Task<platform::Task<T>> Timeout(
      const platform::Task<T>& task, TimeSpan duration,
      std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr);

  template <typename T>
  static platform::Task<T> SynchronousUnwrap(const platform::Task<platform::Task<T>>& task) {
    return task.Unwrap();
  }

  // Blocks up to `timeout`; true when the task has completed by then. Never throws.
  template <typename T>
  static bool SafeWait(const platform::Task<T>& task, TimeSpan timeout) noexcept {
    try {
      return task.Wait(timeout);
    } catch (...) {
      return task && task.IsCompleted();
    }
  }

 private:
  // Cancels or faults `target` (with the first error) for an unsuccessful source; true when it did.
  template <typename R, typename T>
  static bool ForwardFailure(platform::TaskCompletionSource<R>& target, const platform::Task<T>& done) {
    if (done.IsCanceled()) {
      target.TrySetCanceled();
      return true;
    }
    if (!done.IsFaulted()) return false;
    target.TrySetException(detail::FirstError(done));
    return true;
  }

  // As ForwardFailure, logging it and marking the passed-on fault observed.
  template <typename R, typename T>
  static bool LogFailure(platform::TaskCompletionSource<R>& target, const platform::Task<T>& done,
                         logging::LoggerBase& log, const std::string& name) {
    if (done.IsCanceled()) {
      log.Warn("Task '{0}' has been canceled.", name);
      target.TrySetCanceled();
      return true;
    }
    if (!done.IsFaulted()) return false;
    const std::exception_ptr error = detail::FirstError(done);
    log.Error(error, "Task '{0}' has faulted.", name);
    detail::FaultObserved(target, error);
    return true;
  }

  template <typename R, typename F, typename T>
  static void CallOrLog(platform::TaskCompletionSource<R>& target, F& fn, const platform::Task<T>& done,
                        logging::LoggerBase& log, const std::string& name) {
    const std::exception_ptr error = detail::CallInto(target, fn, done);
    if (!error) return;
    log.Error(error, "Callback for task '{0}' has faulted.", name);
    detail::FaultObserved(target, error);
  }

  template <typename R>
  static platform::Task<R> AlsoInto(platform::Task<R> result, platform::TaskCompletionSource<R> target) {
    // The outcome also reaches target; the caller keeps result itself.
    (void)result.ContinueWith(
        [target](const platform::Task<R>& done) mutable { detail::CopyOutcome(target, done); });
    return result;
  }

  template <typename O, typename T, typename Some>
  static platform::Task<O> DecideWithin(const platform::Task<T>& task, TimeSpan timeout,
                                        std::optional<platform::CancellationTokenSource> cancelSource,
                                        std::shared_ptr<ThreadDispatcherBase> threadDispatcher, Some some);
};

template <typename T, typename A>
platform::Task<T> VTaskExtensions::CallbackWithTimeout(const platform::Task<T>& task, A action,
                                                       TimeSpan timeout,
                                                       std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                                       const platform::CancellationToken& forceTimeout) {
  platform::TaskCompletionSource<T> proxy;
  platform::CancellationTokenSource delayCancel;
  std::vector<platform::Task<void>> contenders{task};
  platform::Task<void> timeoutTask;
  platform::CancellationTokenRegistration forced;
  if (timeout > TimeSpan::zero()) {
    platform::TaskCompletionSource<bool> forceTimeoutSrc;
    forced = forceTimeout.Register([forceTimeoutSrc]() mutable { forceTimeoutSrc.TrySetResult(true); });
    timeoutTask = TaskUtil::WhenAny<void>(
        {TaskUtil::Delay(timeout, delayCancel.Token(), std::move(threadDispatcher)), forceTimeoutSrc.Task()});
    contenders.push_back(timeoutTask);
  }
  // The outcome reaches the caller through proxy; the continuation's own task carries nothing.
  (void)TaskUtil::WhenAny(contenders)
      .ContinueWith([=](const platform::Task<platform::Task<void>>& first) mutable {
        const bool timedOut = timeoutTask && first.Result() == timeoutTask;
        if (!timedOut) delayCancel.Cancel();
        try {
          action(task, timedOut);
          if (timedOut) {
            proxy.TrySetCanceled();
          } else if (task.IsFaulted()) {
            proxy.TrySetException(detail::FirstError(task));
          } else {
            detail::CopyOutcome(proxy, task);
          }
        } catch (...) {
          proxy.TrySetException(std::current_exception());
        }
        delayCancel.Dispose();
        forced.Dispose();
      });
  return proxy.Task();
}

template <typename O, typename T, typename Some>
platform::Task<O> VTaskExtensions::DecideWithin(const platform::Task<T>& task, TimeSpan timeout,
                                                std::optional<platform::CancellationTokenSource> cancelSource,
                                                std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                                Some some) {
  if (timeout < TimeSpan::zero()) {
    return platform::Task<O>::FromException(
        std::make_exception_ptr(ArgumentException("wrong timeout: " + ToText(timeout), "timeout")));
  }
  auto decide = [task, cancelSource, some]() mutable {
    if (task.IsCompletedSuccessfully()) return O(some(task.Result()));
    if (cancelSource) cancelSource->Cancel();
    return O();
  };
  if (timeout == TimeSpan::zero()) return platform::Task<O>::FromResult(decide());
  platform::CancellationTokenSource delayCancel;
  platform::Task<void> delay = TaskUtil::Delay(timeout, delayCancel.Token(), std::move(threadDispatcher));
  return TaskUtil::WhenAny<void>({task, delay})
      .ContinueWith([delayCancel, decide](const platform::Task<platform::Task<void>>&) mutable {
        delayCancel.Cancel();
        delayCancel.Dispose();
        return decide();
      });
}

template <typename T>
platform::Task<platform::Task<T>> VTaskExtensions::Timeout(
    const platform::Task<T>& task, TimeSpan duration,
    std::shared_ptr<ThreadDispatcherBase> threadDispatcher) {
  platform::TaskCompletionSource<platform::Task<T>> source;
  platform::CancellationTokenSource cancel;
  platform::Task<void> delay = TaskUtil::Delay(duration, cancel.Token(), std::move(threadDispatcher));
  // The outcome reaches the caller through source; the continuation's own task carries nothing.
  (void)TaskUtil::WhenAny<void>({task, delay})
      .ContinueWith([source, cancel, task](const platform::Task<platform::Task<void>>& first) mutable {
        if (first.Result() == task) {
          cancel.Cancel();
          source.TrySetResult(task);
        } else {
          source.TrySetCanceled();
        }
        cancel.Dispose();
      });
  return source.Task();
}

}  // namespace kavrik::core::threading

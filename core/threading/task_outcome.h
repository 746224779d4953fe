// Copying a completed task's outcome into a completion source: the shared core of
// VTaskExtensions::MarshalResults and of every helper here that mirrors one task into another.
//
// A value is copied (a plain task gives true to a bool target), a fault passes on all its errors
// (observing them on the source), a cancellation passes on as a cancellation. Only the first
// outcome set on a target counts. Any thread.
#pragma once

#include <exception>
#include <type_traits>

#include "core/util/exception.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::core::threading::detail {

template <typename T>
inline constexpr bool IsTask = platform::detail::IsTask<T>::value;

// The first inner error of a faulted task (observing its errors).
template <typename T>
std::exception_ptr FirstError(const platform::Task<T>& task) {
  const auto error = task.Exception();
  return error ? error->InnerException() : nullptr;
}

// Precondition: `source` has completed.
template <typename R, typename T>
void CopyOutcome(platform::TaskCompletionSource<R>& target, const platform::Task<T>& source) {
  switch (source.Status()) {
    case platform::TaskStatus::Faulted: target.TrySetException(source.Exception()->InnerExceptions()); return;
    case platform::TaskStatus::Canceled: target.TrySetCanceled(); return;
    default: break;
  }
  if constexpr (std::is_void_v<R>) {
    target.TrySetResult();
  } else if constexpr (std::is_void_v<T>) {
    static_assert(std::is_same_v<R, bool>, "a plain task marshals into a bool completion source");
    target.TrySetResult(true);
  } else {
    target.TrySetResult(source.Result());
  }
}

// CopyOutcome of a task that must have completed; a running one raises an invalid-operation error.
template <typename R, typename T>
void MarshalResults(platform::TaskCompletionSource<R>& target, const platform::Task<T>& source) {
  if (!source.IsCompleted()) throw InvalidOperationException("The source task has not completed.");
  CopyOutcome(target, source);
}

// Completes `target` as `inner` ends; an empty inner handle counts as cancelled.
template <typename R, typename U>
void CompleteWhenDone(platform::TaskCompletionSource<R> target, const platform::Task<U>& inner) {
  if (!inner) {
    target.TrySetCanceled();
    return;
  }
  // The outcome reaches the caller through target; the continuation's own task carries nothing.
  (void)inner.ContinueWith([target](const platform::Task<U>& done) mutable { CopyOutcome(target, done); });
}

}  // namespace kavrik::core::threading::detail

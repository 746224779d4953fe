// TaskCompletionSource<T>: the writable side of a Task<T>. A cheap, copyable handle; every copy
// completes the same task, once. TrySet* return false when the task had already completed; Set*
// throw InvalidOperationException instead. The thread that completes the task runs its synchronous
// continuations before the call returns (subject to the nesting bound of task_state.h).
//
// Thread-safe.
#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/task.h"

namespace kavrik::platform {

template <typename T>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

  platform::Task<T> Task() const { return platform::Task<T>(state_); }

  // Constructs the value in place from `args` (none for TaskCompletionSource<void>).
  template <typename... Args>
  bool TrySetResult(Args&&... args) {
    return state_->TrySetResult(std::forward<Args>(args)...);
  }

  // `error` must not be null (std::invalid_argument).
  bool TrySetException(std::exception_ptr error) { return state_->TrySetException({std::move(error)}); }
  // At least one error, none null (std::invalid_argument).
  bool TrySetException(std::vector<std::exception_ptr> errors) {
    return state_->TrySetException(std::move(errors));
  }
  template <typename E>
  requires std::derived_from<std::decay_t<E>, std::exception>
  bool TrySetException(E&& error) { return TrySetException(std::make_exception_ptr(std::forward<E>(error))); }

  bool TrySetCanceled() { return state_->TrySetCanceled(); }

  template <typename... Args>
  void SetResult(Args&&... args) {
    EnsureTransitioned(TrySetResult(std::forward<Args>(args)...));
  }
  template <typename E>
  void SetException(E&& error) {
    EnsureTransitioned(TrySetException(std::forward<E>(error)));
  }
  void SetCanceled() { EnsureTransitioned(TrySetCanceled()); }

 private:
  static void EnsureTransitioned(bool transitioned) {
    if (!transitioned) {
      throw InvalidOperationException(
          "An attempt was made to transition a task to a final state when it had already completed.");
    }
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace kavrik::platform

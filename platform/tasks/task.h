// Task<T>: a cheap, copyable handle to the outcome of an asynchronous operation that completes once:
// with a value (RanToCompletion), with one or more errors (Faulted) or cancelled (Canceled).
// Task<void> carries no value; every Task<T> converts to a Task<void> that shares its state, and
// handles compare equal when they share a state. A default-constructed handle is empty (false);
// any other use of an empty handle throws InvalidOperationException.
//
// Thread-safe: handles may be copied, read, waited on and continued from any thread.
//
// Continuations (ContinueWith) run synchronously on the thread that completes the task, in order of
// addition, or at once on the adding thread when the task has already completed; with
// TaskContinuationOptions::RunOnWorkerPool they are posted to WorkerPool::Default() instead. An
// exception thrown by a continuation faults the task it returns. No lock is held while a
// continuation runs; nesting is bounded as described in task_state.h.
//
// Result() and Wait() block; for a faulted task they throw its AggregateException, for a cancelled
// one a TaskCanceledException. Reading the errors (Result, Wait, Exception, co_await) or calling
// MarkExceptionObserved() observes them; a faulted task released unobserved raises
// UnobservedTaskException().
//
// A function returning Task<T> may be a coroutine, and a coroutine may co_await a task
// (task_coroutine.h, included below).
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/task_state.h"
#include "platform/tasks/task_status.h"

namespace kavrik::platform {

template <typename T>
class Task;

namespace detail {

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {
  using Inner = T;
};

template <typename T>
struct ResultOf {
  using type = const T&;
};
template <>
struct ResultOf<void> {
  using type = void;
};

template <typename T>
class TaskPromise;
template <typename T>
class TaskAwaiter;

// The library's own access to a handle's state.
struct TaskAccess {
  template <typename T>
  static const std::shared_ptr<HandleState<T>>& State(const Task<T>& task) {
    return task.CheckedState();
  }
  template <typename T>
  static const TaskStateBase* Identity(const Task<T>& task) noexcept {
    return task.state_.get();
  }
};

template <typename U>
void UnwrapInto(const std::shared_ptr<TaskStateBase>& outer, const std::shared_ptr<TaskState<U>>& target);

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using ValueType = T;
  using State = detail::HandleState<T>;
  using ResultType = typename detail::ResultOf<T>::type;
  using promise_type = detail::TaskPromise<T>;

  Task() noexcept = default;
  explicit Task(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}

  // A completed task whose value is constructed from `args` (none for Task<void>).
  template <typename... Args>
  static Task FromResult(Args&&... args) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetResult(std::forward<Args>(args)...);
    return Task(std::move(state));
  }

  static Task FromException(std::exception_ptr error) {
    return FromException(std::vector<std::exception_ptr>{std::move(error)});
  }

  static Task FromException(std::vector<std::exception_ptr> errors) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetException(std::move(errors));
    return Task(std::move(state));
  }

  static Task FromCanceled() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetCanceled();
    return Task(std::move(state));
  }

  // One shared, successfully completed Task<void>.
  static Task CompletedTask() requires std::is_void_v<T> {
    static const Task completed = FromResult();
    return completed;
  }

  explicit operator bool() const noexcept { return state_ != nullptr; }

  TaskStatus Status() const { return CheckedState()->Status(); }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  // Blocks until completed. The reference stays valid while any handle to this task lives.
  ResultType Result() const {
    Wait();
    if constexpr (!std::is_void_v<T>) return state_->Value();
  }

  // The errors of a faulted task (observing them); null otherwise.
  std::shared_ptr<const AggregateException> Exception() const { return CheckedState()->Exception(); }
  void MarkExceptionObserved() const { CheckedState()->MarkExceptionObserved(); }

  // Blocks until completed; throws as Result() does.
  void Wait() const {
    const auto& state = CheckedState();
    state->Wait();
    state->ThrowIfUnsuccessful();
  }

  // False when `timeout` passed first; once completed, throws as Result() does.
  bool Wait(std::chrono::nanoseconds timeout) const {
    const auto& state = CheckedState();
    if (!state->WaitFor(timeout)) return false;
    state->ThrowIfUnsuccessful();
    return true;
  }

  // Calls fn(Task<T>) with this task once it has completed, in any state; returns a task of what
  // fn returns, faulted with what fn throws.
  template <typename F>
  auto ContinueWith(F&& fn,
                    TaskContinuationOptions options = TaskContinuationOptions::ExecuteSynchronously) const {
    using U = std::invoke_result_t<std::decay_t<F>&, Task<T>>;
    auto target = std::make_shared<detail::TaskState<U>>();
    CheckedState()->AddContinuation(detail::MakeContinuation(
        [fn = std::forward<F>(fn), target](const std::shared_ptr<detail::TaskStateBase>& antecedent) mutable {
          detail::CompleteFromCall(*target,
                                   [&] { return fn(Task<T>(std::static_pointer_cast<State>(antecedent))); });
        },
        options));
    return Task<U>(std::move(target));
  }

  // As ContinueWith for an fn that returns a Task<U>; the result completes as that inner task does.
  template <typename F>
  auto ContinueWithUnwrap(
      F&& fn, TaskContinuationOptions options = TaskContinuationOptions::ExecuteSynchronously) const {
    return ContinueWith(std::forward<F>(fn), options).Unwrap();
  }

  // For a Task<Task<U>>: a Task<U> that completes as the inner task does, or takes the outer task's
  // fault or cancellation (an empty inner handle counts as cancelled).
  auto Unwrap() const requires detail::IsTask<T>::value {
    using U = typename detail::IsTask<T>::Inner;
    auto target = std::make_shared<detail::TaskState<U>>();
    CheckedState()->AddContinuation(
        detail::MakeContinuation([target](const std::shared_ptr<detail::TaskStateBase>& outer) {
          detail::UnwrapInto<U>(outer, target);
        }));
    return Task<U>(std::move(target));
  }

  template <typename U>
  requires(std::is_void_v<U> && !std::is_void_v<T>) operator Task<U>()
      const noexcept {  // NOLINT(google-explicit-constructor): a Task<T> is a task
    return Task<U>(state_);
  }

  detail::TaskAwaiter<T> operator co_await() const& { return detail::TaskAwaiter<T>(CheckedState()); }
  detail::TaskAwaiter<T> operator co_await() && {
    CheckedState();
    return detail::TaskAwaiter<T>(std::move(state_));
  }

 private:
  friend struct detail::TaskAccess;

  const std::shared_ptr<State>& CheckedState() const {
    if (!state_) throw InvalidOperationException("The task handle is empty.");
    return state_;
  }

  std::shared_ptr<State> state_;
};

template <typename T, typename U>
bool operator==(const Task<T>& a, const Task<U>& b) noexcept {
  return detail::TaskAccess::Identity(a) == detail::TaskAccess::Identity(b);
}

namespace detail {

template <typename U>
void UnwrapInto(const std::shared_ptr<TaskStateBase>& outer, const std::shared_ptr<TaskState<U>>& target) {
  if (ForwardIfUnsuccessful(outer, *target)) return;
  const Task<U>& inner = static_cast<const TaskState<Task<U>>&>(*outer).Value();
  if (!inner) {
    target->TrySetCanceled();
    return;
  }
  TaskAccess::State(inner)->AddContinuation(MakeContinuation(
      [target](const std::shared_ptr<TaskStateBase>& source) { ForwardOutcome(source, *target); }));
}

}  // namespace detail
}  // namespace kavrik::platform

#include "platform/tasks/task_coroutine.h"

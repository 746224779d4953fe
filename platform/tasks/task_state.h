// The shared state behind Task<T> and TaskCompletionSource<T>: status, outcome and the
// continuations waiting on it. Internal to the task library; use Task and TaskCompletionSource.
//
// Completion happens once, under the state's lock. The waiting continuations are taken out of the
// list under the lock and run after it is released, in order of addition, on the completing thread
// (or posted to the worker pool when they ask for it). A continuation added to a completed state
// runs at once on the adding thread. No lock of the state is held while a continuation runs.
//
// Stack depth: a continuation that completes another task runs that task's continuations nested in
// its own call. Once kMaxInlineContinuationDepth such runs are nested on one thread, further
// continuation lists are queued on that thread and run, in order, as soon as the outermost run on
// the thread returns to its loop: same thread, bounded stack, so a chain of a million continuations
// completes without overflow. The price: a continuation at that depth that completes a task does not
// see that task's continuations run before its own call returns, and one that blocks waiting for
// such a continuation deadlocks. Continuations must not block.
//
// Destroying a state drops its never-run continuations iteratively too, so releasing a long chain
// that never completed does not recurse either.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/task_status.h"

namespace kavrik::platform::detail {

inline constexpr int kMaxInlineContinuationDepth = 64;

class TaskStateBase;

// One continuation waiting on a task. Owned by the task's list until it runs, exactly once.
class ContinuationNode {
 public:
  explicit ContinuationNode(TaskContinuationOptions options) noexcept : options_(options) {}
  virtual ~ContinuationNode() = default;
  ContinuationNode(const ContinuationNode&) = delete;
  ContinuationNode& operator=(const ContinuationNode&) = delete;

  // Runs for the completed `antecedent`. An escaping exception is reported and dropped.
  virtual void Invoke(const std::shared_ptr<TaskStateBase>& antecedent) = 0;

  TaskContinuationOptions Options() const noexcept { return options_; }

  ContinuationNode* next = nullptr;  // the list link, managed by the owning state

 private:
  TaskContinuationOptions options_;
};

template <typename Body>
class CallbackContinuation final : public ContinuationNode {
 public:
  template <typename B>
  CallbackContinuation(B&& body, TaskContinuationOptions options)
      : ContinuationNode(options), body_(std::forward<B>(body)) {}

  void Invoke(const std::shared_ptr<TaskStateBase>& antecedent) override { body_(antecedent); }

 private:
  Body body_;
};

// `body` is called as body(const std::shared_ptr<TaskStateBase>& antecedent).
template <typename Body>
std::unique_ptr<ContinuationNode> MakeContinuation(
    Body&& body, TaskContinuationOptions options = TaskContinuationOptions::ExecuteSynchronously) {
  return std::make_unique<CallbackContinuation<std::decay_t<Body>>>(std::forward<Body>(body), options);
}

// Must be owned by a std::shared_ptr (continuations receive it as their antecedent).
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Running; }

  // Faults the task with `errors`: at least one, none null (else std::invalid_argument).
  // False when the task had already completed.
  bool TrySetException(std::vector<std::exception_ptr> errors);
  bool TrySetCanceled();

  void AddContinuation(std::unique_ptr<ContinuationNode> node);

  void Wait() const;
  // False when `timeout` passed first; a negative timeout polls.
  bool WaitFor(std::chrono::nanoseconds timeout) const;

  // The errors of a faulted task, marking them observed; null for any other status.
  std::shared_ptr<const AggregateException> Exception() noexcept;
  void MarkExceptionObserved() noexcept { observed_.store(true, std::memory_order_relaxed); }

  // For a completed task: throws a copy of the AggregateException of a fault, or a
  // TaskCanceledException; returns for a successful one.
  void ThrowIfUnsuccessful();
  // As ThrowIfUnsuccessful, but a fault rethrows its first inner error (the form co_await uses).
  void ThrowFirstErrorIfUnsuccessful();

 protected:
  // Moves the task to `finalStatus` once; `setOutcome` stores the outcome under the lock before the
  // status is published. If it throws, the task stays running and the exception propagates.
  template <typename SetOutcome>
  bool TryComplete(TaskStatus finalStatus, SetOutcome&& setOutcome) {
    std::unique_lock lock(mutex_);
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
    setOutcome();
    PublishAndRunContinuations(lock, finalStatus);
    return true;
  }

 private:
  void PublishAndRunContinuations(std::unique_lock<std::mutex>& lock, TaskStatus finalStatus);

  mutable std::mutex mutex_;
  mutable std::condition_variable completed_;
  mutable int waiters_ = 0;
  std::atomic<TaskStatus> status_{TaskStatus::Running};
  std::atomic<bool> observed_{false};
  std::shared_ptr<const AggregateException> error_;
  ContinuationNode* head_ = nullptr;
  ContinuationNode* tail_ = nullptr;
};

template <typename T>
class TaskState final : public TaskStateBase {
 public:
  // Constructs the value in place from `args`.
  template <typename... Args>
  bool TrySetResult(Args&&... args) {
    return TryComplete(TaskStatus::RanToCompletion, [&] { value_.emplace(std::forward<Args>(args)...); });
  }

  // Precondition: Status() is RanToCompletion.
  const T& Value() const noexcept { return *value_; }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  bool TrySetResult() {
    return TryComplete(TaskStatus::RanToCompletion, [] {});
  }
};

// The state type a Task<T> handle holds: a Task<void> may share the state of any typed task.
template <typename T>
using HandleState = std::conditional_t<std::is_void_v<T>, TaskStateBase, TaskState<T>>;

// Completes `target` with what `call` returns, or faults it with what `call` throws.
template <typename U, typename Call>
void CompleteFromCall(TaskState<U>& target, Call&& call) {
  try {
    if constexpr (std::is_void_v<U>) {
      call();
      target.TrySetResult();
    } else {
      target.TrySetResult(call());
    }
  } catch (...) {
    target.TrySetException({std::current_exception()});
  }
}

// Copies a fault (observing it) or a cancellation of the completed `source` into `target`;
// false when `source` ran to completion.
template <typename U>
bool ForwardIfUnsuccessful(const std::shared_ptr<TaskStateBase>& source, TaskState<U>& target) {
  switch (source->Status()) {
    case TaskStatus::Faulted: target.TrySetException(source->Exception()->InnerExceptions()); return true;
    case TaskStatus::Canceled: target.TrySetCanceled(); return true;
    default: return false;
  }
}

// Copies the whole outcome of the completed `source` into `target`. For a typed `target`, `source`
// must be a TaskState<U>.
template <typename U>
void ForwardOutcome(const std::shared_ptr<TaskStateBase>& source, TaskState<U>& target) {
  if (ForwardIfUnsuccessful(source, target)) return;
  if constexpr (std::is_void_v<U>) {
    target.TrySetResult();
  } else {
    target.TrySetResult(static_cast<const TaskState<U>&>(*source).Value());
  }
}

}  // namespace kavrik::platform::detail

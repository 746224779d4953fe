// C++20 coroutine support for Task<T>; included by task.h.
//
// A function returning Task<T> may be a coroutine: it starts at once on the calling thread and runs
// until its first suspension, like any call. co_return completes its task; an exception escaping it
// faults the task, except an OperationCanceledException, which cancels it (so cancellation travels
// up a chain of awaiting coroutines as cancellation, not as a fault). The coroutine frame is freed
// before the task's continuations run.
//
// co_await on a Task<T> resumes the awaiting coroutine synchronously on the thread that completes
// the task (at once, without suspending, when it has already completed). It yields a copy of the
// value; a fault is rethrown as its first inner error, not the aggregate, and observed; a
// cancellation is thrown as TaskCanceledException. If the awaited task is released without ever
// completing, the suspended coroutine's frame is destroyed with it (its task stays Running).
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/tasks/task_state.h"

namespace kavrik::platform::detail {

// What a finished coroutine hands to its task once its frame is gone.
template <typename T>
struct CoroutineOutcome {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  std::shared_ptr<TaskState<T>> state;
  std::exception_ptr error;
  std::optional<Stored> value;

  void Apply() noexcept {
    try {
      if (error && IsCancellation(error)) {
        state->TrySetCanceled();
      } else if (error) {
        state->TrySetException({error});
      } else if constexpr (std::is_void_v<T>) {
        state->TrySetResult();
      } else {
        state->TrySetResult(std::move(*value));
      }
    } catch (...) {
      state->TrySetException({std::current_exception()});
    }
  }
};

struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }

  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
    auto outcome = handle.promise().TakeOutcome();
    handle.destroy();
    outcome.Apply();
  }

  void await_resume() const noexcept {}
};

template <typename T>
class TaskPromiseBase {
 public:
  Task<T> get_return_object() { return Task<T>(outcome_.state); }
  std::suspend_never initial_suspend() const noexcept { return {}; }
  TaskFinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { outcome_.error = std::current_exception(); }
  CoroutineOutcome<T> TakeOutcome() noexcept { return std::move(outcome_); }

 protected:
  CoroutineOutcome<T> outcome_{std::make_shared<TaskState<T>>(), nullptr, std::nullopt};
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
 public:
  template <typename U = T>
  void return_value(U&& value) {
    this->outcome_.value.emplace(std::forward<U>(value));
  }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
 public:
  void return_void() noexcept {}
};

template <typename T>
class TaskAwaiter {
 public:
  using State = HandleState<T>;

  explicit TaskAwaiter(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}

  bool await_ready() const noexcept { return state_->IsCompleted(); }

  // The awaiter lets go of the task while suspended, so a task nobody can complete any more takes
  // the suspended frame down with it instead of keeping both alive in a cycle.
  void await_suspend(std::coroutine_handle<> handle) {
    auto node = std::make_unique<Resume>(this, handle);
    std::shared_ptr<State> state = std::move(state_);
    state->AddContinuation(std::move(node));  // may resume (and finish) the coroutine right here
  }

  std::conditional_t<std::is_void_v<T>, void, T> await_resume() {
    state_->ThrowFirstErrorIfUnsuccessful();
    if constexpr (!std::is_void_v<T>) return state_->Value();
  }

 private:
  class Resume final : public ContinuationNode {
   public:
    Resume(TaskAwaiter* awaiter, std::coroutine_handle<> handle) noexcept
        : ContinuationNode(TaskContinuationOptions::ExecuteSynchronously),
          awaiter_(awaiter),
          handle_(handle) {}
    ~Resume() override {
      if (handle_) handle_.destroy();
    }

    void Invoke(const std::shared_ptr<TaskStateBase>& antecedent) override {
      awaiter_->state_ = std::static_pointer_cast<State>(antecedent);
      std::exchange(handle_, nullptr).resume();
    }

   private:
    TaskAwaiter* awaiter_;
    std::coroutine_handle<> handle_;
  };

  std::shared_ptr<State> state_;
};

}  // namespace kavrik::platform::detail

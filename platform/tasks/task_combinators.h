// WhenAll and WhenAny: tasks that complete from a set of tasks.
//
// WhenAll(tasks) completes when every input has completed: faulted with all the inputs' errors
// (in input order; the inputs' faults count as observed) if any faulted, else cancelled if any was
// cancelled, else successfully, a typed set with the values in input order. An empty set completes
// at once. Task<void> inputs give a Task<void>; a braced list of mixed tasks converts to those.
//
// WhenAny(tasks) completes with the first input to complete, in any state, as its value (the
// winner itself, so a fault stays on it). An empty set gives a task faulted with
// std::invalid_argument.
//
// Both complete on the thread that completes the deciding input, through synchronous
// continuations; neither holds on to the inputs while waiting. Thread-safe.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tasks/task.h"

namespace kavrik::platform {

namespace detail {

// What each input of a WhenAll left behind, kept by index until the last one completes.
template <typename T>
class WhenAllOperation {
 public:
  using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;

  explicit WhenAllOperation(std::size_t count)
      : slots_(count), remaining_(count), target_(std::make_shared<TaskState<Result>>()) {}

  const std::shared_ptr<TaskState<Result>>& Target() const noexcept { return target_; }

  void Record(std::size_t index, const std::shared_ptr<TaskStateBase>& input) {
    Slot& slot = slots_[index];
    slot.status = input->Status();
    if (slot.status == TaskStatus::Faulted) slot.error = input->Exception();
    if constexpr (!std::is_void_v<T>) {
      if (slot.status == TaskStatus::RanToCompletion)
        slot.value.emplace(static_cast<const TaskState<T>&>(*input).Value());
    }
    if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) Finish();
  }

 private:
  struct Slot {
    TaskStatus status = TaskStatus::Running;
    std::shared_ptr<const AggregateException> error;
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
  };

  void Finish() {
    std::vector<std::exception_ptr> errors;
    bool canceled = false;
    for (const Slot& slot : slots_) {
      if (slot.error)
        errors.insert(errors.end(), slot.error->InnerExceptions().begin(),
                      slot.error->InnerExceptions().end());
      canceled = canceled || slot.status == TaskStatus::Canceled;
    }
    if (!errors.empty()) {
      target_->TrySetException(std::move(errors));
    } else if (canceled) {
      target_->TrySetCanceled();
    } else {
      CompleteFromCall(*target_, [&] { return Values(); });
    }
  }

  Result Values() {
    if constexpr (!std::is_void_v<T>) {
      std::vector<T> values;
      values.reserve(slots_.size());
      for (Slot& slot : slots_) values.push_back(std::move(*slot.value));
      return values;
    }
  }

  std::vector<Slot> slots_;
  std::atomic<std::size_t> remaining_;
  std::shared_ptr<TaskState<Result>> target_;
};

template <typename T>
auto WhenAllOf(const std::vector<Task<T>>& tasks) {
  using Operation = WhenAllOperation<T>;
  auto operation = std::make_shared<Operation>(tasks.size());
  auto target = operation->Target();
  if (tasks.empty()) {
    CompleteFromCall(*target, [] { return typename Operation::Result(); });
  }
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    TaskAccess::State(tasks[i])->AddContinuation(MakeContinuation(
        [operation, i](const std::shared_ptr<TaskStateBase>& input) { operation->Record(i, input); }));
  }
  return Task<typename Operation::Result>(std::move(target));
}

}  // namespace detail

inline Task<void> WhenAll(const std::vector<Task<void>>& tasks) { return detail::WhenAllOf(tasks); }

template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
  return detail::WhenAllOf(tasks);
}

template <typename T>
Task<Task<T>> WhenAny(const std::vector<Task<T>>& tasks) {
  if (tasks.empty()) {
    return Task<Task<T>>::FromException(
        std::make_exception_ptr(std::invalid_argument("WhenAny needs at least one task.")));
  }
  auto target = std::make_shared<detail::TaskState<Task<T>>>();
  for (const auto& task : tasks) {
    detail::TaskAccess::State(task)->AddContinuation(
        detail::MakeContinuation([target](const std::shared_ptr<detail::TaskStateBase>& input) {
          target->TrySetResult(Task<T>(std::static_pointer_cast<typename Task<T>::State>(input)));
        }));
  }
  return Task<Task<T>>(std::move(target));
}

inline Task<Task<void>> WhenAny(const std::vector<Task<void>>& tasks) { return WhenAny<void>(tasks); }

}  // namespace kavrik::platform

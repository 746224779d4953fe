// TaskLock: an asynchronous mutual exclusion. Lock(taskCreator) calls the creator once every task
// created by earlier Lock calls on this object has ended, in call order, and returns a task that
// mirrors the created one (value, errors or cancellation). A creator that throws, or gives no task,
// faults its own returned task and the next creator still runs. There is no limit on waiting calls.
//
// Thread-safe; creators run outside the lock. A TaskLock may be destroyed while calls wait: the
// queue lives on with them.
#pragma once

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "core/threading/task_queue.h"

namespace kavrik::core::threading {

class TaskLock {
 public:
  // `taskCreator` returns a platform::Task<T>; so does Lock.
  template <typename Creator>
  auto Lock(Creator taskCreator) {
    using CreatedTask = std::invoke_result_t<Creator&>;
    static_assert(detail::IsTask<CreatedTask>, "the task creator must return a platform::Task");
    using T = typename CreatedTask::ValueType;
    platform::TaskCompletionSource<T> result;
    const std::shared_ptr<State> state = state_;
    detail::QueueStep runNow;
    {
      std::lock_guard lock(state->mutex);
      runNow = state->queuedTasks.Push(
          detail::MakeQueueStep<T>(std::move(taskCreator), result, [state] { Advance(state); }));
    }
    if (runNow) runNow();
    return result.Task();
  }

 private:
  struct State {
    std::mutex mutex;
    detail::StepQueue queuedTasks;
  };

  static void Advance(const std::shared_ptr<State>& state) {
    detail::QueueStep next;
    {
      std::lock_guard lock(state->mutex);
      next = state->queuedTasks.PopAndNext();
    }
    if (next) next();
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kavrik::core::threading

// The queue behind TaskUtil::RunExclusively and TaskLock: created tasks run one at a time, in call
// order. Each queued step calls its creator, and once the created task has ended copies its
// outcome to the caller's task and advances the queue. A creator that throws (or gives no task)
// faults that one caller's task and the queue still moves on.
//
// StepQueue is not locked: its owner guards it (TaskUtil guards all its queues with one lock, so
// that a queue and its identifier disappear together). Steps run outside that lock.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <utility>

#include "core/threading/task_outcome.h"

namespace kavrik::core::threading::detail {

using QueueStep = std::function<void()>;

// The step for `creator`: run it, mirror its task into `result`, then call `advance`.
template <typename T, typename Creator>
QueueStep MakeQueueStep(Creator creator, platform::TaskCompletionSource<T> result,
                        std::function<void()> advance) {
  return [creator = std::move(creator), result, advance = std::move(advance)]() mutable {
    platform::Task<T> created;
    try {
      created = creator();
      if (!created) throw InvalidOperationException("The task creator returned no task.");
    } catch (...) {
      result.TrySetException(std::current_exception());
      advance();
      return;
    }
    // The outcome reaches the caller through result; the continuation's own task carries nothing.
    (void)created.ContinueWith([result, advance](const platform::Task<T>& done) mutable {
      CopyOutcome(result, done);
      advance();
    });
  };
}

// A FIFO of steps whose head is running. The head's slot stays in the queue (emptied) until it
// finishes, so that a step pushed meanwhile waits.
class StepQueue {
 public:
  bool Empty() const { return steps_.empty(); }

  // Appends `step`; gives it back to run now when it is the only one.
  QueueStep Push(QueueStep step) {
    steps_.push_back(std::move(step));
    return steps_.size() == 1 ? std::exchange(steps_.front(), nullptr) : nullptr;
  }

  // Drops the finished head; gives the next step to run, or nothing when the queue ran dry.
  QueueStep PopAndNext() {
    if (!steps_.empty()) steps_.pop_front();
    return steps_.empty() ? nullptr : std::exchange(steps_.front(), nullptr);
  }

 private:
  std::deque<QueueStep> steps_;
};

}  // namespace kavrik::core::threading::detail

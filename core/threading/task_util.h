// TaskUtil: delays that complete on a dispatcher, combinators over several tasks, runs serialised
// per identifier, and the process-wide dispatcher factory.
//
// - Delay completes (or is cancelled, when the token fires first) through a dispatcher: the
//   outcome is posted there, so continuations attached to the returned task run on the
//   dispatcher's thread (the main thread in the running game). A dispatcher that drops the post
//   (full, or disposed: then without a report) leaves the task running, and the dispatcher's
//   disposal ends the wait at once, timer included, so nothing of it reaches a client that quit. Without a
//   dispatcher, the installed factory's is used; with none installed, a new EngineThreadDispatcher when
//   called on the main thread, else a new ImmediateThreadDispatcher (scene objects cannot be made elsewhere).
// - WhenAll completes when every input has: faulted with the first error of each faulted input in
//   completion order, else cancelled if any input was, else successfully (typed: the values in
//   input order). An empty set completes at once. WhenAny completes with the first input to end, in
//   any state; an empty set completes at once with an empty task handle.
// - RunExclusively runs created tasks one at a time per identifier, in call order, and mirrors
//   each into the task it returns. At most MaxExclusiveTasks identifiers are kept at once; a new one
//   beyond that reports "Too many exclusive tasks are created {0}" and gets a faulted task. A creator
//   that throws faults its own task only. An identifier lives until its queue runs empty.
// - Cleanup forgets every identifier (queued, unstarted creators are never called), cleans up the
//   engine task runner and removes the installed factory.
//
// Thread-safe. No lock is held while a creator, a factory or a continuation runs. Continuations run
// synchronously on the thread that completes the deciding task.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/result/preconditions.h"
#include "core/text/date_time.h"
#include "core/threading/task_outcome.h"
#include "core/threading/task_queue.h"
#include "core/threading/thread_dispatcher_base.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task_combinators.h"

namespace kavrik::core::threading {

class TaskUtil {
 public:
  static constexpr std::size_t MaxExclusiveTasks = 256;
  using ThreadDispatcherFactory = std::function<std::shared_ptr<ThreadDispatcherBase>()>;

  // Installs the factory used whenever an operation here is given no dispatcher; an empty one removes it.
  static void SetThreadDispatcherFactory(ThreadDispatcherFactory factory);
  // The installed factory's dispatcher, or the default one described above.
  static std::shared_ptr<ThreadDispatcherBase> ResolveThreadDispatcher();

  static platform::Task<void> Delay(TimeSpan delay,
                                    std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr);
  static platform::Task<void> Delay(TimeSpan delay, const platform::CancellationToken& cancellationToken,
                                    std::shared_ptr<ThreadDispatcherBase> threadDispatcher = nullptr);

  static platform::Task<void> WhenAll(const std::vector<platform::Task<void>>& tasks);
  template <typename T>
  requires(!std::is_void_v<T>) static platform::Task<std::vector<T>> WhenAll(
      const std::vector<platform::Task<T>>& tasks);

  template <typename T>
  static platform::Task<platform::Task<T>> WhenAny(const std::vector<platform::Task<T>>& tasks) {
    if (tasks.empty()) return platform::Task<platform::Task<T>>::FromResult(platform::Task<T>());
    return platform::WhenAny(tasks);
  }

  // `taskCreator` returns a platform::Task<T>; so does RunExclusively.
  template <typename Creator>
  static auto RunExclusively(Creator taskCreator, const std::string& id);

  static void Cleanup();

 private:
  template <typename T>
  class WhenAllOperation;

  // The queue for `id`, made if absent; false when the identifier limit refuses a new one.
  static bool PushExclusive(const std::string& id, detail::QueueStep step, detail::QueueStep& runNow,
                            std::size_t& count);
  static void AdvanceExclusive(const std::string& id);
};

// Keeps what every input of a WhenAll left behind; the last one to end completes the target.
template <typename T>
class TaskUtil::WhenAllOperation {
 public:
  using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;

  explicit WhenAllOperation(std::size_t count) : remaining_(count) {
    if constexpr (!std::is_void_v<T>) values_.resize(count);
  }

  platform::Task<Result> Task() const { return target_.Task(); }

  void Record(std::size_t index, const platform::Task<T>& input) {
    {
      std::lock_guard lock(mutex_);
      if (input.IsFaulted()) {
        errors_.push_back(detail::FirstError(input));
      } else if (input.IsCanceled()) {
        canceled_ = true;
      } else if constexpr (!std::is_void_v<T>) {
        values_[index] = input.Result();
      }
      if (--remaining_ > 0) return;
    }
    Finish();
  }

 private:
  void Finish() {
    bool completed = false;
    if (!errors_.empty()) {
      completed = target_.TrySetException(std::move(errors_));
    } else if (canceled_) {
      completed = target_.TrySetCanceled();
    } else if constexpr (std::is_void_v<T>) {
      completed = target_.TrySetResult();
    } else {
      std::vector<T> values;
      values.reserve(values_.size());
      for (auto& value : values_) values.push_back(std::move(*value));
      completed = target_.TrySetResult(std::move(values));
    }
    if (!completed) throw InvalidOperationException("WhenAll TaskCompletionSource already completed");
  }

  std::mutex mutex_;
  std::size_t remaining_;
  std::vector<std::exception_ptr> errors_;
  bool canceled_ = false;
  std::vector<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> values_;
  platform::TaskCompletionSource<Result> target_;
};

template <typename T>
requires(!std::is_void_v<T>) platform::Task<std::vector<T>> TaskUtil::WhenAll(
    const std::vector<platform::Task<T>>& tasks) {
  if (tasks.empty()) return platform::Task<std::vector<T>>::FromResult();
  auto operation = std::make_shared<WhenAllOperation<T>>(tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // Each outcome reaches the caller through operation; the continuation's own task carries nothing.
    (void)tasks[i].ContinueWith(
        [operation, i](const platform::Task<T>& done) { operation->Record(i, done); });
  }
  return operation->Task();
}

template <typename Creator>
auto TaskUtil::RunExclusively(Creator taskCreator, const std::string& id) {
  using CreatedTask = std::invoke_result_t<Creator&>;
  static_assert(detail::IsTask<CreatedTask>, "the task creator must return a platform::Task");
  using T = typename CreatedTask::ValueType;
  platform::TaskCompletionSource<T> result;
  detail::QueueStep runNow;
  std::size_t count = 0;
  if (!PushExclusive(id,
                     detail::MakeQueueStep<T>(std::move(taskCreator), result, [id] { AdvanceExclusive(id); }),
                     runNow, count)) {
    Preconditions::False(true, "Too many exclusive tasks are created {0}", count);
    return platform::Task<T>::FromException(
        std::make_exception_ptr(Exception("Too many exclusive tasks are created " + std::to_string(count))));
  }
  if (runNow) runNow();
  return result.Task();
}

}  // namespace kavrik::core::threading

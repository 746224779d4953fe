// WorkerPool: a fixed set of worker threads that run posted work in FIFO order, several items at a
// time. The workers start with the first post. WorkerPool::Default() is the process-wide pool (the
// default scheduler), with one thread per hardware thread (at least two); it runs continuations
// that ask for the pool and RunOnPool work.
//
// Thread-safe. Shutdown() stops accepting work, lets the workers finish everything already
// accepted and joins them; later posts are refused. Stop() does the same and then accepts work
// again, with new workers from the next post on: the end of one application's work in a process
// that may run another (StopDefaultTaskThreads). While either joins, Post refuses and PostOrRun
// runs the work on the caller's thread. The destructor shuts down. Called from one of the pool's
// own workers, Shutdown() only stops accepting and Stop() does nothing (a worker cannot join
// itself), and the pool must not be destroyed from one of its workers. An exception escaping
// posted work is reported to the console and the worker goes on.
//
// RunOnPool(fn) runs fn() on a pool and gives a Task of its result (faulted with what it throws);
// when fn returns a Task<U>, the result is that task unwrapped, a Task<U>. When the pool no longer
// accepts work, the task is faulted with InvalidOperationException.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/task.h"
#include "platform/tasks/unique_function.h"

namespace kavrik::platform {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threadCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static WorkerPool& Default();

  // Queues `work`; false once the pool is shutting down, and then `work` is left untouched, so
  // the caller may still run it itself.
  bool Post(UniqueFunction&& work);
  // Queues `work`, or runs it on the calling thread once the pool is shutting down, so that work
  // which must happen (a continuation, a timer's expiry) is never lost to a shutdown.
  void PostOrRun(UniqueFunction work);

  void Shutdown();
  void Stop();

  std::size_t ThreadCount() const noexcept { return threadCount_; }
  bool IsCurrentThreadWorker() const noexcept;

 private:
  void WorkerLoop();
  // Under mutex_: the workers, unless they run already.
  void StartWorkersLocked();
  // Stops accepting, lets the workers finish what was accepted and joins them; with `reopen` the
  // pool accepts work again afterwards (unless it was shut down meanwhile).
  void JoinWorkers(bool reopen);

  const std::size_t threadCount_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::deque<UniqueFunction> queue_;
  bool accepting_ = true;
  bool shutDown_ = false;
  std::vector<std::thread> threads_;
  // Held by whoever joins, so that a Shutdown that meets a Stop returns only once the workers are gone.
  std::mutex joinMutex_;
};

namespace detail {

// Whether WorkerPool::Default() has been made and not yet destroyed at the process's exit.
bool DefaultPoolStands() noexcept;

template <typename F>
auto StartOnPool(F&& fn, WorkerPool& pool) {
  using R = std::invoke_result_t<std::decay_t<F>&>;
  auto target = std::make_shared<TaskState<R>>();
  const bool posted =
      pool.Post([fn = std::forward<F>(fn), target]() mutable { CompleteFromCall(*target, fn); });
  if (!posted) {
    target->TrySetException(
        {std::make_exception_ptr(InvalidOperationException("The worker pool has been shut down."))});
  }
  return Task<R>(std::move(target));
}

}  // namespace detail

template <typename F>
auto RunOnPool(F&& fn, WorkerPool& pool = WorkerPool::Default()) {
  auto task = detail::StartOnPool(std::forward<F>(fn), pool);
  if constexpr (detail::IsTask<typename decltype(task)::ValueType>::value) {
    return task.Unwrap();
  } else {
    return task;
  }
}

}  // namespace kavrik::platform

/*
 * Runs queued work on a fixed number of threads that share one queue, mutex and condition
 * variable. Posting starts the threads if there are none, queues the item and wakes one worker,
 * which pops it under the lock and runs it outside. Closing clears accepting_ and wakes all
 * workers, which leave once the queue is empty.
 */
#include "platform/tasks/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform {

namespace {
thread_local const WorkerPool* t_currentPool = nullptr;

// The default pool as an exit handler sees it: 0 not made yet, 1 standing, 2 destroyed. An exit
// handler may run after the statics are gone, and must then leave the pool alone.
constinit std::atomic<int> g_defaultPoolState{0};

// The member is built before the constructor body and destroyed after the destructor body, so
// state 2 is already set while the pool joins its workers.
struct DefaultPool {
  WorkerPool pool{std::max(2u, std::thread::hardware_concurrency())};
  DefaultPool() { g_defaultPoolState.store(1); }
  ~DefaultPool() { g_defaultPoolState.store(2); }
};
}  // namespace

WorkerPool::WorkerPool(std::size_t threadCount) : threadCount_(std::max<std::size_t>(threadCount, 1)) {
  detail::EnsureErrorReportOutlives();
}

WorkerPool::~WorkerPool() { Shutdown(); }

WorkerPool& WorkerPool::Default() {
  static DefaultPool instance;
  return instance.pool;
}

bool detail::DefaultPoolStands() noexcept { return g_defaultPoolState.load() == 1; }

void WorkerPool::StartWorkersLocked() {
  // JoinWorkers empties this vector, which is how the first post after a Stop gets new workers.
  if (!threads_.empty()) return;
  threads_.reserve(threadCount_);
  for (std::size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

bool WorkerPool::Post(UniqueFunction&& work) {
  {
    std::lock_guard lock(mutex_);
    if (!accepting_) return false;
    StartWorkersLocked();
    queue_.push_back(std::move(work));
  }
  available_.notify_one();
  return true;
}

void WorkerPool::PostOrRun(UniqueFunction work) {
  {
    std::unique_lock lock(mutex_);
    if (!accepting_) {
      // Unlocked so that the work may itself use the pool. Here its exception reaches the caller,
      // unlike on a worker.
      lock.unlock();
      work();
      return;
    }
    StartWorkersLocked();
    queue_.push_back(std::move(work));
  }
  available_.notify_one();
}

void WorkerPool::Shutdown() {
  if (!IsCurrentThreadWorker()) {
    JoinWorkers(false);
    return;
  }
  {
    // threads_ stays filled, so a later Shutdown from outside, such as the destructor's, still
    // joins these workers.
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    accepting_ = false;
  }
  available_.notify_all();
}

void WorkerPool::Stop() {
  if (!IsCurrentThreadWorker()) JoinWorkers(true);
}

void WorkerPool::JoinWorkers(bool reopen) {
  std::lock_guard joinLock(joinMutex_);
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    if (!reopen) shutDown_ = true;
    accepting_ = false;
    // Taken out so the joins run without mutex_, which the workers need to drain the queue.
    workers.swap(threads_);
  }
  available_.notify_all();
  for (auto& thread : workers) thread.join();
  std::lock_guard lock(mutex_);
  // Read again because a worker may have called Shutdown while it was being joined.
  accepting_ = !shutDown_;
}

bool WorkerPool::IsCurrentThreadWorker() const noexcept { return t_currentPool == this; }

void WorkerPool::WorkerLoop() {
  t_currentPool = this;
  for (;;) {
    UniqueFunction work;
    {
      std::unique_lock lock(mutex_);
      available_.wait(lock, [&] { return !queue_.empty() || !accepting_; });
      if (queue_.empty()) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      work();
    } catch (...) {
      detail::ReportUnhandledException("WorkerPool", "Run", std::current_exception());
    }
  }
}

}  // namespace kavrik::platform

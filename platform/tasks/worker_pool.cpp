#include "platform/tasks/worker_pool.h"

#include <algorithm>
#include <exception>

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform {

namespace {
thread_local const WorkerPool* t_currentPool = nullptr;
}  // namespace

WorkerPool::WorkerPool(std::size_t threadCount) : threadCount_(std::max<std::size_t>(threadCount, 1)) {
  detail::EnsureErrorReportOutlives();
  threads_.reserve(threadCount_);
  for (std::size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

WorkerPool& WorkerPool::Default() {
  static WorkerPool pool(std::max(2u, std::thread::hardware_concurrency()));
  return pool;
}

bool WorkerPool::Post(UniqueFunction&& work) {
  {
    std::lock_guard lock(mutex_);
    if (!accepting_) return false;
    queue_.push_back(std::move(work));
  }
  available_.notify_one();
  return true;
}

void WorkerPool::PostOrRun(UniqueFunction work) {
  {
    std::unique_lock lock(mutex_);
    if (!accepting_) {
      lock.unlock();
      work();
      return;
    }
    queue_.push_back(std::move(work));
  }
  available_.notify_one();
}

void WorkerPool::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    accepting_ = false;
  }
  available_.notify_all();
  if (IsCurrentThreadWorker()) return;
  std::lock_guard joinLock(joinMutex_);
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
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

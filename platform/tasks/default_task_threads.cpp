#include "platform/tasks/default_task_threads.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/tasks/steady_timer_service.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::platform {

namespace {

// The holder as an exit handler sees it: 0 not made yet, 1 standing, 2 destroyed.
constinit std::atomic<int> g_holderState{0};

// Only this holder owns the built-in service (the default slot never does), so a stop or the
// process's exit ends it; callers hold it just for the call that creates their timer.
class BuiltInHolder {
 public:
  // The pool exists before the holder, so the holder (and the service in it) goes first at exit.
  BuiltInHolder() : pool_(WorkerPool::Default()) { g_holderState.store(1); }
  ~BuiltInHolder() { g_holderState.store(2); }

  std::shared_ptr<SteadyTimerService> Get() {
    std::lock_guard lock(mutex_);
    if (!service_) {
      service_ = std::make_shared<SteadyTimerService>(pool_);
      current_.store(service_.get());
    }
    return service_;
  }

  std::shared_ptr<SteadyTimerService> Take() {
    std::lock_guard lock(mutex_);
    current_.store(nullptr);
    return std::exchange(service_, nullptr);
  }

  bool Is(const ITimerService* service) const { return service != nullptr && service == current_.load(); }

 private:
  WorkerPool& pool_;
  std::mutex mutex_;
  std::shared_ptr<SteadyTimerService> service_;
  std::atomic<const ITimerService*> current_{nullptr};
};

BuiltInHolder& Holder() {
  static BuiltInHolder holder;
  return holder;
}

}  // namespace

void StopDefaultTaskThreads() {
  // The timer service first: what it would still hand to the pool is dropped, not run. Neither is
  // made here (there is nothing of theirs to stop), nor touched once the exit has destroyed it.
  if (g_holderState.load() == 1) {
    if (const std::shared_ptr<SteadyTimerService> service = Holder().Take()) service->Stop();
  }
  if (detail::DefaultPoolStands()) WorkerPool::Default().Stop();
}

namespace detail {

std::shared_ptr<ITimerService> BuiltInTimerService() { return Holder().Get(); }

bool IsBuiltInTimerService(const ITimerService* service) { return Holder().Is(service); }

}  // namespace detail

}  // namespace kavrik::platform

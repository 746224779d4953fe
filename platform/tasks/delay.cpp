#include "platform/tasks/delay.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::platform {

namespace {

// One pending delay: whichever of the timer and the token comes first ends it.
class DelayOperation {
 public:
  platform::Task<void> Task() const { return completion_.Task(); }

  void Attach(Timer timer, CancellationTokenRegistration registration) {
    {
      std::lock_guard lock(mutex_);
      if (!finished_) {
        timer_ = std::move(timer);
        registration_ = std::move(registration);
        return;
      }
    }
    timer.Dispose();
    registration.Dispose();
  }

  void Finish(bool canceled) {
    Timer timer;
    CancellationTokenRegistration registration;
    {
      std::lock_guard lock(mutex_);
      if (finished_) return;
      finished_ = true;
      timer = std::move(timer_);
      registration = std::move(registration_);
    }
    timer.Dispose();
    registration.Dispose();
    if (canceled) {
      completion_.TrySetCanceled();
    } else {
      completion_.TrySetResult();
    }
  }

 private:
  TaskCompletionSource<void> completion_;
  std::mutex mutex_;
  bool finished_ = false;
  Timer timer_;
  CancellationTokenRegistration registration_;
};

}  // namespace

Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token) {
  if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
  if (delay <= std::chrono::nanoseconds::zero()) return Task<void>::CompletedTask();
  auto operation = std::make_shared<DelayOperation>();
  if (delay == Timer::Infinite && !token.CanBeCanceled()) return operation->Task();
  CancellationTokenRegistration registration = token.Register([operation] { operation->Finish(true); });
  Timer timer;
  if (delay != Timer::Infinite) {
    timer = DefaultTimerService()->CreateTimer([operation] { operation->Finish(false); }, delay);
  }
  operation->Attach(std::move(timer), std::move(registration));
  return operation->Task();
}

}  // namespace kavrik::platform

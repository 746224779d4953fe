/*
 * A pending delay is one shared operation that the timer's callback and the token callbacks all
 * try to finish. The first one decides whether the task completes or is cancelled; the others find
 * it finished and do nothing. Delay attaches the timer and registrations last, so the operation
 * must cope with ending before it has received them.
 */
#include "platform/tasks/delay.h"

#include <array>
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

  using Registrations = std::array<CancellationTokenRegistration, 2>;

  DelayOperation() = default;
  DelayOperation(const DelayOperation&) = delete;
  DelayOperation& operator=(const DelayOperation&) = delete;
  // A wait dropped unfinished (its timer service stopped) leaves no callback with its tokens.
  ~DelayOperation() { Release(timer_, registrations_); }

  // Takes over the handles unless the operation has already ended. If a token fires between
  // Register and this call, Finish has only empty handles to release, so the ones passed in are
  // disposed here.
  void Attach(Timer timer, Registrations registrations) {
    {
      std::lock_guard lock(mutex_);
      if (!finished_) {
        timer_ = std::move(timer);
        registrations_ = std::move(registrations);
        return;
      }
    }
    Release(timer, registrations);
  }

  void Finish(bool canceled) {
    Timer timer;
    Registrations registrations;
    {
      std::lock_guard lock(mutex_);
      if (finished_) return;
      finished_ = true;
      timer = std::move(timer_);
      registrations = std::move(registrations_);
    }
    // Done outside the lock: disposing a registration waits for a callback running on another
    // thread, and that callback may be waiting for mutex_ in Finish.
    Release(timer, registrations);
    if (canceled) {
      completion_.TrySetCanceled();
    } else {
      completion_.TrySetResult();
    }
  }

 private:
  static void Release(Timer& timer, Registrations& registrations) {
    timer.Dispose();
    for (auto& registration : registrations) registration.Dispose();
  }

  TaskCompletionSource<void> completion_;
  std::mutex mutex_;
  bool finished_ = false;
  Timer timer_;
  Registrations registrations_;
};

}  // namespace

Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token) {
  return Delay(delay, token, CancellationToken::None);
}

Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token,
                 const CancellationToken& alsoToken) {
  // Tested before the delay, so a cancelled token wins even over a delay of zero.
  if (token.IsCancellationRequested() || alsoToken.IsCancellationRequested()) {
    return Task<void>::FromCanceled();
  }
  if (delay <= std::chrono::nanoseconds::zero()) return Task<void>::CompletedTask();
  auto operation = std::make_shared<DelayOperation>();
  // With neither a timer nor a cancellable token nothing would own the operation, since
  // alsoToken's callback holds it only weakly; the returned task stays pending.
  if (delay == Timer::Infinite && !token.CanBeCanceled()) return operation->Task();
  const std::weak_ptr<DelayOperation> weak = operation;
  DelayOperation::Registrations registrations{token.Register([operation] { operation->Finish(true); }),
                                              alsoToken.Register([weak] {
                                                if (const auto live = weak.lock()) live->Finish(true);
                                              })};
  Timer timer;
  if (delay != Timer::Infinite) {
    timer = DefaultTimerService()->CreateTimer([operation] { operation->Finish(false); }, delay);
  }
  operation->Attach(std::move(timer), std::move(registrations));
  return operation->Task();
}

}  // namespace kavrik::platform

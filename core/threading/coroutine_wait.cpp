/*
 * Implements the two waits: one finishes when a dispatcher timer expires, the other when Notify is
 * called.
 */
#include "core/threading/coroutine_wait.h"

#include <chrono>
#include <utility>

#include "core/result/preconditions.h"

namespace kavrik::core::threading {

Wait::Wait(float timeInSeconds) : timeInSeconds_(timeInSeconds), state_(std::make_shared<State>()) {}

void Wait::Cancel() {
  if (state_->timer) state_->timer->Cancel();
}

void Wait::NotifyWhenDone(Action callback, const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher) {
  if (!Preconditions::NotNull(threadDispatcher, "threadDispatcher")) return;
  // Held weakly so that a pending timer does not keep the state alive: once every copy of the Wait
  // is gone, expiry does nothing and the callback is not called.
  const std::weak_ptr<State> weak = state_;
  const auto delay = std::chrono::duration_cast<TimeSpan>(std::chrono::duration<float>(timeInSeconds_));
  state_->timer = threadDispatcher->StartTimer(delay, [weak, callback = std::move(callback)] {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    state->timer.reset();
    // Set before the callback so that it already sees IsDone as true; the release pairs with the
    // acquire load there.
    state->done.store(true, std::memory_order_release);
    if (callback) callback();
  });
}

void WaitForNotify::NotifyWhenDone(Action callback, const std::shared_ptr<ThreadDispatcherBase>&) {
  callback_.push_back(std::move(callback));
}

void WaitForNotify::Notify() {
  notified_ = true;
  // Taken out first: a callback may add another or release this wait.
  const std::vector<Action> callbacks = std::move(callback_);
  callback_.clear();
  // A callback added during this loop lands in the emptied member and runs only on a later Notify.
  for (const Action& callback : callbacks) {
    if (callback) callback();
  }
}

}  // namespace kavrik::core::threading

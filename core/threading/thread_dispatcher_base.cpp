/*
 * Puts the disposed flag in front of the derived dispatcher's Post and of the timer and heartbeat
 * factories. SetDisposed raises that flag and then ends the waits tied to the dispatcher.
 */
#include "core/threading/thread_dispatcher_base.h"

#include <chrono>
#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/threading/timer_base.h"

namespace kavrik::core::threading {

namespace {
constexpr TimeSpan kHeartBeatPeriod = std::chrono::milliseconds(100);
}  // namespace

void ThreadDispatcherBase::Invoke(Action action) {
  if (!CheckNotDisposed()) return;
  Post(std::move(action));
}

bool ThreadDispatcherBase::InvokeUnlessDisposed(Action action) {
  if (IsDisposed()) return false;
  Post(std::move(action));
  return true;
}

void ThreadDispatcherBase::SetDisposed() {
  // The flag goes first: cancelling may run a Delay continuation at once, and it must already find
  // the dispatcher disposed or it would post.
  disposed_.store(true, std::memory_order_release);
  try {
    disposedSource_.Cancel();
  } catch (...) {
    Log<ThreadDispatcherBase>::Error(std::current_exception(), "Exception thrown during execution");
  }
}

std::shared_ptr<ITimer> ThreadDispatcherBase::StartRepostingTimer(ITimerFactory& factory, TimeSpan delay,
                                                                  Action action) {
  if (!CheckNotDisposed()) return nullptr;
  // A strong reference here would let a pending timer keep the dispatcher alive.
  std::weak_ptr<ThreadDispatcherBase> self = weak_from_this();
  return factory.CreateTimerBase(delay, [self, action = std::move(action)] {
    if (const auto dispatcher = self.lock()) dispatcher->InvokeUnlessDisposed(action);
  });
}

std::shared_ptr<IHeartBeat> ThreadDispatcherBase::GenerateTimerHeartBeat(IHeartBeatFactory& factory) {
  if (!CheckNotDisposed()) return nullptr;
  // Gives null when no shared_ptr owns this object, where shared_from_this would throw.
  const std::shared_ptr<ThreadDispatcherBase> self = weak_from_this().lock();
  if (!Preconditions::NotNull(self, "A dispatcher that generates heartbeats must be owned by a shared_ptr")) {
    return nullptr;
  }
  return factory.CreateTimerHeartBeat(self, kHeartBeatPeriod);
}

}  // namespace kavrik::core::threading

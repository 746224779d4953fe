// ThreadDispatcherBase: the one place through which work is handed to a chosen thread.
//
// Invoke(action) runs the action on the dispatcher's thread (each implementation says when);
// StartTimer(delay, action) gives a running timer whose expiry runs the action there;
// GenerateHeartBeat() gives a heartbeat that ticks there. Every operation first passes the
// "disposed" guard: after Dispose, Invoke drops the action and StartTimer and GenerateHeartBeat
// give nullptr, each with the failed precondition reported. An action that throws is logged as
// "Exception thrown during execution" on the dispatcher's log source and the next one still runs.
//
// Work that was started earlier and only now arrives (a delay's outcome, a timer's expiry, a
// heartbeat's tick) comes through InvokeUnlessDisposed instead: once the dispatcher is disposed it
// drops the action without a report, because at quit that is how such work ends, not a caller's
// fault. DisposedToken() is cancelled right after the dispatcher is marked disposed, on the
// disposing thread, so waits for this dispatcher (TaskUtil::Delay) end with it and no timer of a
// client that has quit stays queued.
//
// Ownership: dispatchers are shared (std::shared_ptr); timers and heartbeats they make refer back
// to them weakly, so a tick or expiry that arrives after the dispatcher is gone is dropped.
// Invoke may be called from any thread; see each implementation for the rest.
#pragma once

#include <atomic>
#include <memory>

#include "core/text/date_time.h"
#include "core/threading/action.h"
#include "core/threading/timer.h"
#include "platform/tasks/cancellation.h"

namespace kavrik::core::threading {

class ThreadDispatcherBase : public std::enable_shared_from_this<ThreadDispatcherBase> {
 public:
  ThreadDispatcherBase() = default;
  ThreadDispatcherBase(const ThreadDispatcherBase&) = delete;
  ThreadDispatcherBase& operator=(const ThreadDispatcherBase&) = delete;
  virtual ~ThreadDispatcherBase() = default;

  bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }
  bool disposed() const { return IsDisposed(); }

  void Invoke(Action action);
  // False, with nothing reported, when the action was dropped because the dispatcher is disposed.
  bool InvokeUnlessDisposed(Action action);
  platform::CancellationToken DisposedToken() const { return disposedSource_.Token(); }
  virtual std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action) = 0;
  virtual std::shared_ptr<IHeartBeat> GenerateHeartBeat() = 0;
  virtual void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing) = 0;
  // Runs or queues an action that passed the guard, as the dispatcher does with every action.
  virtual void Post(Action action) = 0;

  bool CheckNotDisposed() const { return threading::CheckNotDisposed(IsDisposed()); }
  // True for the first call only: Dispose(disposing) acts once.
  bool BeginDispose() { return !disposeBegun_.exchange(true); }
  // Marks the dispatcher disposed, then ends what waits for it (DisposedToken).
  void SetDisposed();

  // A timer from `factory` whose expiry posts `action` back through Invoke.
  std::shared_ptr<ITimer> StartRepostingTimer(ITimerFactory& factory, TimeSpan delay, Action action);
  // A new heartbeat from `factory`, ticking every 0.1 s through this dispatcher.
  std::shared_ptr<IHeartBeat> GenerateTimerHeartBeat(IHeartBeatFactory& factory);

 private:
  std::atomic<bool> disposed_{false};
  std::atomic<bool> disposeBegun_{false};
  platform::CancellationTokenSource disposedSource_;
};

}  // namespace kavrik::core::threading

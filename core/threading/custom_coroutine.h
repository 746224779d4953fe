// CustomCoroutine: one step-wise routine (a platform Enumerator) run on a thread dispatcher, with
// time-outs, error propagation from child to parent, catch and finally callbacks, and a readable
// stack of nested routines for error reports. Coroutines (coroutines.h) prepares and begins them.
//
// Every step, stop and finish callback runs on the coroutine's dispatcher. Each step advances the
// routine once and looks at what it yielded:
//   an Enumerator or a CustomCoroutine   runs as a child, started inline; the parent goes on when
//                                        the child ends (at once if it ended within the start)
//   a std::exception_ptr                 stops the coroutine with that error
//   a platform::Task<void>               waits for it; a fault stops with its first error, a
//                                        cancellation with "Task was canceled"
//   a wait (coroutine_wait.h)            waits for it; adapters may turn other objects into waits
//   anything else, nothing included      stops with "Unexpected object returned from custom
//                                        coroutine: " and the object's type
// An error thrown by the routine stops it with that error. A stopped coroutine cancels its time-out
// and its current wait, stops its unfinished children, builds its stack, calls its finish
// callbacks (one that throws replaces the error, unhandled), and then: without an unhandled error
// resumes its parent, with one stops the parent with it, or at the top raises UnhandledException
// (or, with no handler, logs "Unhandled coroutine exception: {0}" with the stack at Error).
// TryCatch callbacks handle the errors of their kind, which then do not propagate.
//
// A child stopped because its parent stopped does not resume anyone: the parent's own stop
// decides what its ancestors do. A coroutine is never resumed once it has finished.
//
// Routines are told apart by Enumerator::Name() (ToString, the time-out text, Exclusive keys); an
// unnamed one is "kavrik::platform::Enumerator". One Enumerator always has one wrapper: wrappers are
// registered from Wrap until they finish (Wrap may be called from any thread). Everything else is
// for the dispatcher's thread.
#pragma once

#include <any>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/threading/coroutine_wait.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/event.h"
#include "core/util/exception.h"
#include "platform/engine/enumerator.h"
#include "platform/tasks/task.h"

namespace kavrik::core::threading {

// The routines from the innermost running child up to the outermost parent, as text.
class CoroutineStack {
 public:
  CoroutineStack(std::vector<std::string> frames, std::size_t coroutineIndex)
      : frames_(std::move(frames)), coroutineIndex_(coroutineIndex) {}

  const std::vector<std::string>& Frames() const { return frames_; }
  // The frame of the coroutine the stack was built for.
  std::size_t CoroutineIndex() const { return coroutineIndex_; }
  // "Coroutine stack trace:", then per frame " **" (for that coroutine's), a tab and its name.
  std::string ToString() const;

 private:
  std::vector<std::string> frames_;
  std::size_t coroutineIndex_;
};

class CoroutineTimeoutException : public Exception {
 public:
  explicit CoroutineTimeoutException(const std::shared_ptr<CustomCoroutine>& coroutine);
  // nullptr once the coroutine is gone (the error does not keep it alive).
  std::shared_ptr<CustomCoroutine> TimedOutCoroutine() const { return coroutine_.lock(); }

 private:
  std::weak_ptr<CustomCoroutine> coroutine_;
};

struct UnhandledCoroutineExceptionEventArgs {
  std::exception_ptr Exception;
  CoroutineStack Stack;
};

class CustomCoroutine : public std::enable_shared_from_this<CustomCoroutine> {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  using FinishCallback = std::function<void(const std::exception_ptr&)>;
  using UnhandledExceptionEvent = Event<CustomCoroutine&, const UnhandledCoroutineExceptionEventArgs&>;

  // Only Wrap can call it (PassKey).
  CustomCoroutine(PassKey, std::shared_ptr<platform::Enumerator> routine);

  static std::shared_ptr<CustomCoroutine> Wrap(platform::Enumerator routine);
  // The existing wrapper of `routine`, or a new one; nullptr for a null routine.
  static std::shared_ptr<CustomCoroutine> Wrap(const std::shared_ptr<platform::Enumerator>& routine);
  static std::shared_ptr<CustomCoroutine> Wrap(std::shared_ptr<CustomCoroutine> coroutine) {
    return coroutine;
  }

  // Once: starts the time-out and posts the first step. Needs a dispatcher.
  void Start();

  float Timeout() const { return timeout_; }
  void SetTimeout(float seconds);
  bool IsTimeout() const;

  std::shared_ptr<CustomCoroutine> OnFinished(FinishCallback callback);
  std::shared_ptr<CustomCoroutine> Finally(std::function<void()> callback);
  template <typename TException>
  std::shared_ptr<CustomCoroutine> TryCatch(std::function<void(const TException&)> callback);
  template <typename TException>
  std::shared_ptr<CustomCoroutine> TryCatch(
      std::function<void(const TException&, const CoroutineStack&)> callback);

  // Wiring, set up by Coroutines before Start.
  UnhandledExceptionEvent& UnhandledException() { return unhandledException_; }
  const std::vector<std::shared_ptr<ICoroutineAdapter>>& CoroutineAdapters() const {
    return coroutineAdapters_;
  }
  void SetCoroutineAdapters(std::vector<std::shared_ptr<ICoroutineAdapter>> adapters) {
    coroutineAdapters_ = std::move(adapters);
  }
  Event<>& OnRunStart() { return onRunStart_; }
  Event<>& OnRunEnd() { return onRunEnd_; }
  Event<const std::shared_ptr<CustomCoroutine>&>& ChildStarted() { return childStarted_; }
  const std::shared_ptr<ThreadDispatcherBase>& ThreadDispatcher() const { return internalThreadDispatcher_; }
  void SetThreadDispatcher(std::shared_ptr<ThreadDispatcherBase> dispatcher) {
    internalThreadDispatcher_ = std::move(dispatcher);
  }

  const std::shared_ptr<CustomCoroutine>& Parent() const { return parent_; }
  const std::shared_ptr<CustomCoroutine>& Child() const { return child_; }
  const std::shared_ptr<platform::Enumerator>& WrappedEnum() const { return wrappedEnum_; }
  bool Executed() const { return executed_.load(std::memory_order_acquire); }
  bool Started() const { return started_; }
  const std::exception_ptr& ExceptionThrown() const { return exceptionThrown_; }
  bool Handled() const { return handled_; }
  // Built when the coroutine finishes.
  const std::optional<CoroutineStack>& Stack() const { return stack_; }
  std::string ToString() const;

 private:
  void Post(Action action);
  void StartTimeoutTimer();
  void RunNext();
  bool Advance(std::exception_ptr& error);
  void ConvertWithAdapters();
  bool HandleCurrent();
  bool RunChild(const std::shared_ptr<CustomCoroutine>& child);
  std::shared_ptr<ICoroutineWait> WaitForTask(const platform::Task<void>& task);
  bool AwaitWait(const std::shared_ptr<ICoroutineWait>& wait);
  void Stop(std::exception_ptr error, bool byParent = false);
  void Finish(const std::exception_ptr& error, bool byParent);
  CoroutineStack BuildStack() const;
  void Propagate(bool byParent);
  void RaiseUnhandled();
  void Unregister();

  std::shared_ptr<platform::Enumerator> wrappedEnum_;
  std::shared_ptr<ThreadDispatcherBase> internalThreadDispatcher_;
  std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters_;
  UnhandledExceptionEvent unhandledException_;
  Event<const std::exception_ptr&> finishCallback_;
  Event<> onRunStart_;
  Event<> onRunEnd_;
  Event<const std::shared_ptr<CustomCoroutine>&> childStarted_;
  std::shared_ptr<CustomCoroutine> parent_;
  std::shared_ptr<CustomCoroutine> child_;
  std::any current_;
  std::shared_ptr<ICoroutineWait> currentWait_;
  std::atomic<bool> executed_{false};
  bool started_ = false;
  bool handled_ = false;
  bool willRunParent_ = false;
  std::exception_ptr exceptionThrown_;
  float startTime_ = 0.0f;
  float timeout_ = 0.0f;
  std::shared_ptr<ITimer> timeoutTimer_;
  std::optional<CoroutineStack> stack_;
};

template <typename TException>
std::shared_ptr<CustomCoroutine> CustomCoroutine::TryCatch(std::function<void(const TException&)> callback) {
  return TryCatch<TException>(std::function<void(const TException&, const CoroutineStack&)>(
      [callback](const TException& error, const CoroutineStack&) {
        if (callback) callback(error);
      }));
}

template <typename TException>
std::shared_ptr<CustomCoroutine> CustomCoroutine::TryCatch(
    std::function<void(const TException&, const CoroutineStack&)> callback) {
  const std::weak_ptr<CustomCoroutine> weak = weak_from_this();
  return OnFinished([weak, callback](const std::exception_ptr& error) {
    const std::shared_ptr<CustomCoroutine> self = weak.lock();
    if (!self || !error || self->handled_) return;
    try {
      std::rethrow_exception(error);
    } catch (const TException& matched) {
      if (callback) callback(matched, self->stack_.value_or(CoroutineStack({}, 0)));
      self->handled_ = true;
    } catch (...) {
      // Another kind: left for the next catch, the parent or the unhandled report.
    }
  });
}

}  // namespace kavrik::core::threading

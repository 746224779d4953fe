// What a custom coroutine may wait on, besides a child routine or a task.
//
// ICoroutineWait: IsDone; Cancel; NotifyWhenDone(callback, dispatcher), after which the wait calls
// `callback` once when it is done. An ICoroutineWaitWithCRObject is handed the coroutine instead
// and resumes it itself. Waits are engine custom yield instructions as well (KeepWaiting is
// !IsDone), so a routine yields them directly: `co_yield Wait(2.0f);` or a shared_ptr to one.
//
// - Wait(seconds): NotifyWhenDone starts a timer of that many seconds on the given dispatcher; its
//   expiry marks the wait done and calls back. Cancel stops the timer. Copies share one state.
// - WaitForNotify: done once Notify() is called; NotifyWhenDone adds a callback (the dispatcher is
//   not used); Notify calls every callback added before it.
//
// ICoroutineAdapter converts objects a routine yields that the runner does not know (the engine's
// own waitables) into waits; nullptr for anything else.
//
// Waits are used on their coroutine's dispatcher thread; a Wait's expiry may arrive on a timer
// thread (ImmediateThreadDispatcher), so its done flag is atomic.
#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <vector>

#include "core/threading/thread_dispatcher_base.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::core::threading {

class CustomCoroutine;

class ICoroutineWait : public platform::CustomYieldInstruction {
 public:
  virtual bool IsDone() const = 0;
  virtual void Cancel() = 0;
  virtual void NotifyWhenDone(Action callback,
                              const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher) = 0;

  bool KeepWaiting() override { return !IsDone(); }
};

class ICoroutineWaitWithCRObject : public ICoroutineWait {
 public:
  virtual void SetCoroutineObject(const std::shared_ptr<CustomCoroutine>& customCR) = 0;
};

class Wait final : public ICoroutineWait {
 public:
  explicit Wait(float timeInSeconds);

  bool IsDone() const override { return state_->done.load(std::memory_order_acquire); }
  void Cancel() override;
  void NotifyWhenDone(Action callback,
                      const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher) override;

  float TimeInSeconds() const { return timeInSeconds_; }

 private:
  struct State {
    std::shared_ptr<ITimer> timer;
    std::atomic<bool> done{false};
  };

  float timeInSeconds_;
  std::shared_ptr<State> state_;
};

class WaitForNotify final : public ICoroutineWait {
 public:
  bool IsDone() const override { return notified_; }
  void Cancel() override {}
  void NotifyWhenDone(Action callback,
                      const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher) override;
  void Notify();

 private:
  std::vector<Action> callback_;
  bool notified_ = false;
};

class ICoroutineAdapter {
 public:
  virtual ~ICoroutineAdapter() = default;
  virtual std::shared_ptr<ICoroutineWait> Convert(const std::any& yielded) = 0;
  virtual void Dispose() {}
};

}  // namespace kavrik::core::threading

// The engine side of the custom coroutine runner.
//
// - EngineCoroutineAdapter converts the engine's own waitables that a custom routine yields
//   (WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame and custom yield instructions that
//   are not coroutine waits) into YieldInstructionWrapper waits, run by a YieldRunner on the hidden
//   scene object "Engine Coroutine Runner" (made on first use, again after it was destroyed).
//   Disposing the adapter kills the runner: its object is destroyed in the next frame.
// - YieldInstructionWrapper runs an engine routine that logs "Waiting for Engine instruction: {0}"
//   at Trace, yields the instruction once and then marks the wait done and calls back, on the main
//   thread. CoroutineStarted and CoroutineEnded are raised around it with the engine routine.
// - EngineCoroutines::ToEngine gives an engine routine that begins a custom coroutine (unless it
//   has started) and waits frame by frame until it has finished, so engine code can wait for it.
//
// Main thread only.
#pragma once

#include <any>
#include <memory>

#include "core/threading/coroutine_wait.h"
#include "core/threading/coroutines.h"
#include "core/util/event.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace kavrik::core::threading {

class YieldRunner final : public platform::Component {
 public:
  YieldRunner();

  // The engine routine of a wrapper: trace, yield `instruction` once, then `done`.
  static platform::Enumerator RunYieldInstruction(std::any instruction, std::function<void()> done);
  // Destroys the runner's scene object in the next frame (by the named call "SafeKill").
  void Kill();
};

class YieldInstructionWrapper final : public ICoroutineWait {
 public:
  static Event<const platform::RoutineHandle&>& CoroutineStarted();
  static Event<const platform::RoutineHandle&>& CoroutineEnded();

  YieldInstructionWrapper(std::any instruction, YieldRunner& runner);

  bool IsDone() const override { return state_->done; }
  void Cancel() override;
  // The callback arrives on the main thread; the dispatcher is not used.
  void NotifyWhenDone(Action callback,
                      const std::shared_ptr<ThreadDispatcherBase>& threadDispatcher) override;
  void FinishNow();

 private:
  struct State {
    bool done = false;
    Action callback;
    platform::RoutineHandle routine;
    void Complete();
  };

  platform::ObjectRef<YieldRunner> runner_;
  std::shared_ptr<State> state_;
};

class EngineCoroutineAdapter final : public ICoroutineAdapter {
 public:
  static constexpr const char* kSceneObjectName = "Engine Coroutine Runner";

  std::shared_ptr<ICoroutineWait> Convert(const std::any& yielded) override;
  void Dispose() override;

 private:
  YieldRunner& Runner();

  platform::ObjectRef<YieldRunner> runner_;
};

class EngineCoroutines {
 public:
  static std::shared_ptr<ICoroutineAdapter> CreateAdapter() {
    return std::make_shared<EngineCoroutineAdapter>();
  }
  // `coroutines` must outlive the first step of the returned routine (which begins the coroutine).
  static platform::Enumerator ToEngine(Coroutines& coroutines, std::shared_ptr<CustomCoroutine> rawCoroutine);
  static platform::Enumerator ToEngine(Coroutines& coroutines, platform::Enumerator rawCoroutine);
};

}  // namespace kavrik::core::threading

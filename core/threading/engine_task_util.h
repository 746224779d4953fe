// EngineTaskUtil: the bridge between tasks and the engine's per-frame routines.
//
// - RunEngineCoroutine starts `routine` on the engine task runner and gives a task that completes
//   when the routine ends, faults with what it throws, or is cancelled when `cancellationToken`
//   fires (the routine then stops at its next step). The wrapper yields what the routine yields,
//   so the engine honours its waits and nested routines.
// - ToEngineCoroutine starts a routine that ends once `task` has completed or `timeout` (on the
//   TimeUtil clock) has passed, so engine code can wait for a task; it gives the routine's handle.
// - At most MaxEngineCoroutines routines are registered at once; beyond that the call reports
//   "Too many Engine coroutines are created {0}" and RunEngineCoroutine's task faults with
//   "Too many Engine coroutines are created." (ToEngineCoroutine gives an empty handle).
// - PumpEngineCoroutines advances every registered routine one step without the engine's runner.
// - Cleanup destroys the runner's scene object and forgets every registered routine.
//
// EngineTaskRunnerComponent is the runner: one hidden scene object "Engine Task Runner", made on
// first use (again after it was destroyed). EngineTaskRunnerProvider forwards to it.
//
// Main thread, except that the registered set is guarded by a lock (a cancellation may arrive on
// any thread).
#pragma once

#include <cstddef>
#include <optional>

#include "core/text/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/routine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace kavrik::core::threading {

class IEngineTaskRunner {
 public:
  virtual ~IEngineTaskRunner() = default;
  virtual platform::RoutineHandle RunCoroutine(platform::Enumerator routine) = 0;
};

class EngineTaskRunnerComponent final : public platform::Component, public IEngineTaskRunner {
 public:
  static constexpr const char* kSceneObjectName = "Engine Task Runner";

  static EngineTaskRunnerComponent& GetOrCreateInstance();
  static void Cleanup();

  platform::RoutineHandle RunCoroutine(platform::Enumerator routine) override {
    return StartCoroutine(std::move(routine));
  }
};

class EngineTaskRunnerProvider {
 public:
  static IEngineTaskRunner& GetOrCreateInstance() { return EngineTaskRunnerComponent::GetOrCreateInstance(); }
  static void Cleanup() { EngineTaskRunnerComponent::Cleanup(); }
};

class EngineTaskUtil {
 public:
  static constexpr std::size_t MaxEngineCoroutines = 256;

  static platform::Task<void> RunEngineCoroutine(
      platform::Enumerator routine,
      const platform::CancellationToken& cancellationToken = platform::CancellationToken::None);
  static platform::RoutineHandle ToEngineCoroutine(platform::Task<void> task,
                                                   std::optional<TimeSpan> timeout = std::nullopt);
  static void PumpEngineCoroutines();
  static IEngineTaskRunner& Runner() { return EngineTaskRunnerProvider::GetOrCreateInstance(); }
  static void Cleanup();
};

}  // namespace kavrik::core::threading

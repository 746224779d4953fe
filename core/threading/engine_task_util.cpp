#include "core/threading/engine_task_util.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/result/preconditions.h"
#include "core/threading/hidden_scene_object.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::core::threading {

namespace {

// A registered routine: stepped by the engine through its driver, or by PumpEngineCoroutines.
class RegisteredRoutine {
 public:
  virtual ~RegisteredRoutine() = default;
  // False once the routine has ended.
  virtual bool MoveNext() = 0;
  const std::any& Current() const { return current_; }

 protected:
  std::any current_;
};

struct Registry {
  std::mutex engineCoroutinesLock;
  std::vector<std::shared_ptr<RegisteredRoutine>> engineCoroutines;
};

Registry& Routines() {
  static Registry registry;
  return registry;
}

bool AddEngineCoroutine(const std::shared_ptr<RegisteredRoutine>& routine) {
  std::size_t count = 0;
  {
    std::lock_guard lock(Routines().engineCoroutinesLock);
    count = Routines().engineCoroutines.size();
    if (count < EngineTaskUtil::MaxEngineCoroutines) {
      Routines().engineCoroutines.push_back(routine);
      return true;
    }
  }
  Preconditions::False(true, "Too many Engine coroutines are created {0}", count);
  return false;
}

void RemoveEngineCoroutine(const RegisteredRoutine* routine) {
  std::vector<std::shared_ptr<RegisteredRoutine>> removed;
  std::lock_guard lock(Routines().engineCoroutinesLock);
  auto& all = Routines().engineCoroutines;
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.get() == routine; });
  if (it == all.end()) return;
  removed.push_back(std::move(*it));
  all.erase(it);
}

// What the engine runs: steps the registered routine and yields what it yields.
platform::Enumerator Drive(std::shared_ptr<RegisteredRoutine> routine) {
  while (routine->MoveNext()) co_yield routine->Current();
}

// Wraps the routine of RunEngineCoroutine and completes its task.
class TaskRoutine final : public RegisteredRoutine {
 public:
  TaskRoutine(platform::Enumerator routine, platform::CancellationToken token)
      : routine_(std::move(routine)), token_(std::move(token)) {}

  platform::Task<void> Task() const { return source_.Task(); }
  void Watch(const std::shared_ptr<TaskRoutine>& self) {
    const std::weak_ptr<TaskRoutine> weak = self;
    registration_ = token_.Register([weak] {
      if (const auto routine = weak.lock()) routine->End(nullptr, true);
    });
  }

  bool MoveNext() override {
    if (ended_ || token_.IsCancellationRequested()) return false;
    bool more = false;
    try {
      more = routine_.MoveNext();
    } catch (...) {
      End(std::current_exception(), false);
      return false;
    }
    if (!more) {
      End(nullptr, false);
      return false;
    }
    current_ = routine_.Current();
    return true;
  }

  // Unregisters and completes the task once; later outcomes are ignored.
  void End(const std::exception_ptr& error, bool canceled) {
    if (ended_.exchange(true)) return;
    RemoveEngineCoroutine(this);
    if (canceled) {
      source_.TrySetCanceled();
    } else if (error) {
      source_.TrySetException(error);
    } else {
      source_.TrySetResult();
    }
    if (!canceled) registration_.Dispose();
  }

 private:
  platform::Enumerator routine_;
  platform::CancellationToken token_;
  platform::CancellationTokenRegistration registration_;
  platform::TaskCompletionSource<void> source_;
  std::atomic<bool> ended_{false};
};

// Waits, frame by frame, for a task or a time-out.
class TaskWaitRoutine final : public RegisteredRoutine {
 public:
  TaskWaitRoutine(platform::Task<void> task, std::optional<TimeSpan> timeout)
      : task_(std::move(task)), timeout_(timeout), start_(TimeUtil::CurrentDateTime()) {}

  bool MoveNext() override {
    if (ended_) return false;
    const bool timedOut = timeout_ && TimeUtil::CurrentDateTime() - start_ >= *timeout_;
    if (!timedOut && !task_.IsCompleted()) return true;  // an empty current: wait one frame
    ended_ = true;
    RemoveEngineCoroutine(this);
    return false;
  }

 private:
  platform::Task<void> task_;
  std::optional<TimeSpan> timeout_;
  DateTime start_;
  bool ended_ = false;
};

platform::ObjectRef<EngineTaskRunnerComponent>& RunnerInstance() {
  static platform::ObjectRef<EngineTaskRunnerComponent> instance;
  return instance;
}

}  // namespace

EngineTaskRunnerComponent& EngineTaskRunnerComponent::GetOrCreateInstance() {
  platform::ObjectRef<EngineTaskRunnerComponent>& instance = RunnerInstance();
  if (EngineTaskRunnerComponent* live = instance.Get()) return *live;
  platform::SceneObject& object = CreateHiddenSceneObject(kSceneObjectName);
  EngineTaskRunnerComponent* component = object.AddComponent<EngineTaskRunnerComponent>();
  instance = platform::ObjectRef<EngineTaskRunnerComponent>(component);
  return *component;
}

void EngineTaskRunnerComponent::Cleanup() {
  platform::ObjectRef<EngineTaskRunnerComponent>& instance = RunnerInstance();
  if (EngineTaskRunnerComponent* live = instance.Get())
    platform::Engine::Instance().DestroyImmediate(live->GetSceneObject());
  instance = platform::ObjectRef<EngineTaskRunnerComponent>();
}

platform::Task<void> EngineTaskUtil::RunEngineCoroutine(
    platform::Enumerator routine, const platform::CancellationToken& cancellationToken) {
  auto wrapper = std::make_shared<TaskRoutine>(std::move(routine), cancellationToken);
  if (!AddEngineCoroutine(wrapper)) {
    return platform::Task<void>::FromException(
        std::make_exception_ptr(Exception("Too many Engine coroutines are created.")));
  }
  wrapper->Watch(wrapper);
  platform::Task<void> task = wrapper->Task();
  if (!task.IsCompleted()) Runner().RunCoroutine(Drive(wrapper));
  return task;
}

platform::RoutineHandle EngineTaskUtil::ToEngineCoroutine(platform::Task<void> task,
                                                          std::optional<TimeSpan> timeout) {
  auto routine = std::make_shared<TaskWaitRoutine>(std::move(task), timeout);
  if (!AddEngineCoroutine(routine)) return platform::RoutineHandle();
  return Runner().RunCoroutine(Drive(routine));
}

void EngineTaskUtil::PumpEngineCoroutines() {
  std::vector<std::shared_ptr<RegisteredRoutine>> snapshot;
  {
    std::lock_guard lock(Routines().engineCoroutinesLock);
    snapshot = Routines().engineCoroutines;
  }
  for (const auto& routine : snapshot) routine->MoveNext();
}

void EngineTaskUtil::Cleanup() {
  EngineTaskRunnerComponent::Cleanup();
  std::vector<std::shared_ptr<RegisteredRoutine>> dropped;
  std::lock_guard lock(Routines().engineCoroutinesLock);
  dropped.swap(Routines().engineCoroutines);
}

}  // namespace kavrik::core::threading

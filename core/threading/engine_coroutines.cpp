#include "core/threading/engine_coroutines.h"

#include <utility>

#include "core/logging/log.h"
#include "core/threading/hidden_scene_object.h"
#include "core/util/type_name.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::core::threading {

namespace {

bool IsEngineWaitable(const std::any& value) {
  if (const auto* custom = std::any_cast<std::shared_ptr<platform::CustomYieldInstruction>>(&value)) {
    return *custom != nullptr && std::dynamic_pointer_cast<ICoroutineWait>(*custom) == nullptr;
  }
  const std::type_info& type = value.type();
  return type == typeid(platform::WaitForSeconds) || type == typeid(platform::WaitForSecondsRealtime) ||
         type == typeid(platform::WaitForEndOfFrame);
}

}  // namespace

YieldRunner::YieldRunner() {
  RegisterMethod("SafeKill",
                 std::function<void()>([this] { platform::Engine::Instance().Destroy(GetSceneObject()); }));
}

platform::Enumerator YieldRunner::RunYieldInstruction(std::any instruction, std::function<void()> done) {
  Log<YieldRunner>::Trace("Waiting for Engine instruction: {0}", DemangledName(instruction.type()));
  co_yield instruction;
  done();
}

void YieldRunner::Kill() { Invoke("SafeKill", 0.0); }

Event<const platform::RoutineHandle&>& YieldInstructionWrapper::CoroutineStarted() {
  static Event<const platform::RoutineHandle&> started;
  return started;
}

Event<const platform::RoutineHandle&>& YieldInstructionWrapper::CoroutineEnded() {
  static Event<const platform::RoutineHandle&> ended;
  return ended;
}

void YieldInstructionWrapper::State::Complete() {
  if (done) return;
  done = true;
  CoroutineEnded().Raise(routine);
  if (const Action call = std::move(callback)) call();
}

YieldInstructionWrapper::YieldInstructionWrapper(std::any instruction, YieldRunner& runner)
    : runner_(runner), state_(std::make_shared<State>()) {
  const std::weak_ptr<State> weak = state_;
  state_->routine = runner.StartCoroutine(YieldRunner::RunYieldInstruction(std::move(instruction), [weak] {
    if (const auto state = weak.lock()) state->Complete();
  }));
  CoroutineStarted().Raise(state_->routine);
}

void YieldInstructionWrapper::Cancel() {
  if (YieldRunner* runner = runner_.Get()) runner->StopCoroutine(state_->routine);
}

void YieldInstructionWrapper::NotifyWhenDone(Action callback, const std::shared_ptr<ThreadDispatcherBase>&) {
  state_->callback = std::move(callback);
}

void YieldInstructionWrapper::FinishNow() {
  Cancel();
  state_->Complete();
}

YieldRunner& EngineCoroutineAdapter::Runner() {
  if (YieldRunner* live = runner_.Get()) return *live;
  YieldRunner* runner = CreateHiddenSceneObject(kSceneObjectName).AddComponent<YieldRunner>();
  runner_ = platform::ObjectRef<YieldRunner>(runner);
  return *runner;
}

std::shared_ptr<ICoroutineWait> EngineCoroutineAdapter::Convert(const std::any& yielded) {
  if (!IsEngineWaitable(yielded)) return nullptr;
  return std::make_shared<YieldInstructionWrapper>(yielded, Runner());
}

void EngineCoroutineAdapter::Dispose() {
  if (YieldRunner* runner = runner_.Get()) runner->Kill();
}

platform::Enumerator EngineCoroutines::ToEngine(Coroutines& coroutines,
                                                std::shared_ptr<CustomCoroutine> rawCoroutine) {
  if (!rawCoroutine) co_return;
  if (!rawCoroutine->Started()) coroutines.Begin(rawCoroutine);
  while (!rawCoroutine->Executed()) co_yield nullptr;
}

platform::Enumerator EngineCoroutines::ToEngine(Coroutines& coroutines, platform::Enumerator rawCoroutine) {
  return ToEngine(coroutines, CustomCoroutine::Wrap(std::move(rawCoroutine)));
}

}  // namespace kavrik::core::threading

#include "core/threading/engine_thread_dispatcher.h"

#include <chrono>
#include <utility>

#include "core/logging/log.h"
#include "core/threading/engine_timer.h"
#include "core/threading/hidden_scene_object.h"
#include "platform/engine/engine.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::core::threading {

namespace {

logging::LoggerBase& DispatcherLog() { return Log<EngineThreadDispatcher>::Instance(); }

}  // namespace

void EngineThreadMailbox::Invoke(Action action) {
  if (IsDestroyed()) return;
  if (IsEngineThread()) {
    RunAction(action, DispatcherLog());
    return;
  }
  std::lock_guard lock(lockObj_);
  // Looked at again under the lock: a post that meets the script's destruction is dropped with
  // the rest of the queue, not left in it.
  if (!IsDestroyed()) writeQueue_.push_back(std::move(action));
}

void EngineThreadMailbox::RunQueued() {
  {
    std::lock_guard lock(lockObj_);
    if (!writeQueue_.empty()) writeQueue_.swap(readQueue_);
  }
  // Both queues keep their capacity across frames; only the swap is done under the lock.
  for (std::size_t i = 0; i < readQueue_.size() && !IsDestroyed(); ++i) {
    const Action action = std::move(readQueue_[i]);
    RunAction(action, DispatcherLog());
  }
  readQueue_.clear();
}

void EngineThreadMailbox::MarkDestroyed() {
  destroyed_.store(true, std::memory_order_release);
  std::vector<Action> dropped;
  std::lock_guard lock(lockObj_);
  dropped.swap(writeQueue_);
}

std::shared_ptr<ITimer> EngineThreadDispatcherScript::StartTimer(TimeSpan delay, Action action) {
  return std::make_shared<EngineTimer>(mailbox_, platform::ObjectRef<EngineThreadDispatcherScript>(this),
                                       delay, std::move(action));
}

platform::Enumerator EngineThreadDispatcherScript::TimerCoroutine(TimeSpan delay, Action action) {
  const float seconds = std::chrono::duration<float>(delay).count();
  co_yield platform::WaitForSeconds{seconds};
  RunAction(action, DispatcherLog());
}

void EngineThreadDispatcherScript::SetIsEngineThread(bool isEngineThread) {
  mailbox_->SetEngineThread(isEngineThread ? std::this_thread::get_id() : std::thread::id());
}

void EngineThreadDispatcherScript::Update() {
  mailbox_->RunQueued();
  if (!mailbox_->IsDestroyed() && heartBeat_) heartBeat_->Pump();
}

EngineThreadDispatcher::EngineThreadDispatcher() : heartBeat_(std::make_shared<ManualHeartBeat>()) {
  platform::SceneObject& object = CreateHiddenSceneObject(kSceneObjectName);
  auto* script = object.AddComponent<EngineThreadDispatcherScript>();
  script->SetHeartBeat(heartBeat_);
  script->SetEngineThread(std::this_thread::get_id());
  mailbox_ = script->Mailbox();
  script_ = platform::ObjectRef<EngineThreadDispatcherScript>(script);
  sceneObject_ = platform::ObjectRef<platform::SceneObject>(object);
}

EngineThreadDispatcher::~EngineThreadDispatcher() { Dispose(true); }

void EngineThreadDispatcher::Post(Action action) { mailbox_->Invoke(std::move(action)); }

std::shared_ptr<ITimer> EngineThreadDispatcher::StartTimer(TimeSpan delay, Action action) {
  if (!CheckNotDisposed()) return nullptr;
  return std::make_shared<EngineTimer>(mailbox_, script_, delay, std::move(action));
}

std::shared_ptr<IHeartBeat> EngineThreadDispatcher::GenerateHeartBeat() {
  if (!CheckNotDisposed()) return nullptr;
  return heartBeat_;
}

void EngineThreadDispatcher::Dispose(bool disposing) {
  if (!BeginDispose()) return;
  SetDisposed();
  if (!disposing) return;
  // Scene objects are main-thread only: from another thread the teardown waits for the next frame.
  mailbox_->Invoke([script = script_, object = sceneObject_] {
    if (EngineThreadDispatcherScript* live = script.Get()) live->StopAllCoroutines();
    if (platform::SceneObject* live = object.Get()) platform::Engine::Instance().DestroyImmediate(*live);
  });
}

}  // namespace kavrik::core::threading

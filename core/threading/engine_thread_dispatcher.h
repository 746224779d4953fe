// EngineThreadDispatcher: posts work to the engine's main thread. The dispatcher registered in the
// running game, so posted work, timer expiries and heartbeat ticks of the whole kit arrive there.
//
// - Invoke from the main thread runs the action at once; from any other thread it is queued and
//   runs in the next frame's Update of the dispatcher's script, before that frame's heartbeat.
// - StartTimer gives an EngineTimer: a frame-time wait on the main thread.
// - GenerateHeartBeat gives the one ManualHeartBeat, the same on every call, pumped once per frame.
// - Dispose stops the script's routines (pending EngineTimer waits too) and destroys its scene
//   object, at once on the main thread, or in the next frame when called from elsewhere. Actions
//   still queued when the scene object goes are never run.
//
// The script keeps two queues behind one lock: a frame swaps them under the lock and runs the read
// queue outside it, so posting never waits for running actions and an action may post again.
//
// Threads: construct on the main thread (the one that steps frames). Invoke, StartTimer and
// GenerateHeartBeat from any thread. Script() on the main thread only.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/threading/heart_beat.h"
#include "core/threading/thread_dispatcher_base.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::core::threading {

// The script's queues and thread mark, shared with whoever posts from other threads, so that a post
// never reaches a component the engine may already have destroyed.
class EngineThreadMailbox {
 public:
  // At once on the engine thread; otherwise queued. Dropped once the script is destroyed.
  void Invoke(Action action);
  // Main thread: swaps the queues and runs what was posted before the swap.
  void RunQueued();

  bool IsEngineThread() const { return std::this_thread::get_id() == EngineThread(); }
  std::thread::id EngineThread() const { return engineThread_.load(); }
  void SetEngineThread(std::thread::id thread) { engineThread_.store(thread); }
  bool IsDestroyed() const { return destroyed_.load(std::memory_order_acquire); }
  void MarkDestroyed();

 private:
  std::mutex lockObj_;
  std::vector<Action> writeQueue_;
  std::vector<Action> readQueue_;
  std::atomic<bool> destroyed_{false};
  std::atomic<std::thread::id> engineThread_;
};

class EngineThreadDispatcherScript final : public platform::Component {
 public:
  void Invoke(Action action) { mailbox_->Invoke(std::move(action)); }
  std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action);
  // Waits `delay` (in single-precision seconds) of frame time, then runs `action` once.
  static platform::Enumerator TimerCoroutine(TimeSpan delay, Action action);

  bool IsDestroyed() const { return mailbox_->IsDestroyed(); }
  bool IsEngineThread() const { return mailbox_->IsEngineThread(); }
  // True marks the calling thread as the engine thread; false clears the mark.
  void SetIsEngineThread(bool isEngineThread);
  std::thread::id EngineThread() const { return mailbox_->EngineThread(); }
  void SetEngineThread(std::thread::id thread) { mailbox_->SetEngineThread(thread); }
  const std::shared_ptr<ManualHeartBeat>& HeartBeat() const { return heartBeat_; }
  void SetHeartBeat(std::shared_ptr<ManualHeartBeat> heartBeat) { heartBeat_ = std::move(heartBeat); }
  const std::shared_ptr<EngineThreadMailbox>& Mailbox() const { return mailbox_; }

 protected:
  void Update() override;
  void OnDestroy() override { mailbox_->MarkDestroyed(); }

 private:
  std::shared_ptr<EngineThreadMailbox> mailbox_ = std::make_shared<EngineThreadMailbox>();
  std::shared_ptr<ManualHeartBeat> heartBeat_;
};

class EngineThreadDispatcher : public ThreadDispatcherBase {
 public:
  static constexpr const char* kSceneObjectName = "Engine Thread Dispatcher";

  EngineThreadDispatcher();
  ~EngineThreadDispatcher() override;

  using ThreadDispatcherBase::Dispose;
  std::shared_ptr<ITimer> StartTimer(TimeSpan delay, Action action) override;
  std::shared_ptr<IHeartBeat> GenerateHeartBeat() override;

  // Main thread; nullptr once the scene object has been destroyed.
  EngineThreadDispatcherScript* Script() const { return script_.Get(); }

 protected:
  void Dispose(bool disposing) override;
  void Post(Action action) override;

 private:
  std::shared_ptr<ManualHeartBeat> heartBeat_;
  std::shared_ptr<EngineThreadMailbox> mailbox_;
  platform::ObjectRef<EngineThreadDispatcherScript> script_;
  platform::ObjectRef<platform::SceneObject> sceneObject_;
};

}  // namespace kavrik::core::threading

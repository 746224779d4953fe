// EngineTimer and EngineHeartBeat: a timer and a heartbeat that run on the engine's main thread,
// built on an EngineThreadDispatcherScript's per-frame routines.
//
// EngineTimer waits its delay of frame time (single-precision seconds), then runs its action once
// on the main thread. Cancel stops the wait; RestartWithTime starts a new wait (same action) from
// the frame in which the restart is handled. Every operation is a step posted through the script's
// mailbox, so it runs at once on the main thread and in the next frame from any other thread. Once
// the script is destroyed the timer does nothing. Releasing the timer does not stop the wait.
//
// EngineHeartBeat raises HeartBeat every frame on the main thread, the first beat in the frame its
// routine starts; a handler's error is logged ("Encountered exception in event handler:
// HeartBeat.") and the beat goes on next frame. Dispose stops it.
//
// Any thread; handlers may be added and removed from any thread.
#pragma once

#include <atomic>
#include <memory>

#include "core/threading/engine_thread_dispatcher.h"

namespace kavrik::core::threading {

class EngineTimer final : public ITimer {
 public:
  EngineTimer(std::shared_ptr<EngineThreadMailbox> mailbox,
              platform::ObjectRef<EngineThreadDispatcherScript> script, TimeSpan delay, Action action);

  void Cancel() override;
  void RestartWithTime(TimeSpan newTime) override;
  void RestartWithTime(float newTimeSeconds);

 private:
  struct State;

  std::shared_ptr<EngineThreadMailbox> mailbox_;
  std::shared_ptr<State> state_;
};

class EngineHeartBeat final : public IHeartBeat {
 public:
  explicit EngineHeartBeat(EngineThreadDispatcherScript& script);
  EngineHeartBeat(const EngineHeartBeat&) = delete;
  EngineHeartBeat& operator=(const EngineHeartBeat&) = delete;
  ~EngineHeartBeat() override;

  Event<>& HeartBeat() override;
  void Dispose() override { Dispose(true); }

 private:
  struct State;

  void Dispose(bool disposing);

  std::shared_ptr<EngineThreadMailbox> mailbox_;
  std::shared_ptr<State> state_;
  std::atomic<bool> disposed_{false};
};

}  // namespace kavrik::core::threading

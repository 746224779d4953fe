#include "core/threading/engine_timer.h"

#include <chrono>
#include <utility>

#include "core/logging/log.h"
#include "platform/engine/routine.h"

namespace kavrik::core::threading {

// Touched only by steps that run on the main thread.
struct EngineTimer::State {
  platform::ObjectRef<EngineThreadDispatcherScript> script;
  Action action;
  platform::RoutineHandle routine;

  void Start(TimeSpan delay) {
    if (EngineThreadDispatcherScript* live = script.Get())
      routine = live->StartCoroutine(EngineThreadDispatcherScript::TimerCoroutine(delay, action));
  }
  void Stop() {
    if (EngineThreadDispatcherScript* live = script.Get()) live->StopCoroutine(routine);
    routine = platform::RoutineHandle();
  }
};

EngineTimer::EngineTimer(std::shared_ptr<EngineThreadMailbox> mailbox,
                         platform::ObjectRef<EngineThreadDispatcherScript> script, TimeSpan delay,
                         Action action)
    : mailbox_(std::move(mailbox)),
      state_(std::make_shared<State>(State{std::move(script), std::move(action), {}})) {
  mailbox_->Invoke([state = state_, delay] { state->Start(delay); });
}

void EngineTimer::Cancel() {
  if (mailbox_->IsDestroyed()) return;
  mailbox_->Invoke([state = state_] { state->Stop(); });
}

void EngineTimer::RestartWithTime(TimeSpan newTime) {
  if (mailbox_->IsDestroyed()) return;
  mailbox_->Invoke([state = state_, newTime] {
    state->Stop();
    state->Start(newTime);
  });
}

void EngineTimer::RestartWithTime(float newTimeSeconds) {
  RestartWithTime(std::chrono::duration_cast<TimeSpan>(std::chrono::duration<float>(newTimeSeconds)));
}

struct EngineHeartBeat::State {
  platform::ObjectRef<EngineThreadDispatcherScript> script;
  Event<> heartBeat;
  platform::RoutineHandle routine;

  static platform::Enumerator Beat(std::shared_ptr<State> state) {
    for (;;) {
      RaiseHeartBeat(state->heartBeat, Log<EngineHeartBeat>::Instance());
      co_yield nullptr;
    }
  }
};

EngineHeartBeat::EngineHeartBeat(EngineThreadDispatcherScript& script)
    : mailbox_(script.Mailbox()), state_(std::make_shared<State>()) {
  state_->script = platform::ObjectRef<EngineThreadDispatcherScript>(script);
  mailbox_->Invoke([state = state_] {
    if (EngineThreadDispatcherScript* live = state->script.Get())
      state->routine = live->StartCoroutine(State::Beat(state));
  });
}

EngineHeartBeat::~EngineHeartBeat() { Dispose(true); }

Event<>& EngineHeartBeat::HeartBeat() { return state_->heartBeat; }

void EngineHeartBeat::Dispose(bool disposing) {
  if (disposed_.exchange(true)) return;
  if (!disposing || mailbox_->IsDestroyed()) return;
  mailbox_->Invoke([state = state_] {
    if (EngineThreadDispatcherScript* live = state->script.Get()) live->StopCoroutine(state->routine);
    state->routine = platform::RoutineHandle();
  });
}

}  // namespace kavrik::core::threading

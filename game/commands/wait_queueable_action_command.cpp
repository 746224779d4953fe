#include "game/commands/wait_queueable_action_command.h"

#include "platform/tween/tweens.h"

namespace kavrik::game::commands {

WaitQueueableActionCommand::~WaitQueueableActionCommand() { KillDelay(); }

void WaitQueueableActionCommand::Execute() {
  if (_started) return;
  if (_terminated || _forcedToFinish) {
    OnCommandCompleted();
    return;
  }
  _started = true;
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  _sequence = platform::Tweens::NewSequence();
  _sequence->SetDelay(_delay).OnComplete([weak] {
    if (auto self = weak.lock()) static_cast<WaitQueueableActionCommand&>(*self).OnCommandCompleted();
  });
}

void WaitQueueableActionCommand::ForceToFinish() {
  if (_forcedToFinish) return;
  _forcedToFinish = true;
  if (!IsCompleted()) {
    KillDelay();
    OnCommandCompleted();
  }
}

void WaitQueueableActionCommand::Terminate() {
  _terminated = true;
  if (_started && !IsCompleted()) {
    KillDelay();
    OnCommandCompleted();
  }
  QueueableCommand::Terminate();
}

void WaitQueueableActionCommand::OnCommandCompleted() {
  _sequence.reset();
  QueueableCommand::OnCommandCompleted();
}

void WaitQueueableActionCommand::KillDelay() {
  if (_sequence == nullptr) return;
  auto sequence = std::move(_sequence);
  sequence->Kill(false);
}

}  // namespace kavrik::game::commands

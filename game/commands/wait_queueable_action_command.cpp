/*
 * Completes after a delay, using a tween sequence that holds nothing but that delay. Its end, a
 * forced finish and a termination while running all meet in OnCommandCompleted, which drops the
 * sequence.
 */
#include "game/commands/wait_queueable_action_command.h"

#include "platform/tween/tweens.h"

namespace kavrik::game::commands {

WaitQueueableActionCommand::~WaitQueueableActionCommand() { KillDelay(); }

void WaitQueueableActionCommand::Execute() {
  if (started_) return;
  // A command ended before its start must not create a sequence; if forcing has already completed
  // it, this call changes nothing.
  if (terminated_ || forcedToFinish_) {
    OnCommandCompleted();
    return;
  }
  started_ = true;
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  sequence_ = platform::Tweens::NewSequence();
  sequence_->SetDelay(delay_).OnComplete([weak] {
    if (auto self = weak.lock()) static_cast<WaitQueueableActionCommand&>(*self).OnCommandCompleted();
  });
}

void WaitQueueableActionCommand::ForceToFinish() {
  if (forcedToFinish_) return;
  forcedToFinish_ = true;
  if (!IsCompleted()) {
    KillDelay();
    OnCommandCompleted();
  }
}

void WaitQueueableActionCommand::Terminate() {
  terminated_ = true;
  if (started_ && !IsCompleted()) {
    KillDelay();
    OnCommandCompleted();
  }
  QueueableCommand::Terminate();
}

void WaitQueueableActionCommand::OnCommandCompleted() {
  sequence_.reset();
  QueueableCommand::OnCommandCompleted();
}

void WaitQueueableActionCommand::KillDelay() {
  if (sequence_ == nullptr) return;
  // Moving the sequence out first leaves the member null, so a nested or later call, such as the
  // destructor's, returns early.
  auto sequence = std::move(sequence_);
  sequence->Kill(false);
}

}  // namespace kavrik::game::commands

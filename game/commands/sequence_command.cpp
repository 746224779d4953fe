#include "game/commands/sequence_command.h"

#include "core/util/weak_self.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"

namespace kavrik::game::commands {

void SequenceCommand::Execute() {
  if (started_) return;
  if (terminated_ || forcedToFinish_) {
    OnCommandCompleted();
    return;
  }
  started_ = true;
  sequence_ = platform::Tweens::NewSequence();
  const std::shared_ptr<platform::Sequence> sequence = sequence_;
  if (!Build(*sequence)) {
    OnCommandCompleted();
    return;
  }
  const auto weak = core::WeakSelf(*this);
  sequence->OnComplete([weak, sequence] {
    const auto self = weak.lock();
    if (self != nullptr && self->sequence_ == sequence && !self->IsCompleted()) self->OnSequenceEnded();
  });
}

void SequenceCommand::StopSequence() {
  std::shared_ptr<platform::Sequence> sequence = std::move(sequence_);
  sequence_.reset();
  if (sequence != nullptr) sequence->Kill(false);
}

void SequenceCommand::ForceToFinish() {
  if (forcedToFinish_) return;
  const auto self = Pin();
  if (!IsCompleted()) {
    StopSequence();
    OnCommandCompleted();
  }
  forcedToFinish_ = true;
}

void SequenceCommand::Terminate() {
  terminated_ = true;
  if (started_ && !IsCompleted()) {
    const auto self = Pin();
    StopSequence();
    OnCommandCompleted();
  }
  QueueableCommand::Terminate();
}

void SequenceCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  const auto self = Pin();
  StopSequence();
  CompletionStep();
  QueueableCommand::OnCommandCompleted();
}

}  // namespace kavrik::game::commands

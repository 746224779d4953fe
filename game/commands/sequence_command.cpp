/*
 * Ties a command's life to one tween sequence: Play builds it and listens for its end, and
 * completion from whatever cause stops it before CompletionStep runs.
 */
#include "game/commands/sequence_command.h"

#include "core/util/weak_self.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"

namespace kavrik::game::commands {

void SequenceCommand::Play() {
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

void SequenceCommand::Stop() {
  // The member is emptied before the kill, so an end callback arriving during it no longer matches
  // sequence_ and is ignored.
  std::shared_ptr<platform::Sequence> sequence = std::move(sequence_);
  sequence_.reset();
  if (sequence != nullptr) sequence->Kill(false);
}

void SequenceCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  const auto self = Pin();
  Stop();
  CompletionStep();
  QueueableCommand::OnCommandCompleted();
}

}  // namespace kavrik::game::commands

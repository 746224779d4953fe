/*
 * Leaves the order of the children to a CommandSequence whose hooks stop it after termination,
 * complete the chain when it drains and pin the chain meanwhile.
 */
#include "game/commands/chain_command.h"

#include <utility>

namespace kavrik::game::commands {

ChainCommand::ChainCommand()
    : queueableCommands_(CommandSequence::Hooks{"ChainCommand", [this] { return !terminated_; },
                                                [this] { OnCommandCompleted(); },
                                                [this] { return std::shared_ptr<void>(Pin()); }}) {}

ChainCommand::~ChainCommand() {
  terminated_ = true;
  queueableCommands_.TerminateCurrent();
}

void ChainCommand::Enqueue(std::shared_ptr<QueueableCommand> queueableCommand) {
  queueableCommands_.Enqueue(std::move(queueableCommand));
}

void ChainCommand::Execute() {
  if (started_) return;
  started_ = true;
  if (terminated_) {
    OnCommandCompleted();
    return;
  }
  queueableCommands_.Advance();
}

void ChainCommand::ForceToFinish() {
  // Before the start there is nothing to force; a later force of the running chain must still work.
  if (!started_ || forceToFinish_) return;
  // Set before forcing, so a nested call from a child returns at the test above.
  forceToFinish_ = true;
  if (IsCompleted() || !queueableCommands_.Current()) return;
  queueableCommands_.ForceCurrent();
}

void ChainCommand::Terminate() {
  if (terminated_) return;
  // Set before the child is terminated: if it completes in there, mayAdvance already answers false
  // and the next child does not start.
  terminated_ = true;
  if (!started_) return;
  if (!IsCompleted()) {
    const auto self = Pin();
    if (const auto current = queueableCommands_.Current()) current->Terminate();
    OnCommandCompleted();
    return;
  }
  for (const auto& child : queueableCommands_.Queued()) child->Terminate();
}

}  // namespace kavrik::game::commands

/*
 * Runs one action and completes in the same call, whether executed or forced; termination before
 * the start makes either of them complete without the action.
 */
#include "game/commands/queueable_action_command.h"

#include "app/reporting/logger.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

void QueueableActionCommand::Execute() {
  if (started_ || IsCompleted()) return;
  if (terminated_) {
    OnCommandCompleted();
    return;
  }
  Perform("[QueueableActionCommand]::Execute: Action is null.");
}

void QueueableActionCommand::ForceToFinish() {
  if (IsCompleted()) return;
  if (started_ || terminated_) {
    OnCommandCompleted();
    return;
  }
  Perform("[QueueableActionCommand]::ForceToFinish: Action is null.");
}

void QueueableActionCommand::Terminate() {
  terminated_ = true;
  if (started_ && !IsCompleted()) OnCommandCompleted();
}

void QueueableActionCommand::Perform(const char* missingActionText) {
  const auto self = Pin();
  // Set before the action runs, so an action that executes this command again does not run twice.
  started_ = true;
  if (act_) {
    act_();
  } else {
    Logger::Warn("{0}", missingActionText);
  }
  OnCommandCompleted();
}

}  // namespace kavrik::game::commands

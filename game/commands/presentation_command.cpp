#include "game/commands/presentation_command.h"

namespace kavrik::game::commands {

void PresentationCommand::Execute() {
  LogExecute();
  if (started_ || IsCompleted()) return;
  if (terminated_ || forcedToFinish_) {
    Complete();
    return;
  }
  started_ = true;
  const auto self = Pin();  // Play may complete the command and drop the last outside reference
  Play();
}

void PresentationCommand::ForceToFinish() {
  if (forcedToFinish_) return;
  const auto self = Pin();  // a completion handler may drop the last outside reference
  if (!IsCompleted()) {
    if (started_) Stop();
    Complete();
  }
  forcedToFinish_ = true;
}

void PresentationCommand::Terminate() {
  terminated_ = true;
  if (!started_ || IsCompleted()) return;
  const auto self = Pin();
  Stop();
  Complete();
}

}  // namespace kavrik::game::commands

// QueueableActionCommand: runs one piece of code and completes. Executing it invokes the action
// (a missing one logs Warn "[QueueableActionCommand]::Execute: Action is null.") and completes,
// unless the action completed it already. Forcing it before it ran still performs the action
// ("[QueueableActionCommand]::ForceToFinish: Action is null." when missing) and completes it;
// terminating it first means the action never runs.
// Shared-owned like every command. Main thread only.
#pragma once

#include <functional>

#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class QueueableActionCommand : public QueueableCommand {
 public:
  explicit QueueableActionCommand(std::function<void()> act) : act_(std::move(act)) {}

  void Execute() override;
  void ForceToFinish() override;
  void Terminate() override;

 private:
  void Perform(const char* missingActionText);

  std::function<void()> act_;
  bool started_ = false;
  bool terminated_ = false;
};

}  // namespace kavrik::game::commands

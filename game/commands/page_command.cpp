#include "game/commands/page_command.h"

namespace kavrik::game::commands {

void ReusableCommand::OnCompleted() {
  isCompleted_ = true;
  onCommandCompletedEvent_.Raise();
}

void ReusableCommand::OnBack(UserActionType userAction) {
  isCompleted_ = false;
  onBackEvent_.Raise(userAction);
}

void ReusableCommand::OnReplay(UserActionType userAction) {
  isCompleted_ = false;
  onReplayEvent_.Raise(userAction);
}

void ReusableCommand::OnContinue(UserActionType userAction) { onContinueEvent_.Raise(userAction); }

void ReusableCommand::OnUndoCompleted() {
  // A copy: the action may set a new one on this page while it runs.
  const std::function<void()> action = onUndoProgressCompletedAction_;
  if (action) action();
}

}  // namespace kavrik::game::commands

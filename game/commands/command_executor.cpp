/*
 * Puts a CommandSequence without hooks behind a pump, so nothing blocks advancing and draining
 * tells no one.
 */
#include "game/commands/command_executor.h"

#include <utility>

namespace kavrik::game::commands {

CommandExecutor::CommandExecutor() : queue_(CommandSequence::Hooks{"CommandExecutor", {}, {}, {}}) {
  instance_ = this;
}

CommandExecutor::~CommandExecutor() {
  // An executor created later has taken the slot over and keeps it.
  if (instance_ == this) instance_ = nullptr;
}

void CommandExecutor::Enqueue(std::shared_ptr<QueueableCommand> queueableCommand) {
  queue_.Enqueue(std::move(queueableCommand));
}

void CommandExecutor::Seed() {
  if (queue_.Current() || queue_.IsQueueEmpty()) return;
  queue_.StartHead();
}

void CommandExecutor::ForceToFinish() {
  if (queue_.Current()) queue_.ForceCurrent();
  queue_.ClearQueue();
}

}  // namespace kavrik::game::commands

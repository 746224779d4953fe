// CommandExecutor: the one process-wide FIFO of table commands, run strictly one after another.
//
// Enqueue only appends: nothing starts there, even when the executor is idle. Seed, the pump
// called once per frame, starts the head when no command is running (whatever the head is, even a
// completed one). When the running command completes, completed heads are dropped and the next one
// starts at once, in the same frame, so a run of instant commands plays out within one pump; when
// none is left the executor is idle until a later Seed. A command whose Execute throws is logged,
// terminated and completed, and the queue goes on.
//
// ForceToFinish starts and forces every queued command in turn so that every view reaches its end
// state now, then clears the queue; with no command running it drops the queued ones unexecuted.
// A forced command that does not complete: "stuck at command: <text form>" is logged at Error and
// CommandStuckException thrown; the queue is then kept.
//
// Instance() is the executor created last (nullptr once it is destroyed). Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "game/commands/command_sequence.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class CommandExecutor {
 public:
  CommandExecutor();
  virtual ~CommandExecutor();
  CommandExecutor(const CommandExecutor&) = delete;
  CommandExecutor& operator=(const CommandExecutor&) = delete;

  static CommandExecutor* Instance() { return instance_; }

  void Enqueue(std::shared_ptr<QueueableCommand> queueableCommand);
  void Seed();
  void ForceToFinish();

  // The running command (nullptr when idle) and the number waiting behind it.
  const std::shared_ptr<QueueableCommand>& CurrentCommand() const { return queue_.Current(); }
  std::size_t QueuedCount() const { return queue_.QueuedCount(); }

 private:
  inline static CommandExecutor* instance_ = nullptr;
  CommandSequence queue_;
};

}  // namespace kavrik::game::commands

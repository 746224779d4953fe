// ChainCommand: a sequential composite. Its children run one after another, in the order they
// were enqueued; the chain completes when the last one has completed (an empty chain completes in
// its Execute). Children completed before their turn are skipped unexecuted; a child enqueued
// while the chain runs gets its turn as long as the chain has not completed. Children that
// complete inside their Execute advance the chain at once, so instant children run in one go.
//
// ForceToFinish forces the running child and each one started after it until the chain completes;
// a child that does not complete logs and throws "stuck at command: <child>". A chain is forced
// once; one not yet started ignores the force. Terminate before the start makes the later Execute
// complete at once without running a child; while running it terminates the current child and
// completes the chain (the queued children neither run nor are terminated); after completion it
// terminates every child still queued.
//
// A child whose Execute throws is logged, terminated and completed, and the chain goes on.
// Shared-owned like every command. Main thread only.
#pragma once

#include <memory>

#include "game/commands/command_sequence.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class ChainCommand : public QueueableCommand {
 public:
  ChainCommand();
  // A chain's countdowns die with it: a child still running, which another owner may keep, is
  // terminated without a word to this chain, so its timer stops and nothing of the chain runs on.
  ~ChainCommand() override;
  ChainCommand(const ChainCommand&) = delete;
  ChainCommand& operator=(const ChainCommand&) = delete;

  void Enqueue(std::shared_ptr<QueueableCommand> queueableCommand);

  void Execute() override;
  void ForceToFinish() override;
  void Terminate() override;

 private:
  CommandSequence queueableCommands_;
  bool forceToFinish_ = false;
  bool terminated_ = false;
  bool started_ = false;
};

}  // namespace kavrik::game::commands

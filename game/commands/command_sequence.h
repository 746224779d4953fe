// CommandSequence: the FIFO that runs commands strictly one after another, shared by the
// executor's queue and by ChainCommand.
//
// The current command is the one started last and not yet completed. When it completes, the
// sequence (unless its owner says not to advance) drops queued commands that are completed
// already, starts the next one in the same call, or, when none is left, clears the current command
// and tells its owner it drained. A command that completes inside its own Execute therefore starts
// the next one at once; such runs are played by one loop rather than by nested calls, so any
// number of instant commands plays out in one go without deepening the stack.
//
// A command whose Execute throws is logged at Error, terminated and completed, and the sequence
// moves on: it never stalls on it. A command that was completed before it was started raises no
// completion, so the sequence moves on after its Execute returns.
//
// Ownership: the owner holds the sequence; the sequence holds its commands. The handler it
// subscribes to the current command is removed when that command completes or when the sequence is
// destroyed. `keepAlive` pins the owner while a completion is handled (it may drop the owner's
// last reference). Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class CommandSequence {
 public:
  struct Hooks {
    std::string owner;                                 // class named in log lines
    std::function<bool()> mayAdvance;                  // empty: always
    std::function<void()> onDrained;                   // empty: nothing
    std::function<std::shared_ptr<void>()> keepAlive;  // empty: nothing to pin
  };

  explicit CommandSequence(Hooks hooks) : hooks_(std::move(hooks)) {}
  ~CommandSequence();
  CommandSequence(const CommandSequence&) = delete;
  CommandSequence& operator=(const CommandSequence&) = delete;

  // A null command is dropped with an Error line.
  void Enqueue(std::shared_ptr<QueueableCommand> command);
  bool IsQueueEmpty() const { return queue_.empty(); }
  std::size_t QueuedCount() const { return queue_.size(); }
  const std::shared_ptr<QueueableCommand>& Current() const { return current_; }
  // A copy, so that what is done to each cannot disturb the walk.
  std::vector<std::shared_ptr<QueueableCommand>> Queued() const { return {queue_.begin(), queue_.end()}; }
  void ClearQueue() { queue_.clear(); }

  // Starts the head of the queue as it is, completed or not. The queue must not be empty.
  void StartHead();
  // Drops completed heads, then starts the next command or drains.
  void Advance();
  // Forces the current command, and each one started after it, until none is current (or the
  // owner stops advancing). A forced command that stays current and not completed logs and throws
  // "stuck at command: " (the queue is kept).
  void ForceCurrent();
  // Lets go of the current command and terminates it if it has not completed; its completion no
  // longer reaches this sequence, which neither advances nor drains.
  void TerminateCurrent();

 private:
  void Start(std::shared_ptr<QueueableCommand> command);
  void Pump();
  void ExecuteGuarded(const std::shared_ptr<QueueableCommand>& command);
  void Abandon(QueueableCommand& command, const std::exception_ptr& error);
  void OnCurrentCommandCompleted();
  bool MayAdvance() const;
  void Unsubscribe();

  Hooks hooks_;
  std::deque<std::shared_ptr<QueueableCommand>> queue_;
  std::shared_ptr<QueueableCommand> current_;
  core::SubscriptionToken token_ = 0;
  // The current command when its Execute is still due; run by the loop in Pump.
  std::shared_ptr<QueueableCommand> toExecute_;
  bool pumping_ = false;
};

}  // namespace kavrik::game::commands

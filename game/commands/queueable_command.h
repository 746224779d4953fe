// ICommand and QueueableCommand: the one-shot unit of deferred table work, and the contract every
// command keeps so that the queue and the composites can rely on it:
//   - Execute does the work at most once; a second Execute, or one on a completed command, is
//     ignored. A command terminated before it started completes at once when executed, without
//     doing its work.
//   - A command completes exactly once, through OnCommandCompleted: IsCompleted turns true first,
//     then OnCompleted is raised. A second OnCommandCompleted does nothing.
//   - ForceToFinish on a started command leaves it completed when it returns; on a completed
//     command it does nothing.
//   - Terminate abandons the command: a running one stops and completes, one not yet started
//     completes when it is later executed.
//
// Ownership: commands are shared (std::make_shared); the executor and the composites keep them
// alive while they run them, and a command keeps itself alive while it completes, so a handler
// may drop the last outside reference. Callbacks a command hands out hold it weakly.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/util/event.h"
#include "core/util/exception.h"

namespace kavrik::game::commands {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

class QueueableCommand : public ICommand, public std::enable_shared_from_this<QueueableCommand> {
 public:
  QueueableCommand() = default;
  QueueableCommand(const QueueableCommand&) = delete;
  QueueableCommand& operator=(const QueueableCommand&) = delete;
  ~QueueableCommand() override = default;

  // The text form used in the "stuck at command: " message: the full class name.
  virtual std::string ToString() const;

  void Execute() override = 0;

  virtual void ForceToFinish() {}
  virtual void Terminate() {}

  core::Event<>& OnCompleted() { return onCompleted_; }
  bool IsCompleted() const { return isCompleted_; }

 protected:
  // Marks the command completed, then raises OnCompleted; a handler that throws is logged and the
  // others still run, so the queue is always told. Overrides do their clean-up, then call this.
  virtual void OnCommandCompleted();

  // This command's owner, or nullptr when it is not shared-owned; held across calls that may drop
  // the last outside reference.
  std::shared_ptr<QueueableCommand> Pin() { return weak_from_this().lock(); }

 private:
  // Completes a command whose Execute threw, so the sequence never stalls on it.
  friend class CommandSequence;

  bool isCompleted_ = false;
  core::Event<> onCompleted_;
};

// Raised when a forced command does not complete; carries "stuck at command: " and the text form.
class CommandStuckException : public core::Exception {
 public:
  using Exception::Exception;
};

// Logs "stuck at command: <text form>" at Error through the game log and throws it.
[[noreturn]] void FailStuckAt(const QueueableCommand& command);

}  // namespace kavrik::game::commands

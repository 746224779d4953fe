/*
 * Start makes a command current, subscribes to its completion and parks it in toExecute_, from
 * where the loop in Pump executes it. A completion reaches OnCurrentCommandCompleted, which
 * unsubscribes and lets Advance park the next command. If that happens inside a running Execute,
 * pumping_ keeps Start from nesting another loop: with instant commands A, B and C, A's completion
 * parks B, and the same loop takes B and then C.
 */
#include "game/commands/command_sequence.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/commands/flag_scope.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

CommandSequence::~CommandSequence() { Unsubscribe(); }

void CommandSequence::Enqueue(std::shared_ptr<QueueableCommand> command) {
  if (!command) {
    Logger::Error("[{0}]::Enqueue: Command is null.", hooks_.owner);
    return;
  }
  queue_.push_back(std::move(command));
}

void CommandSequence::StartHead() {
  std::shared_ptr<QueueableCommand> head = std::move(queue_.front());
  queue_.pop_front();
  Start(std::move(head));
}

void CommandSequence::Advance() {
  while (!queue_.empty() && queue_.front()->IsCompleted()) queue_.pop_front();
  if (!queue_.empty()) {
    StartHead();
    return;
  }
  // Cleared before the hook, so an owner asking from inside it finds no current command.
  current_.reset();
  if (hooks_.onDrained) hooks_.onDrained();
}

void CommandSequence::ForceCurrent() {
  const std::shared_ptr<void> owner = hooks_.keepAlive ? hooks_.keepAlive() : nullptr;
  while (current_ && MayAdvance()) {
    if (toExecute_) {
      // Started inside a run that has not reached it yet: it is executed before it is forced.
      const std::shared_ptr<QueueableCommand> due = std::move(toExecute_);
      ExecuteGuarded(due);
      continue;
    }
    const std::shared_ptr<QueueableCommand> latest = current_;
    latest->ForceToFinish();
    // The completion has already moved the sequence on, so the loop looks at the new current
    // command or ends.
    if (current_ != latest) continue;
    if (!latest->IsCompleted()) FailStuckAt(*latest);
    // Completed while its completion was still on its way to this sequence.
    OnCurrentCommandCompleted();
  }
}

void CommandSequence::TerminateCurrent() {
  Unsubscribe();
  toExecute_.reset();
  const std::shared_ptr<QueueableCommand> current = std::move(current_);
  if (!current || current->IsCompleted()) return;
  // The destructor of a chain calls this, and an exception leaving a destructor would end the
  // process.
  try {
    current->Terminate();
  } catch (...) {
    const core::ExceptionDetails details = core::DescribeException(std::current_exception());
    Logger::Error("[{0}]::TerminateCurrent: {1} threw {2}: {3}", hooks_.owner, current->ToString(),
                  details.typeName, details.message);
  }
}

void CommandSequence::Start(std::shared_ptr<QueueableCommand> command) {
  current_ = std::move(command);
  QueueableCommand* const started = current_.get();
  // The handler holds a raw pointer, since a shared one would make the command own itself through
  // its event. The pointer is only compared, so a completion from a command no longer current is
  // ignored.
  token_ = current_->OnCompleted().Subscribe([this, started] {
    if (current_.get() == started) OnCurrentCommandCompleted();
  });
  toExecute_ = current_;
  if (!pumping_) Pump();
}

void CommandSequence::Pump() {
  // Declared before the flag scope, so released after it: letting the owner go may destroy this
  // sequence, and with it pumping_.
  const std::shared_ptr<void> owner = hooks_.keepAlive ? hooks_.keepAlive() : nullptr;
  FlagScope pumping(pumping_);
  while (toExecute_) {
    const std::shared_ptr<QueueableCommand> due = std::move(toExecute_);
    ExecuteGuarded(due);
  }
}

void CommandSequence::ExecuteGuarded(const std::shared_ptr<QueueableCommand>& command) {
  bool failed = false;
  try {
    command->Execute();
  } catch (...) {
    failed = true;
    Abandon(*command, std::current_exception());
  }
  // A command completed before it started raises no completion, and a failed one may not have
  // completed at all: either way the sequence goes on.
  if (current_ == command && (failed || command->IsCompleted())) OnCurrentCommandCompleted();
}

// Completing the command here normally advances through the subscription; ExecuteGuarded then
// advances only if the command is still current, so no queued command is skipped.
void CommandSequence::Abandon(QueueableCommand& command, const std::exception_ptr& error) {
  const core::ExceptionDetails details = core::DescribeException(error);
  Logger::Error("[{0}]::Execute: {1} threw {2}: {3}. It is terminated and the queue goes on.", hooks_.owner,
                command.ToString(), details.typeName, details.message);
  try {
    command.Terminate();
    command.OnCommandCompleted();
  } catch (...) {
    const core::ExceptionDetails again = core::DescribeException(std::current_exception());
    Logger::Error("[{0}]::Execute: {1} could not be completed: {2}: {3}", hooks_.owner, command.ToString(),
                  again.typeName, again.message);
  }
}

void CommandSequence::OnCurrentCommandCompleted() {
  const std::shared_ptr<void> owner = hooks_.keepAlive ? hooks_.keepAlive() : nullptr;
  Unsubscribe();
  if (MayAdvance()) Advance();
}

bool CommandSequence::MayAdvance() const { return !hooks_.mayAdvance || hooks_.mayAdvance(); }

void CommandSequence::Unsubscribe() {
  if (current_ && token_ != 0) current_->OnCompleted().Unsubscribe(token_);
  token_ = 0;
}

}  // namespace kavrik::game::commands

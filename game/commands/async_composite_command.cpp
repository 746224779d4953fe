/*
 * Runs a set of commands side by side and completes once its list of unfinished children is empty.
 * Execute filters the list, StartChildren subscribes to each child and starts it, and
 * OnChildCompleted removes children as they end. Children may complete inside the very calls that
 * start or force them, so those loops walk copies of the list.
 */
#include "game/commands/async_composite_command.h"

#include <algorithm>

#include "app/reporting/logger.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

AsyncCompositeCommand::~AsyncCompositeCommand() {
  // The handlers capture a raw this, so a child that outlives the composite must not keep one.
  for (const auto& [child, token] : watched_) child->OnCompleted().Unsubscribe(token);
}

void AsyncCompositeCommand::Add(std::shared_ptr<QueueableCommand> queueableCommand) {
  // A child that is never started would keep the composite from ever completing.
  if (childrenStarted_) {
    Logger::Warn("[AsyncCompositeCommand]::Add: The children have already been started; {0} is not added.",
                 queueableCommand ? queueableCommand->ToString() : std::string("none"));
    return;
  }
  commands_.push_back(std::move(queueableCommand));
}

void AsyncCompositeCommand::Execute() {
  if (started_ || IsCompleted()) return;
  // Completion handlers may drop the last outside owner; the pin keeps the object alive until the
  // call returns.
  const auto self = Pin();
  if (terminated_) {
    OnCommandCompleted();
    return;
  }
  std::erase_if(commands_, [](const auto& child) { return !child || child->IsCompleted(); });
  if (commands_.empty()) {
    OnCommandCompleted();
    return;
  }
  started_ = true;
  // Raised before childrenStarted_ is set, so a handler can still Add a child and have it started
  // with the rest.
  if (onStarted_.HasHandlers()) onStarted_.Raise();
  StartChildren();
}

void AsyncCompositeCommand::StartChildren() {
  const Children children = commands_;
  childrenStarted_ = true;
  for (const auto& child : children) {
    if (child->IsCompleted()) {
      // Completed by a sibling before its turn: it raises no completion of its own.
      OnChildCompleted(*child);
      continue;
    }
    QueueableCommand* const watched = child.get();
    // Subscribed before Execute, because a child may complete inside it and that completion would
    // be missed. The raw pointer stays valid as watched_ owns the child.
    const core::SubscriptionToken token =
        child->OnCompleted().Subscribe([this, watched] { OnChildCompleted(*watched); });
    watched_.emplace_back(child, token);
    child->Execute();
  }
}

void AsyncCompositeCommand::OnChildCompleted(const QueueableCommand& child) {
  const auto self = Pin();
  const auto found = std::find_if(commands_.begin(), commands_.end(),
                                  [&](const auto& command) { return command.get() == &child; });
  if (found != commands_.end()) commands_.erase(found);
  if (!terminated_ && commands_.empty()) OnCommandCompleted();
}

void AsyncCompositeCommand::ForceToFinish() {
  // Before the start there is nothing to force; a later force of the running composite must work.
  if (!started_ || forcedToFinish_) return;
  // Set before the children are forced, so a handler that calls back into ForceToFinish returns at
  // once.
  forcedToFinish_ = true;
  if (IsCompleted()) return;
  const auto self = Pin();
  for (const auto& child : Children(commands_)) child->ForceToFinish();
  if (IsCompleted()) return;
  for (const auto& child : commands_) {
    if (!child->IsCompleted()) FailStuckAt(*child);
  }
  commands_.clear();
  OnCommandCompleted();
}

void AsyncCompositeCommand::Terminate() {
  // Before the start only this flag is kept; Execute reads it later.
  terminated_ = true;
  if (!started_) return;
  if (!IsCompleted()) {
    OnCommandCompleted();
    return;
  }
  for (const auto& child : Children(commands_)) child->Terminate();
}

}  // namespace kavrik::game::commands

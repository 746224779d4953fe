// AsyncCompositeCommand: a parallel composite. Execute drops the children completed already and
// starts all the others in the same call, in the order they were added (after raising OnStarted);
// the composite completes when the last of them completes, or at once when none is left (then
// OnStarted is not raised). A child added after the children were started is not started.
// CompleteCommand completes the composite at once, whatever its children do.
//
// ForceToFinish forces every child still running, in order; the composite then completes. A child
// that does not complete logs and throws "stuck at command: <child>" instead of looping. It acts
// once, and only on a started composite: before the start there is nothing to force. Terminate
// before the start makes the later Execute complete at once; while running it completes the
// composite at once and lets the children run to their own end; once completed it terminates the
// children that are still running.
//
// The composite walks as a range: begin()/end() give the live list of children not yet completed
// (do not keep an iterator across a call that may complete a child). It stays subscribed to each
// started child until it is destroyed. Shared-owned like every command. Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/util/event.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class AsyncCompositeCommand : public QueueableCommand {
 public:
  using Children = std::vector<std::shared_ptr<QueueableCommand>>;

  AsyncCompositeCommand() = default;
  ~AsyncCompositeCommand() override;

  void Add(std::shared_ptr<QueueableCommand> queueableCommand);
  void CompleteCommand() { OnCommandCompleted(); }
  core::Event<>& OnStarted() { return onStarted_; }

  void Execute() override;
  void ForceToFinish() override;
  void Terminate() override;

  Children::const_iterator begin() const { return commands_.begin(); }
  Children::const_iterator end() const { return commands_.end(); }

 private:
  void OnChildCompleted(const QueueableCommand& child);
  void StartChildren();

  core::Event<> onStarted_;
  Children commands_;
  // Every child started, with the token of the handler that watches it.
  std::vector<std::pair<std::shared_ptr<QueueableCommand>, core::SubscriptionToken>> watched_;
  bool forcedToFinish_ = false;
  bool started_ = false;
  bool childrenStarted_ = false;
  bool terminated_ = false;
};

}  // namespace kavrik::game::commands

// PresentationCommand: the lifecycle every command that plays something on a view keeps (tween
// sequences and tweens, animator states, round and seat presentations), so that each only says
// what it plays (Play), what it stops when cut short (Stop) and what its completion does
// (OnCommandCompleted).
//   - Execute: nothing when it started already (or completed); a command terminated or forced
//     before it ran completes at once; otherwise it is marked started and Play runs.
//   - ForceToFinish: once; a command not yet completed stops (Stop) and completes.
//   - Terminate: a started, unfinished command stops and completes; one not started completes
//     when it is later executed.
// Then(step) is the callback handed to a view: it runs `step` only while the command is alive and
// not completed, so the end of an animation asked for before a force does nothing here.
// Shared-owned like every command. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "core/util/weak_self.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class PresentationCommand : public QueueableCommand {
 public:
  void Execute() final;
  void ForceToFinish() final;
  void Terminate() final;

 protected:
  // Logs the command's Execute line (before the state is checked).
  virtual void LogExecute() const {}
  virtual void Play() = 0;
  // Stops what runs (tween sequences) before a forced or terminated completion.
  virtual void Stop() {}
  void Complete() { OnCommandCompleted(); }

  // Whether Play has run (set just before it); a completion before the start has nothing to undo.
  bool Started() const { return started_; }

  template <typename C>
  std::function<void()> Then(void (C::*step)()) {
    // `step` is a member of the derived command C that asks for it.
    const std::weak_ptr<C> weak = core::WeakSelf(static_cast<C&>(*this));
    return [weak, step] {
      const auto self = weak.lock();
      if (self && !self->IsCompleted()) ((*self).*step)();
    };
  }
  // Whether the command is still alive and not completed.
  std::function<bool()> WhileRunning() {
    std::weak_ptr<QueueableCommand> weak = weak_from_this();
    return [weak] {
      const auto self = weak.lock();
      return self && !self->IsCompleted();
    };
  }

 private:
  bool forcedToFinish_ = false;
  bool started_ = false;
  bool terminated_ = false;
};

}  // namespace kavrik::game::commands

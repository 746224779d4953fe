// SequenceCommand: the base of the single-object motion commands (card_motion_commands.h). It keeps
// the lifecycle of PresentationCommand with one tween sequence:
//   Execute        once: a command terminated or forced before it ran completes at once, without
//                  tweens; otherwise Build joins the tweens into a new sequence, which plays, and
//                  its end calls OnSequenceEnded. Build returning false (the target is gone)
//                  completes at once.
//   ForceToFinish  once: before the start it completes at once; while running it kills the
//                  sequence where it stands (nothing jumps to its end value) and completes.
//   Terminate      while running, as a forced finish; before the start, Execute later completes.
// Completion (OnCommandCompleted) drops the sequence, runs CompletionStep, then the base completion,
// exactly once whatever path led there. The sequence's end holds the command weakly.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "game/commands/presentation_command.h"

namespace kavrik::platform {
class Sequence;
}

namespace kavrik::game::commands {

class SequenceCommand : public PresentationCommand {
 protected:
  // Fills `sequence` (already made, playing from the next frame); false when there is nothing to
  // move, and the command then completes at once.
  virtual bool Build(platform::Sequence& sequence) = 0;
  // The sequence has played to its end; the default completes the command.
  virtual void OnSequenceEnded() { OnCommandCompleted(); }
  // Runs inside every completion, before the base completion.
  virtual void CompletionStep() {}
  void OnCommandCompleted() override;

  // A tween callback that calls `member` on this command while it lives, and does nothing after.
  template <typename Self>
  std::function<void()> Weakly(void (Self::*member)()) {
    return [weak = weak_from_this(), member] {
      if (const auto self = weak.lock()) (static_cast<Self&>(*self).*member)();
    };
  }

 private:
  void Play() final;
  void Stop() final;

  std::shared_ptr<platform::Sequence> sequence_;
};

}  // namespace kavrik::game::commands

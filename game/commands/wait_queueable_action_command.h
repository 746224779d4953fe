// WaitQueueableActionCommand: a command that only waits, for a delay of `delay` seconds on the
// tweening facility's scaled time (the table views pace their discard counters with it).
//   - Execute starts the delay once; it completes when the delay ends. Executed after it was
//     terminated or forced, it completes at once without waiting.
//   - ForceToFinish completes it now: one never executed at once, a waiting one with its delay
//     killed (so the delay's end never completes it a second time). Forcing twice does nothing.
//   - Terminate completes a waiting one now, its delay killed; one not yet executed completes
//     when it is executed.
// The delay holds the command weakly, and dies with it. Shared-owned like every command. Main
// thread only.
#pragma once

#include <memory>

#include "game/commands/queueable_command.h"
#include "platform/tween/sequence.h"

namespace kavrik::game::commands {

class WaitQueueableActionCommand : public QueueableCommand {
 public:
  explicit WaitQueueableActionCommand(float delay) : delay_(delay) {}
  ~WaitQueueableActionCommand() override;

  void Execute() override;
  void ForceToFinish() override;
  void Terminate() override;

 protected:
  void OnCommandCompleted() override;

 private:
  void KillDelay();

  std::shared_ptr<platform::Sequence> sequence_;
  float delay_ = 0.0f;
  bool forcedToFinish_ = false;
  bool started_ = false;
  bool terminated_ = false;
};

}  // namespace kavrik::game::commands

// The wait commands: each stays running after Execute until its wait ends.
//   WaitForActionCommand: invokes its action (may be none) on Execute; Trigger ends the wait. A
//     Trigger before Execute is lost.
//   WaitForCompletableActionCommand: invokes its action with a callback that ends the wait (the
//     callback holds the command weakly, and does nothing unless the command was executed).
//   WaitForDurationCommand: starts a game timer of `seconds` on Execute; when it runs out the
//     action (may be none) is invoked and the command completes. The timer lives only while the
//     wait runs: forcing, terminating or destroying the command stops it, and it never reaches a
//     command that is gone. ToString is the bare class name.
//
// WaitCommandBase holds what they share. Forcing one that has not completed ends it now: a
// never-executed command first invokes its action (the duration wait also does when running, with
// its timer stopped). Terminating a running one completes it without its action; one terminated
// before its Execute completes there at once, without any side effect, and its action never runs.
// Shared-owned like every command. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/util/timer.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class WaitCommandBase : public QueueableCommand {
 public:
  void Execute() final;
  void ForceToFinish() final;
  void Terminate() final;

 protected:
  bool Executed() const { return executed_; }
  bool Terminated() const { return terminated_; }

  // Starts the wait (Execute, once).
  virtual void BeginWait() = 0;
  // What forcing does before the command completes; `executed` tells whether the wait began.
  virtual void OnForced(bool executed) = 0;
  // What terminating a running wait does before the command completes.
  virtual void OnTerminatedWhileRunning() {}

 private:
  bool executed_ = false;
  bool terminated_ = false;
};

class WaitForActionCommand : public WaitCommandBase {
 public:
  explicit WaitForActionCommand(std::function<void()> action = nullptr) : action_(std::move(action)) {}

  void Trigger();

 protected:
  void BeginWait() override;
  void OnForced(bool executed) override;

 private:
  std::function<void()> action_;
};

class WaitForCompletableActionCommand : public WaitCommandBase {
 public:
  using Action = std::function<void(std::function<void()> callback)>;

  explicit WaitForCompletableActionCommand(Action action = nullptr) : action_(std::move(action)) {}

  void Trigger();

 protected:
  void BeginWait() override;
  void OnForced(bool executed) override;

 private:
  void InvokeAction();

  Action action_;
};

class WaitForDurationCommand : public WaitCommandBase {
 public:
  explicit WaitForDurationCommand(float seconds, std::function<void()> action = nullptr);
  ~WaitForDurationCommand() override;

  std::string ToString() const override { return "WaitForDurationCommand"; }

 protected:
  void BeginWait() override;
  void OnForced(bool executed) override;
  void OnTerminatedWhileRunning() override;

 private:
  void OnTimerCompleted();
  void StopTimer();

  float seconds_;
  std::shared_ptr<app::util::Timer> timer_;  // while the wait runs
  std::function<void()> action_;
};

}  // namespace kavrik::game::commands

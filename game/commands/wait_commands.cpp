/*
 * Runs waits that end by a trigger, a callback or a timer. The base decides when a wait begins and
 * completes, while the derived classes supply the start, the forced ending and any clean-up. The
 * executed and terminated flags decide whether a trigger counts.
 */
#include "game/commands/wait_commands.h"

#include <utility>

namespace kavrik::game::commands {

void WaitCommandBase::Execute() {
  if (executed_ || IsCompleted()) return;
  if (terminated_) {
    OnCommandCompleted();
    return;
  }
  const auto self = Pin();
  // Set before BeginWait so that an action which triggers the command from inside itself ends the
  // wait.
  executed_ = true;
  BeginWait();
}

void WaitCommandBase::ForceToFinish() {
  if (IsCompleted()) return;
  const auto self = Pin();
  // False just for a command terminated before it ran, whose action must stay unused.
  if (executed_ || !terminated_) OnForced(executed_);
  OnCommandCompleted();
}

void WaitCommandBase::Terminate() {
  terminated_ = true;
  if (IsCompleted() || !executed_) return;
  const auto self = Pin();
  OnTerminatedWhileRunning();
  OnCommandCompleted();
}

void WaitForActionCommand::Trigger() {
  if (!Terminated() && Executed()) OnCommandCompleted();
}

void WaitForActionCommand::BeginWait() {
  if (action_) action_();
}

void WaitForActionCommand::OnForced(bool executed) {
  if (!executed && action_) action_();
}

void WaitForCompletableActionCommand::Trigger() {
  if (!Terminated() && Executed()) OnCommandCompleted();
}

void WaitForCompletableActionCommand::BeginWait() { InvokeAction(); }

void WaitForCompletableActionCommand::OnForced(bool executed) {
  // A callback invoked during this call does nothing, because Executed is still false;
  // ForceToFinish completes the command afterwards.
  if (!executed) InvokeAction();
}

void WaitForCompletableActionCommand::InvokeAction() {
  if (!action_) return;
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  action_([weak] {
    if (const auto command = weak.lock()) static_cast<WaitForCompletableActionCommand&>(*command).Trigger();
  });
}

WaitForDurationCommand::WaitForDurationCommand(float seconds, std::function<void()> action)
    : seconds_(seconds), action_(std::move(action)) {}

WaitForDurationCommand::~WaitForDurationCommand() { StopTimer(); }

void WaitForDurationCommand::BeginWait() {
  // The timer registry may outlive this command: its callback holds the command weakly, and the
  // command stops its timer when it ends or dies.
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  timer_ = app::util::Timer::Create(seconds_, [weak] {
    if (const auto command = weak.lock()) static_cast<WaitForDurationCommand&>(*command).OnTimerCompleted();
  });
  timer_->Start();
}

void WaitForDurationCommand::OnForced(bool executed) {
  if (executed) StopTimer();
  if (action_) action_();
}

void WaitForDurationCommand::OnTerminatedWhileRunning() { StopTimer(); }

void WaitForDurationCommand::StopTimer() {
  // The field is emptied before Stop, so a repeated call finds no timer and does nothing.
  if (const std::shared_ptr<app::util::Timer> timer = std::exchange(timer_, nullptr)) timer->Stop();
}

void WaitForDurationCommand::OnTimerCompleted() {
  // The action may release the last outside reference, and OnCommandCompleted still has to run on
  // this object.
  const auto self = Pin();
  timer_.reset();
  if (action_) action_();
  OnCommandCompleted();
}

}  // namespace kavrik::game::commands

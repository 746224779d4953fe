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
  executed_ = true;
  BeginWait();
}

void WaitCommandBase::ForceToFinish() {
  if (IsCompleted()) return;
  const auto self = Pin();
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
    : timer_(app::util::Timer::Create(seconds, [this] { OnTimerCompleted(); })), action_(std::move(action)) {}

WaitForDurationCommand::~WaitForDurationCommand() {
  // The timer registry may outlive this command: its callback must never reach it.
  timer_->Stop();
}

void WaitForDurationCommand::BeginWait() { timer_->Start(); }

void WaitForDurationCommand::OnForced(bool executed) {
  if (executed) timer_->Stop();
  if (action_) action_();
}

void WaitForDurationCommand::OnTerminatedWhileRunning() { timer_->Stop(); }

void WaitForDurationCommand::OnTimerCompleted() {
  const auto self = Pin();
  if (action_) action_();
  OnCommandCompleted();
}

}  // namespace kavrik::game::commands

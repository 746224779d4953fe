/*
 * Starts one animator state and leaves the ending to a later call: Play returns at once, and the
 * command stays open until OnCompletedAnimation, or a forced or terminated end, completes it.
 */
#include "game/commands/animator_command.h"

#include <utility>

#include "app/reporting/logger.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

AnimatorCommand::AnimatorCommand(platform::Animator* animator, std::string stateName, int layer,
                                 float normalizedTime)
    : AnimatorCommand(animator, std::move(stateName), layer, {}, normalizedTime) {}

AnimatorCommand::AnimatorCommand(platform::Animator* animator, std::string stateName, int layer,
                                 std::function<void()> onPreExecuteAction, float normalizedTime)
    : animator_(animator),
      stateName_(std::move(stateName)),
      layer_(layer),
      onPreExecuteAction_(std::move(onPreExecuteAction)),
      normalizedTime_(normalizedTime) {}

void AnimatorCommand::Play() {
  // Runs before the weak reference is resolved, so an action that destroys the animator leads to
  // the warning below, not to a call on a dead object.
  if (onPreExecuteAction_) onPreExecuteAction_();
  if (platform::Animator* animator = animator_.Get()) {
    animator->Play(stateName_, layer_, normalizedTime_);
  } else {
    Logger::Warn("[AnimatorCommand]::Execute: the animator is gone; StateName={0}", stateName_);
  }
  // Logged in both cases, so this line alone does not show that the state was played.
  Logger::Debug("[AnimatorCommand]::Execute: StateName={0}", stateName_);
}

void AnimatorCommand::OnCompletedAnimation() {
  Logger::Debug("[AnimatorCommand]::OnCompletedAnimation: StateName={0}", stateName_);
  OnCommandCompleted();
}

}  // namespace kavrik::game::commands

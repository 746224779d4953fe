// AnimatorCommand: plays one state of a view's animator and completes only when the view reports
// the end of its clip (OnCompletedAnimation, called from the clip's cue), or when it is forced to
// finish or terminated; the animator is never touched by those. A cue that arrives after the
// command completed only logs. The pre-execute action runs just before the state is played.
// Main thread only; the animator is held weakly (a destroyed one is not played).
#pragma once

#include <functional>
#include <string>

#include "game/commands/presentation_command.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

namespace kavrik::game::commands {

class AnimatorCommand : public PresentationCommand {
 public:
  AnimatorCommand(platform::Animator* animator, std::string stateName, int layer, float normalizedTime);
  AnimatorCommand(platform::Animator* animator, std::string stateName, int layer,
                  std::function<void()> onPreExecuteAction, float normalizedTime);

  void OnCompletedAnimation();

 private:
  void Play() final;

  platform::ObjectRef<platform::Animator> animator_;
  std::string stateName_;
  int layer_;
  std::function<void()> onPreExecuteAction_;
  float normalizedTime_;
};

}  // namespace kavrik::game::commands

// PlayNowAnimationCommand: the lobby's "play now" hint. It lifts the play card out of its layout
// above a dimming overlay and a hint text, wiggles it twice, pulses it four times, fades the
// overlay and the hint away and puts the card back where it was in the layout. Times from Execute:
// overlay to 0.85 and hint to 1 over 0.5 s; wiggles about z (each 0.2 s, ease Flash) at 0.9 to 1.7 s
// and 2.3 to 3.1 s; pulses to 1.04 and back at 3.7/3.9, 4.1/4.3, 4.9/5.1 and 5.3/5.5 s; both fade
// to 0 from 6.3 s, and the hint's fade ending at 6.8 s completes the command. A forced or
// terminated hint stops every tween where it stands and completes at once; the completion (the
// card back at its sibling index, the layout on again) runs once.
// Main thread only; shared-owned like every command.
#pragma once

#include <memory>
#include <vector>

#include "game/commands/presentation_command.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"

namespace kavrik::platform {
class Tween;
}

namespace kavrik::views {

// What the lobby's screen hands the hint: set in its scene.
struct PlayNowAnimationReferences {
  platform::ObjectRef<platform::SceneObject> overlayObject;
  platform::ObjectRef<platform::Image> overlayImage;
  platform::ObjectRef<platform::SceneObject> playNowCard;
  platform::ObjectRef<platform::SceneObject> tutorialObject;
  platform::ObjectRef<platform::CanvasGroup> tutorialObjectCanvasGroup;
  platform::ObjectRef<platform::SceneObject> tfCards;
  platform::ObjectRef<platform::HorizontalLayoutGroup> horizontalLayoutGroup;
};

class PlayNowAnimationCommand final : public game::commands::PresentationCommand {
 public:
  static constexpr double AnimDuration = 0.2;
  static constexpr float RotateValue = 3.0f;
  static constexpr float ScaleValue = 1.04f;
  static constexpr double AnimStartDelay = 0.5;

  explicit PlayNowAnimationCommand(PlayNowAnimationReferences references);

 protected:
  void OnCommandCompleted() override;

 private:
  void Play() override;
  void StopTweens();
  void Keep(std::shared_ptr<platform::Tween> tween);

  PlayNowAnimationReferences references_;
  int initPlayNowCardSiblingIndex_ = 0;
  std::vector<std::shared_ptr<platform::Tween>> tweens_;
};

}  // namespace kavrik::views

// IHandView: the pointing hand shown over the table to show the player where to press. The
// tutorial loads it; the local hand view keeps one (it may have none) for its check reminder.
//   SetPosition  places the hand at a world point, tilted to its own fixed angle.
//   SetRotation  turns it to an angle in degrees about the axis facing the viewer.
//   SetDragPosition  places it at basePos turned to `angle` and prepares an endless move to
//                targetPos of `duration` seconds in `loopType` (the short form: 21.47 degrees, 1 s,
//                Restart); the move runs once the hand is shown and lasts until Hide.
//   SetDragPositionWithBtnMargin  the same between 2 and 1 units above the two points, a third of
//                a unit to their left: given a button's position twice, the hand bobs over it.
//   SetScale     uniform scale.
//   Show         activates it and plays the animation of that type (None plays none).
//   Hide         deactivates it and stops its drag motion.
//   Clear        releases its scene object; nothing may be called after it.
// Main thread only.
#pragma once

#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace kavrik::game::tables {

enum class HandAnimType { Pressed = 0, Release = 1, Click = 2, None = 3 };

class IHandView {
 public:
  virtual ~IHandView() = default;
  virtual void SetPosition(platform::Vector3 position) = 0;
  virtual void SetRotation(float angle) = 0;
  virtual void SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos) = 0;
  virtual void SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos, float angle,
                               float duration, platform::LoopType loopType) = 0;
  virtual void SetDragPositionWithBtnMargin(platform::Vector3 basePos, platform::Vector3 targetPos,
                                            float angle, float duration, platform::LoopType loopType) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void Show(HandAnimType type) = 0;
  virtual void Hide() = 0;
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::tables

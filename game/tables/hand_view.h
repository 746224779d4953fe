// IHandView: the pointing hand shown over the table to show the player where to press. The
// tutorial loads it; the local hand view keeps one (it may have none) for its check reminder.
//   SetPosition  places the hand at a world point, tilted to its own fixed angle.
//   SetScale     uniform scale.
//   Show         activates it and plays the animation of that type (None plays none).
//   Hide         deactivates it and stops its drag motion.
//   Clear        releases its scene object; nothing may be called after it.
// Main thread only.
#pragma once

#include "platform/engine/math.h"

namespace kavrik::game::tables {

enum class HandAnimType { Pressed = 0, Release = 1, Click = 2, None = 3 };

class IHandView {
 public:
  virtual ~IHandView() = default;
  virtual void SetPosition(platform::Vector3 position) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void Show(HandAnimType type) = 0;
  virtual void Hide() = 0;
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::tables

// TweenExtensions: stops every tween of an object at once, leaving it where the tweens left it.
// Main thread, as the tweening facility.
#pragma once

#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_target.h"

namespace kavrik::app {

class TweenExtensions {
 public:
  // Kills, without completing, every tween of a non-null target; returns how many died.
  template <typename T>
  static int KillAnimation(T* obj) {
    if (obj == nullptr) return 0;
    return platform::TweenManager::Instance().Kill(platform::TweenTarget(*obj), false);
  }
};

}  // namespace kavrik::app

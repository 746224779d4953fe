// WelcomeBonusPopup: the welcome bonus popup's burst of chips. It is the claimed-chips burst
// (DailyBonusFreeChipsClaimed: same fields, defaults and flight) with one difference: before the
// trails show, the image of the target's child "PlayerHolder" (the seat's stand-in on the popup)
// fades out to alpha 0 over `trailDelay`, instead of the target's own image fading in. A target
// without that child shows the trails after the same delay. Owned by its scene object; main thread
// only.
#pragma once

#include <memory>

#include "meta/effects/free_chips_claimed.h"

namespace kavrik::meta {

class WelcomeBonusPopup final : public platform::Cloneable<WelcomeBonusPopup, DailyBonusFreeChipsClaimed> {
 public:
  static constexpr const char* kPlayerHolder = "PlayerHolder";

 protected:
  std::shared_ptr<platform::Tweener> FadeBeforeTrails(double seconds) override;
};

}  // namespace kavrik::meta

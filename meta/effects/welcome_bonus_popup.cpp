/*
 * Supplies the fade that runs before the trails, or null when the target or its holder image is
 * missing, leaving nothing to fade.
 */
#include "meta/effects/welcome_bonus_popup.h"

#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

std::shared_ptr<platform::Tweener> WelcomeBonusPopup::FadeBeforeTrails(double seconds) {
  if (chipTarget == nullptr) return nullptr;
  platform::Image* holder = ChildImage(*chipTarget, kPlayerHolder);
  return holder != nullptr ? views::FadeTo(*holder, 0.0f, seconds) : nullptr;
}

}  // namespace kavrik::meta

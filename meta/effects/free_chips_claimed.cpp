/*
 * Runs the whole burst from one call by starting every tween at once and ordering them by delay
 * alone. All chips spread together from time 0; the stagger applies only to the shrink and to the
 * flight into the target. The target's position is read once at the start, so chips do not follow
 * a target that moves later.
 */
#include "meta/effects/free_chips_claimed.h"

#include <functional>

#include "meta/effects/effect_flights.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using platform::Axis;
using platform::Ease;
using platform::Tweens;

}  // namespace

// Looks at direct children only. The first name match decides: if that child has no image the
// result is nullptr, even if a later child of the same name has one.
platform::Image* DailyBonusFreeChipsClaimed::ChildImage(const platform::Transform& parent, const char* name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const platform::Transform* child = parent.GetChild(i);
    if (child != nullptr && child->GetSceneObject().Name() == name) {
      return child->GetSceneObject().GetComponent<platform::Image>();
    }
  }
  return nullptr;
}

void DailyBonusFreeChipsClaimed::Awake() {
  RegisterMethod("ChipsFly02", std::function<void()>([this] { ChipsFly02(); }));
}

// Returning nullptr tells ChipsFly02 there is nothing to fade, and it then times the trails with
// an empty sequence instead.
std::shared_ptr<platform::Tweener> DailyBonusFreeChipsClaimed::FadeBeforeTrails(double seconds) {
  if (chipTarget == nullptr) return nullptr;
  auto* image = chipTarget->GetSceneObject().GetComponent<platform::Image>();
  return image != nullptr ? views::FadeTo(*image, 1.0f, seconds) : nullptr;
}

void DailyBonusFreeChipsClaimed::ChipsFly02() {
  const double spread = chipDurationSpread;
  const double flight = chipDurationTarget;
  targetPosVec3 = effects::WorldPosition(chipTarget);
  // Delayed until chip 0 lands: with the defaults, 0.5 + 1.25 = 1.75 s.
  effects::ShakeScale(chipTarget,
                      ShakeSettings{chipTargetShakeDuration, chipTargetShakeStrength, chipTargetShakeVibrato,
                                    chipTargetShakeRandomness},
                      spread + flight);
  // The callback holds its own copy of the list, so it does not reach back into this component
  // when it runs later.
  const std::vector<platform::SceneObject*> trails = ChipsItemTrails;
  auto showTrails = [trails] {
    for (platform::SceneObject* trail : trails) {
      if (trail != nullptr && !trail->IsDestroyed()) trail->SetActive(true);
    }
  };
  for (std::size_t i = 0; i < ChipsItems.size(); ++i) {
    platform::Transform* chip = ChipsItems[i];
    const double stagger = chipDurationTargetDelay * static_cast<double>(i);
    if (chip != nullptr) {
      if (auto* image = ChildImage(*chip, "ChipItem")) views::FadeTo(*image, 1.0f, spread);
      if (i < CircularPositions.size() && CircularPositions[i] != nullptr) {
        const platform::Vector3 spreadTo = CircularPositions[i]->Position();
        Tweens::Move(*chip, Axis::X, spreadTo.x, spread)->SetEase(Ease::Flash);
        Tweens::Move(*chip, Axis::Y, spreadTo.y, spread)->SetEase(Ease::Flash);
      }
    }
    // The trails wait for the fade; without anything to fade they show after the same delay.
    if (auto fade = FadeBeforeTrails(trailDelay)) {
      fade->OnComplete(showTrails);
    } else {
      Tweens::NewSequence()->AppendInterval(trailDelay).AppendCallback(showTrails);
    }
    if (chip == nullptr) continue;
    // The shrink spans spread and flight so that it ends on landing: with the defaults, chip 2
    // (stagger 0.1) shrinks from 0.1 s to 1.85 s and flies from 0.6 s to 1.85 s.
    auto shrink = Tweens::Scale(*chip, kLandedScale, spread + flight);
    shrink->SetDelay(stagger);
    if (chipEaseScale) shrink->SetEase(chipEaseScale);
    // The delay includes the spread because both moves drive the same axis; started earlier, they
    // would compete for the chip's position.
    Tweens::Move(*chip, Axis::X, targetPosVec3.x, flight)->SetEase(Ease::InBack).SetDelay(spread + stagger);
    Tweens::Move(*chip, Axis::Y, targetPosVec3.y, flight)->SetEase(Ease::InBack).SetDelay(spread + stagger);
  }
}

void DailyBonusFreeChipsClaimed::RemapReferences(const platform::CloneMap& map) {
  for (auto*& chip : ChipsItems) map.Remap(chip);
  for (auto*& trail : ChipsItemTrails) map.Remap(trail);
  for (auto*& position : CircularPositions) map.Remap(position);
  map.Remap(chipTarget);
}

}  // namespace kavrik::meta

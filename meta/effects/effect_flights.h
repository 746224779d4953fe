// The building blocks of the chip effects: chips flying to a target (eased per axis by curves, or
// linearly), chips dropping into the pot hole, and the scale shake of an area. Each starts its
// tweens at once and is told only by their delays; nothing waits for them and nothing is told
// when they end. A chip's tweens target its sprite and transform, so they die with the chip.
//
// A chip list is the chips' sprites in order: chip i starts i x stagger after the first. A chip
// that is gone (nullptr) is skipped and keeps its index, so the others keep their timing.
//
// Main thread only, as every tween.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "views/view_shakes.h"

namespace kavrik::platform {
class Sequence;
class SpriteRenderer;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

using ChipList = std::vector<platform::SpriteRenderer*>;

// A scale shake that fades out at its end (views/view_shakes.h).
using ShakeSettings = views::ShakeSettings;

// How the chips of one list fly: each over `duration`, chip i delayed i x `stagger`.
struct ChipFlight {
  double duration = 0.0;
  double stagger = 0.0;
  platform::EaseFunction easeX;  // empty: linear
  platform::EaseFunction easeY;  // empty: linear
};

namespace effects {

// Every chip moves x and y to `target` (each axis with its curve) and fades its sprite in to
// alpha 1 over 0.1 s, both delayed by its index.
void FlyToTarget(const ChipList& chips, platform::Vector3 target, const ChipFlight& flight);
// The same, both axes linear whatever the curves.
void FlyLinearToTarget(const ChipList& chips, platform::Vector3 target, double duration, double stagger);
// Every chip moves linearly to `hole` and fades out over 0.1 s once it arrived.
void FlyIntoHole(const ChipList& chips, platform::Vector3 hole, double duration, double stagger);
// A scale shake of an area after a delay: the views' one shake (views/view_shakes.h), whose
// overlapping shakes all move the area about its rest scale and leave it there when the last ends.
using views::ShakeScale;
// The world position of `transform`, or the origin without one (the effect then flies there).
platform::Vector3 WorldPosition(const platform::Transform* transform);

}  // namespace effects
}  // namespace kavrik::meta

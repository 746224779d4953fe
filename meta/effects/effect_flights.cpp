/*
 * Turns a list of chips and a target into independent tweens, one each for a chip's x, y and
 * alpha, and returns without waiting for them. z is never tweened, so a chip keeps its depth. The
 * target is a position taken by value, so a target object that moves during the flight is not
 * followed.
 */
#include "meta/effects/effect_flights.h"

#include <cstddef>
#include <utility>

#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/sprite_renderer.h"
#include "views/view_tweens.h"

namespace kavrik::meta::effects {

namespace {

using platform::Axis;
using platform::Tweens;

// Linear is set explicitly, so an empty curve does not leave the tween on whatever ease it was
// created with.
void EaseOrLinear(platform::Tweener& tween, const platform::EaseFunction& curve) {
  if (curve) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(platform::Ease::Linear);
  }
}

// Chip i's x and y tweens towards `target`, each over `duration` after `delay`.
void MoveChip(platform::SpriteRenderer& chip, platform::Vector3 target, double duration, double delay,
              const platform::EaseFunction& easeX, const platform::EaseFunction& easeY) {
  platform::Transform& transform = chip.GetTransform();
  auto x = Tweens::Move(transform, Axis::X, target.x, duration);
  x->SetDelay(delay);
  EaseOrLinear(*x, easeX);
  auto y = Tweens::Move(transform, Axis::Y, target.y, duration);
  y->SetDelay(delay);
  EaseOrLinear(*y, easeY);
}

}  // namespace

void FlyToTarget(const ChipList& chips, platform::Vector3 target, const ChipFlight& flight) {
  for (std::size_t i = 0; i < chips.size(); ++i) {
    platform::SpriteRenderer* chip = chips[i];
    if (chip == nullptr) continue;
    // Skipped entries still count: with a stagger of 0.05 and a duration of 0.5, chip 3 leaves at
    // 0.15 s and lands at 0.65 s.
    const double delay = static_cast<double>(i) * flight.stagger;
    MoveChip(*chip, target, flight.duration, delay, flight.easeX, flight.easeY);
    views::FadeTo(*chip, 1.0f, 0.1)->SetDelay(delay);
  }
}

void FlyLinearToTarget(const ChipList& chips, platform::Vector3 target, double duration, double stagger) {
  FlyToTarget(chips, target, ChipFlight{duration, stagger, {}, {}});
}

void FlyIntoHole(const ChipList& chips, platform::Vector3 hole, double duration, double stagger) {
  for (std::size_t i = 0; i < chips.size(); ++i) {
    platform::SpriteRenderer* chip = chips[i];
    if (chip == nullptr) continue;
    const double delay = static_cast<double>(i) * stagger;
    MoveChip(*chip, hole, duration, delay, {}, {});
    // Waiting for the landing keeps the chip visible in flight. Nothing here raises alpha, so the
    // chip must already be shown.
    views::FadeTo(*chip, 0.0f, 0.1)->SetDelay(delay + duration);
  }
}

platform::Vector3 WorldPosition(const platform::Transform* transform) {
  return transform != nullptr ? transform->Position() : platform::Vector3{};
}

}  // namespace kavrik::meta::effects

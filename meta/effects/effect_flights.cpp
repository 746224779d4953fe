#include "meta/effects/effect_flights.h"

#include <cstddef>
#include <utility>

#include "platform/assets/cloneable.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/sprite_renderer.h"
#include "views/view_tweens.h"

namespace kavrik::meta::effects {

namespace {

using platform::Axis;
using platform::Tweens;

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

// The scale an area rests at while shakes move it. A shake returns to the scale it found when it
// started, so one that started mid-jolt of another would leave the area off its rest for good;
// every shake therefore starts from the rest scale kept here, and the last to end leaves the area
// on it. A copy of the object is shaken by none of these shakes, so it takes none of this along.
class ShakeRest final : public platform::Component, public platform::ICloneable {
 public:
  static ShakeRest& Of(platform::Transform& area) {
    auto* rest = area.GetSceneObject().GetComponent<ShakeRest>();
    return rest != nullptr ? *rest : *area.GetSceneObject().AddComponent<ShakeRest>();
  }

  void Enter() {
    platform::Transform& area = GetTransform();
    if (running_++ == 0) {
      rest_ = area.LocalScale();
    } else {
      area.SetLocalScale(rest_);
    }
  }
  // Also for a shake killed mid-jolt: the last one out puts the area back at rest.
  void Leave() {
    if (running_ > 0 && --running_ == 0) GetTransform().SetLocalScale(rest_);
  }

  platform::Component* CloneTo(platform::SceneObject& /*copy*/) const override { return nullptr; }

 private:
  platform::Vector3 rest_;
  int running_ = 0;
};

}  // namespace

void FlyToTarget(const ChipList& chips, platform::Vector3 target, const ChipFlight& flight) {
  for (std::size_t i = 0; i < chips.size(); ++i) {
    platform::SpriteRenderer* chip = chips[i];
    if (chip == nullptr) continue;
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
    views::FadeTo(*chip, 0.0f, 0.1)->SetDelay(delay + duration);
  }
}

std::shared_ptr<platform::Sequence> ShakeScale(platform::Transform* area, const ShakeSettings& shake,
                                               double delay) {
  if (area == nullptr) return nullptr;
  const platform::Vector3 strength{shake.strength, shake.strength, shake.strength};
  const platform::ObjectRef<ShakeRest> rest(&ShakeRest::Of(*area));
  auto entered = std::make_shared<bool>(false);
  auto sequence = Tweens::NewSequence();
  // The rest scale is in place before the shake reads its start, at the same moment.
  sequence->AppendCallback([rest, entered] {
    if (ShakeRest* found = rest.Get()) {
      found->Enter();
      *entered = true;
    }
  });
  sequence->Append(Tweens::Shake(*area, platform::TransformProperty::Scale, shake.duration, strength,
                                 shake.vibrato, shake.randomness, true));
  sequence->SetTarget(*area).SetDelay(delay).OnKill([rest, entered] {
    ShakeRest* found = rest.Get();
    if (found != nullptr && *entered) found->Leave();
  });
  return sequence;
}

platform::Vector3 WorldPosition(const platform::Transform* transform) {
  return transform != nullptr ? transform->Position() : platform::Vector3{};
}

}  // namespace kavrik::meta::effects

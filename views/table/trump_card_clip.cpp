/*
 * Drives the copy from the animator's clock: LateUpdate asks ClipTime for the time, shows or hides
 * the copy by its sign, then writes PoseAt's result to the transform. No progress is stored
 * between frames, so a restarted clip starts the motion again by itself. Until SetParts supplies a
 * copy, LateUpdate does nothing.
 */
#include "views/table/trump_card_clip.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/tween/ease.h"

namespace kavrik::views {

namespace {

using platform::Vector3;

float Progress(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

}  // namespace

void TrumpCardClip::SetParts(platform::Animator* animator, platform::SpriteRenderer* copy,
                             platform::Transform* from, platform::Transform* to) {
  animator_ = animator;
  copy_ = copy;
  from_ = from;
  to_ = to;
}

// Points a clone at its own animator, copy and points; otherwise it would go on using those of its
// source.
void TrumpCardClip::RemapReferences(const platform::CloneMap& map) {
  map.Remap(animator_);
  map.Remap(copy_);
  map.Remap(from_);
  map.Remap(to_);
}

TrumpCardClip::Pose TrumpCardClip::PoseAt(float t) const {
  const Vector3 from = from_ != nullptr ? from_->Position() : Vector3::Zero();
  // Without a target the copy shrinks in place.
  const Vector3 to = to_ != nullptr ? to_->Position() : from;
  if (t < FlightStartsAt) {
    // Progress clamps at 1, so the scale holds at PopScale until the flight; OutBack briefly
    // overshoots it on the way.
    const float grown = platform::Evaluate(platform::Ease::OutBack, Progress(t, 0.0f, PoppedAt));
    return {from, PopScale * grown};
  }
  // At t = 0.675 progress is 0.5, so the copy is halfway at scale 1.3.
  const float flown = platform::Evaluate(platform::Ease::InOutSine, Progress(t, FlightStartsAt, LandedAt));
  return {from + (to - from) * flown, PopScale + (1.0f - PopScale) * flown};
}

float TrumpCardClip::ClipTime() const {
  const platform::Animator* animator = animator_.Get();
  if (animator == nullptr || !animator->IsActiveAndEnabled() || animator->CurrentStateName(0) != StateName)
    return -1.0f;
  const float t = animator->NormalizedTime(0);
  return t < 1.0f ? t : -1.0f;
}

void TrumpCardClip::LateUpdate() {
  platform::SpriteRenderer* copy = copy_.Get();
  if (copy == nullptr) return;
  const float t = ClipTime();
  platform::SceneObject& object = copy->GetSceneObject();
  // Runs before the early return so that a negative time still hides the copy.
  if (object.ActiveSelf() != (t >= 0.0f)) object.SetActive(t >= 0.0f);
  if (t < 0.0f) return;
  const Pose pose = PoseAt(t);
  platform::Transform& transform = copy->GetTransform();
  // The copy keeps its own depth, just in front of the table's middle.
  transform.SetPosition({pose.position.x, pose.position.y, transform.Position().z});
  transform.SetLocalScale(Vector3::One() * pose.scale);
}

}  // namespace kavrik::views

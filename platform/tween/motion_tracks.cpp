/*
 * Turns eased progress into an offset and writes base plus offset to one channel of a transform.
 * Capture stores the base and then calls Prepare, so it has to run before Apply. Apply works from
 * the stored base rather than the transform's present value, so offsets do not pile up from frame
 * to frame.
 */
#include "platform/tween/motion_tracks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_values.h"

namespace kavrik::platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float NextUnit() {
  return static_cast<float>(TweenManager::Instance().NextRandom()) / 4294967296.0f;  // [0, 1)
}

// Taking the height z and the angle evenly spreads the directions evenly over the unit sphere; z =
// 0.6, for instance, leaves a circle of radius 0.8.
Vector3 RandomDirection() {
  const float z = 2.0f * NextUnit() - 1.0f;
  const float angle = 2.0f * kPi * NextUnit();
  const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Vector3 Normalized(Vector3 v, Vector3 fallback) {
  const float length = std::sqrt(Vector3::Dot(v, v));
  return length < 1e-4f ? fallback : v * (1.0f / length);
}

}  // namespace

void MotionTrack::Capture() {
  switch (channel_) {
    case TransformChannel::Position: base_ = transform_->Position(); break;
    case TransformChannel::LocalPosition: base_ = transform_->LocalPosition(); break;
    case TransformChannel::LocalRotation: baseRotation_ = transform_->LocalRotation(); break;
    case TransformChannel::LocalScale: base_ = transform_->LocalScale(); break;
  }
  // Runs on each capture, so a shake draws new jolts whenever its base is read again.
  Prepare();
}

void MotionTrack::Apply(float progress, std::int64_t /*loop*/) {
  const Vector3 offset = Offset(progress);
  switch (channel_) {
    case TransformChannel::Position: transform_->SetPosition(base_ + offset); break;
    case TransformChannel::LocalPosition: transform_->SetLocalPosition(base_ + offset); break;
    case TransformChannel::LocalRotation:
      transform_->SetLocalRotation(baseRotation_ * Quaternion::Euler(offset.x, offset.y, offset.z));
      break;
    case TransformChannel::LocalScale: transform_->SetLocalScale(base_ + offset); break;
  }
}

ShakeTrack::ShakeTrack(Transform& transform, TransformChannel channel, double duration, Vector3 strength,
                       int vibrato, float randomness, bool fadeOut)
    : MotionTrack(transform, channel),
      duration_(duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeTrack::Prepare() {
  // 10 jolts per second over 0.5 s give 5; over 0.1 s they give 1, which is raised to 2.
  const int jolts = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato_) * duration_)));
  points_.assign(1, Vector3::Zero());
  Vector3 direction = RandomDirection();
  for (int k = 0; k < jolts; ++k) {
    // At randomness 180 the random part is as long as the reversed direction and can cancel it;
    // the plain reversal then stands in, as a near-zero vector has no direction.
    if (k > 0) direction = Normalized(-direction + RandomDirection() * (randomness_ / 180.0f), -direction);
    // With 4 jolts the factors are 1, 0.75, 0.5 and 0.25.
    const float fade = fadeOut_ ? static_cast<float>(jolts - k) / static_cast<float>(jolts) : 1.0f;
    points_.push_back(Vector3::Scale(direction, strength_) * fade);
  }
  points_.push_back(Vector3::Zero());
}

Vector3 ShakeTrack::Offset(float progress) const {
  if (points_.size() < 2) return Vector3::Zero();
  const float segments = static_cast<float>(points_.size() - 1);
  const float at = std::clamp(progress, 0.0f, 1.0f) * segments;
  // At progress 1 the index would land on the last point, so it is held one back and index + 1
  // stays in range. With 7 points, progress 0.25 gives 1.5: halfway between points 1 and 2.
  const auto index = std::min(static_cast<std::size_t>(at), points_.size() - 2);
  return TweenValue<Vector3>::Lerp(points_[index], points_[index + 1], at - static_cast<float>(index));
}

Vector3 PunchTrack::Offset(float progress) const {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  const auto halfSwings = static_cast<float>(std::max(1, vibrato_));
  // With 4 half-swings and elasticity 0.5, t = 0.125 gives 0.875 of the punch and t = 0.375 gives
  // -0.3125 of it.
  float wave = std::sin(kPi * halfSwings * t);
  if (wave < 0.0f) wave *= std::clamp(elasticity_, 0.0f, 1.0f);
  return punch_ * (wave * (1.0f - t));
}

Vector3 JumpTrack::Offset(float progress) const {
  // Progress is not clamped here, so an overshooting ease carries the line past its ends, while
  // the arc stays 0 there. With 2 jumps, progress 0.25 is the top of the first arc.
  const Vector3 line = (end_ - Base()) * progress;
  const float along = progress * static_cast<float>(std::max(1, jumps_));
  const float within = along - std::floor(along);
  const float arc = progress >= 1.0f || progress <= 0.0f ? 0.0f : 4.0f * within * (1.0f - within) * power_;
  return line + Vector3{0.0f, arc, 0.0f};
}

}  // namespace kavrik::platform

// Motion tracks of a transform, each an offset from the value found at the start (the base):
//   ShakeTrack  random jolts: `vibrato` jolts per second (at least 2 in all), each against the
//               direction of the one before, turned by up to `randomness` degrees' worth of a
//               random direction (0: straight back and forth, 180: anywhere), scaled per axis by
//               `strength`, fading to nothing when `fadeOut`; it ends on the base. The directions
//               come from TweenManager's random source when the tween starts.
//   PunchTrack  a swing towards `punch` and back, `vibrato` half-swings, the ones past the base
//               scaled by `elasticity` (0..1), dying out linearly; it ends on the base.
//   JumpTrack   from the base to `end` in a line, plus `jumps` arcs up the y axis of `power`
//               height (parabolas, each as long as the others); it ends on `end`.
// Rotation offsets are Euler angles in degrees, turned after the base rotation. The offset is a
// function of the eased progress alone: Incremental loops play as Restart.
//
// Main thread only; owned by their Tweener, which checks that the transform's object lives before
// each call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/tweener.h"

namespace kavrik::platform {

class Transform;

// Which value of a transform a motion track moves.
enum class TransformChannel { Position, LocalPosition, LocalRotation, LocalScale };

class MotionTrack : public ValueTrack {
 public:
  void Capture() final;
  void Apply(float progress, std::int64_t loop) final;

 protected:
  MotionTrack(Transform& transform, TransformChannel channel) : transform_(&transform), channel_(channel) {}

  virtual void Prepare() {}
  virtual Vector3 Offset(float progress) const = 0;
  Vector3 Base() const { return base_; }

 private:
  Transform* transform_;
  TransformChannel channel_;
  Vector3 base_;
  Quaternion baseRotation_;
};

class ShakeTrack final : public MotionTrack {
 public:
  ShakeTrack(Transform& transform, TransformChannel channel, double duration, Vector3 strength, int vibrato,
             float randomness, bool fadeOut);

 protected:
  void Prepare() override;
  Vector3 Offset(float progress) const override;

 private:
  double duration_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  std::vector<Vector3> points_;  // base, the jolts, base again
};

class PunchTrack final : public MotionTrack {
 public:
  PunchTrack(Transform& transform, TransformChannel channel, Vector3 punch, int vibrato, float elasticity)
      : MotionTrack(transform, channel), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

 protected:
  Vector3 Offset(float progress) const override;

 private:
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
};

class JumpTrack final : public MotionTrack {
 public:
  JumpTrack(Transform& transform, TransformChannel channel, Vector3 end, float power, int jumps)
      : MotionTrack(transform, channel), end_(end), power_(power), jumps_(jumps) {}

 protected:
  Vector3 Offset(float progress) const override;

 private:
  Vector3 end_;
  float power_;
  int jumps_;
};

}  // namespace kavrik::platform

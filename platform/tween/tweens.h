// Tweens: the factories of tweens. Every factory returns a playing tween, already handed to the
// TweenManager, that first moves in the next frame; configure it through its fluent setters
// before then (see tween.h for the rules every tween follows, sequence.h for sequences).
//
//   To(getter, setter, end, duration)  any float, Vector2, Vector3, Color or Quaternion value;
//                                      untargeted unless SetTarget is called.
//   Fade(target, getter, setter, a)    a colour's alpha to `a`, its other channels left as found.
//   Move / LocalMove                   a transform's world / local position (all axes, or one).
//   Rotate / LocalRotate               to Euler angles in degrees: RotateMode::Fast turns the
//                                      shorter way to the rotation they give; FastBeyond360 turns
//                                      each angle from the current Euler angles (EulerAngles) to
//                                      the given value, so (0, 0, 360) makes a whole turn. To a
//                                      quaternion: the shorter way.
//   Scale                              a transform's local scale (all axes, uniform, or one).
//   Jump / LocalJump                   to a position with `jumps` arcs of `power` height (y).
//   Shake / Punch                      a transform's local position, local rotation (Euler
//                                      degrees) or local scale (motion_tracks.h); Linear ease.
//   NewSequence()                      an empty sequence.
// Transform tweens target their transform: they die with its scene object and are killed by
// TweenManager::Kill(transform).
//
// Main thread only.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/math.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_target.h"
#include "platform/tween/tweener.h"

namespace kavrik::platform {

class Transform;

enum class Axis { X, Y, Z };
enum class RotateMode { Fast, FastBeyond360 };
enum class TransformProperty { Position, Rotation, Scale };

template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Color> || std::same_as<T, Quaternion>;

class Tweens {
 public:
  template <typename T>
  using Getter = std::function<T()>;
  template <typename T>
  using Setter = std::function<void(T)>;
  using TweenerPtr = std::shared_ptr<Tweener>;

  Tweens() = delete;

  // T is deduced from `end` alone, so lambdas can be passed as they are.
  template <Tweenable T>
  static TweenerPtr To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                       double duration);
  static TweenerPtr Fade(TweenTarget target, Getter<Color> getter, Setter<Color> setter, float alpha,
                         double duration);

  static TweenerPtr Move(Transform& transform, Vector3 end, double duration);
  static TweenerPtr Move(Transform& transform, Axis axis, float end, double duration);
  static TweenerPtr LocalMove(Transform& transform, Vector3 end, double duration);
  static TweenerPtr LocalMove(Transform& transform, Axis axis, float end, double duration);

  static TweenerPtr Rotate(Transform& transform, Vector3 euler, double duration,
                           RotateMode mode = RotateMode::Fast);
  static TweenerPtr Rotate(Transform& transform, Quaternion end, double duration);
  static TweenerPtr LocalRotate(Transform& transform, Vector3 euler, double duration,
                                RotateMode mode = RotateMode::Fast);
  static TweenerPtr LocalRotate(Transform& transform, Quaternion end, double duration);

  static TweenerPtr Scale(Transform& transform, Vector3 end, double duration);
  static TweenerPtr Scale(Transform& transform, float end, double duration);
  static TweenerPtr Scale(Transform& transform, Axis axis, float end, double duration);

  static TweenerPtr Jump(Transform& transform, Vector3 end, float power, int jumps, double duration);
  static TweenerPtr LocalJump(Transform& transform, Vector3 end, float power, int jumps, double duration);

  static TweenerPtr Shake(Transform& transform, TransformProperty property, double duration, Vector3 strength,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  static TweenerPtr Punch(Transform& transform, TransformProperty property, Vector3 punch, double duration,
                          int vibrato = 10, float elasticity = 1.0f);

  static std::shared_ptr<Sequence> NewSequence() { return Sequence::Create(); }
};

}  // namespace kavrik::platform

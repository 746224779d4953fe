/*
 * Builds each tween from a track, which captures the start value and writes the later ones, and a
 * Tweener that owns that track and runs it over the duration. The Move, Rotate and Scale factories
 * pass pairs of Transform member functions to the templates below, which wrap them in getter and
 * setter closures for a PropertyTrack. Jumps, shakes and punches give the transform itself to a
 * motion track. The closures hold a plain Transform pointer, so the target set on the tweener is
 * what ties the tween to the transform's life. The closures run later, when the track captures or
 * applies, so a start value is not read while the factory runs.
 */
#include "platform/tween/tweens.h"

#include <utility>

#include "platform/engine/transform.h"
#include "platform/tween/motion_tracks.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/value_tracks.h"

namespace kavrik::platform {

namespace {

using TweenerPtr = Tweens::TweenerPtr;

// T decides how the value is interpolated, which is why a rotation can be tweened as a Quaternion
// or as a Vector3 of angles. Empty functions are accepted here; PropertyTrack::Capture throws
// std::invalid_argument for them later.
template <typename T>
TweenerPtr MakeProperty(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end,
                        double duration) {
  auto tweener = Tweener::Create(
      std::make_unique<PropertyTrack<T>>(std::move(getter), std::move(setter), end), duration);
  tweener->SetTarget(target);
  return tweener;
}

// Returns a reference, so one helper serves both to read a component and to replace it. Z breaks
// out to the last return, which gives the function a return value on every path.
float& AxisOf(Vector3& v, Axis axis) {
  switch (axis) {
    case Axis::X: return v.x;
    case Axis::Y: return v.y;
    case Axis::Z: break;
  }
  return v.z;
}

// One axis of a vector property of `transform`, as a float property.
template <typename Get, typename Set>
TweenerPtr MakeAxis(Transform& transform, Axis axis, float end, double duration, Get get, Set set) {
  // The closures outlive this call, so they copy a pointer; capturing `transform` by value would
  // copy the Transform itself and move the copy.
  Transform* t = &transform;
  return MakeProperty<float>(
      transform,
      [t, axis, get] {
        Vector3 v = (t->*get)();
        return AxisOf(v, axis);
      },
      [t, axis, get, set](float value) {
        // The vector is read again at every step and one component replaced, so tweens of
        // different axes can run side by side. From (1, 2, 3), an X step to 5 writes (5, 2, 3),
        // and a Y step to 8 after it writes (5, 8, 3).
        Vector3 v = (t->*get)();
        AxisOf(v, axis) = value;
        (t->*set)(v);
      },
      end, duration);
}

// Writes all three components at every step, so it overrides an axis tween running on the same
// property, unlike two MakeAxis tweens, which share the vector.
template <typename Get, typename Set>
TweenerPtr MakeVector(Transform& transform, Vector3 end, double duration, Get get, Set set) {
  Transform* t = &transform;
  return MakeProperty<Vector3>(
      transform, [t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, end, duration);
}

template <typename Get, typename Set>
TweenerPtr MakeRotation(Transform& transform, Vector3 euler, double duration, RotateMode mode, Get get,
                        Set set) {
  Transform* t = &transform;
  // The mode picks the type that is interpolated. As a quaternion the end is a bare rotation and
  // whole turns are lost: (0, 0, 360) is the same rotation as (0, 0, 0).
  if (mode == RotateMode::Fast) {
    return MakeProperty<Quaternion>(
        transform, [t, get] { return (t->*get)(); }, [t, set](Quaternion q) { (t->*set)(q); },
        Quaternion::Euler(euler.x, euler.y, euler.z), duration);
  }
  // Here the angles are interpolated as plain numbers and a quaternion is built from them at each
  // step, so turns count. From z = 90 to 360 the object turns through 270 degrees, where the
  // quaternion path would take the 90 degrees the other way.
  return MakeProperty<Vector3>(
      transform, [t, get] { return EulerAngles((t->*get)()); },
      [t, set](Vector3 v) { (t->*set)(Quaternion::Euler(v.x, v.y, v.z)); }, euler, duration);
}

// The same closures as the Fast branch of MakeRotation, with the end used as given instead of
// converted from Euler angles.
template <typename Get, typename Set>
TweenerPtr MakeQuaternion(Transform& transform, Quaternion end, double duration, Get get, Set set) {
  Transform* t = &transform;
  return MakeProperty<Quaternion>(
      transform, [t, get] { return (t->*get)(); }, [t, set](Quaternion q) { (t->*set)(q); }, end, duration);
}

// Maps onto local channels only, so a shaken or punched object still follows its parent. Scale
// takes the final return, as does a value outside the enum.
TransformChannel ChannelOf(TransformProperty property) {
  switch (property) {
    case TransformProperty::Position: return TransformChannel::LocalPosition;
    case TransformProperty::Rotation: return TransformChannel::LocalRotation;
    case TransformProperty::Scale: break;
  }
  return TransformChannel::LocalScale;
}

// Counterpart of MakeProperty for tracks that write to the transform themselves; it takes over the
// track and sets the target in the same way.
TweenerPtr MakeMotion(Transform& transform, std::unique_ptr<ValueTrack> track, double duration, bool linear) {
  auto tweener = Tweener::Create(std::move(track), duration);
  tweener->SetTarget(transform);
  // Shake and Punch ask for Linear here. Jumps pass false and keep the ease that Tweener::Create
  // gave them.
  if (linear) tweener->SetEase(Ease::Linear);
  return tweener;
}

}  // namespace

// The default TweenTarget names no object, so whatever the getter and setter refer to must stay
// valid for as long as the tween can run.
template <Tweenable T>
TweenerPtr Tweens::To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                      double duration) {
  return MakeProperty<T>(TweenTarget(), std::move(getter), std::move(setter), end, duration);
}

// The body of To is in this source file, so other files can link only against the types
// instantiated here. The list must match the Tweenable concept: a type added there alone would
// compile at the call and then fail to link.
template TweenerPtr Tweens::To<float>(Getter<float>, Setter<float>, float, double);
template TweenerPtr Tweens::To<Vector2>(Getter<Vector2>, Setter<Vector2>, Vector2, double);
template TweenerPtr Tweens::To<Vector3>(Getter<Vector3>, Setter<Vector3>, Vector3, double);
template TweenerPtr Tweens::To<Color>(Getter<Color>, Setter<Color>, Color, double);
template TweenerPtr Tweens::To<Quaternion>(Getter<Quaternion>, Setter<Quaternion>, Quaternion, double);

// Bypasses MakeProperty because the end is a float while the functions deal in Color; a
// PropertyTrack<Color> would write all four channels and undo changes made to the others
// meanwhile.
TweenerPtr Tweens::Fade(TweenTarget target, Getter<Color> getter, Setter<Color> setter, float alpha,
                        double duration) {
  auto tweener =
      Tweener::Create(std::make_unique<AlphaTrack>(std::move(getter), std::move(setter), alpha), duration);
  tweener->SetTarget(std::move(target));
  return tweener;
}

TweenerPtr Tweens::Move(Transform& transform, Vector3 end, double duration) {
  return MakeVector(transform, end, duration, &Transform::Position, &Transform::SetPosition);
}

// The other two components are read back in world space at each step, so they keep whatever a
// moving parent gives them.
TweenerPtr Tweens::Move(Transform& transform, Axis axis, float end, double duration) {
  return MakeAxis(transform, axis, end, duration, &Transform::Position, &Transform::SetPosition);
}

TweenerPtr Tweens::LocalMove(Transform& transform, Vector3 end, double duration) {
  return MakeVector(transform, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

TweenerPtr Tweens::LocalMove(Transform& transform, Axis axis, float end, double duration) {
  return MakeAxis(transform, axis, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

TweenerPtr Tweens::Rotate(Transform& transform, Vector3 euler, double duration, RotateMode mode) {
  return MakeRotation(transform, euler, duration, mode, &Transform::Rotation, &Transform::SetRotation);
}

TweenerPtr Tweens::Rotate(Transform& transform, Quaternion end, double duration) {
  return MakeQuaternion(transform, end, duration, &Transform::Rotation, &Transform::SetRotation);
}

// The angles are relative to the parent, so the parent's own rotation adds to the result; Rotate
// with the same angles gives a world rotation.
TweenerPtr Tweens::LocalRotate(Transform& transform, Vector3 euler, double duration, RotateMode mode) {
  return MakeRotation(transform, euler, duration, mode, &Transform::LocalRotation,
                      &Transform::SetLocalRotation);
}

TweenerPtr Tweens::LocalRotate(Transform& transform, Quaternion end, double duration) {
  return MakeQuaternion(transform, end, duration, &Transform::LocalRotation, &Transform::SetLocalRotation);
}

TweenerPtr Tweens::Scale(Transform& transform, Vector3 end, double duration) {
  return MakeVector(transform, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

// The explicit Vector3 selects the vector overload. An end of 2 becomes (2, 2, 2), so an object
// that starts at (1, 3, 1) ends with equal axes.
TweenerPtr Tweens::Scale(Transform& transform, float end, double duration) {
  return Scale(transform, Vector3{end, end, end}, duration);
}

TweenerPtr Tweens::Scale(Transform& transform, Axis axis, float end, double duration) {
  return MakeAxis(transform, axis, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

// Differs from LocalJump only in the channel, which settles whether `end` is a world or a local
// position.
TweenerPtr Tweens::Jump(Transform& transform, Vector3 end, float power, int jumps, double duration) {
  return MakeMotion(transform,
                    std::make_unique<JumpTrack>(transform, TransformChannel::Position, end, power, jumps),
                    duration, false);
}

TweenerPtr Tweens::LocalJump(Transform& transform, Vector3 end, float power, int jumps, double duration) {
  return MakeMotion(
      transform, std::make_unique<JumpTrack>(transform, TransformChannel::LocalPosition, end, power, jumps),
      duration, false);
}

// The duration goes to the track as well as to the tweener, and the two must stay equal.
// PunchTrack takes no duration.
TweenerPtr Tweens::Shake(Transform& transform, TransformProperty property, double duration, Vector3 strength,
                         int vibrato, float randomness, bool fadeOut) {
  return MakeMotion(transform,
                    std::make_unique<ShakeTrack>(transform, ChannelOf(property), duration, strength, vibrato,
                                                 randomness, fadeOut),
                    duration, true);
}

TweenerPtr Tweens::Punch(Transform& transform, TransformProperty property, Vector3 punch, double duration,
                         int vibrato, float elasticity) {
  return MakeMotion(transform,
                    std::make_unique<PunchTrack>(transform, ChannelOf(property), punch, vibrato, elasticity),
                    duration, true);
}

}  // namespace kavrik::platform

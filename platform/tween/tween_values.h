// TweenValue<T>: the arithmetic a tween needs of the types it animates (float, Vector2, Vector3,
// Color, Quaternion), and EulerAngles, the inverse of Quaternion::Euler.
//
//   Lerp(a, b, t)   a at t = 0 and exactly b at t = 1; other t (an overshooting ease) extrapolate.
//                   Quaternions turn along the shorter arc from a to b.
//   Shift(a, b, k)  the start of loop k of an Incremental tween from a to b: a moved k times by
//                   the change from a to b (for quaternions, turned k times by the turn).
//
// Plain functions; any thread.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace kavrik::platform {

template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static float Lerp(float a, float b, float t);
  static float Shift(float a, float b, std::int64_t k);
};

template <>
struct TweenValue<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 Shift(Vector2 a, Vector2 b, std::int64_t k);
};

template <>
struct TweenValue<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 Shift(Vector3 a, Vector3 b, std::int64_t k);
};

template <>
struct TweenValue<Color> {
  static Color Lerp(Color a, Color b, float t);
  static Color Shift(Color a, Color b, std::int64_t k);
};

template <>
struct TweenValue<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion Shift(Quaternion a, Quaternion b, std::int64_t k);
};

// Euler angles in degrees, each in [0, 360), such that Quaternion::Euler(x, y, z) gives `rotation`
// back (at x = +-90 degrees, where y and z turn about the same axis, z is taken as 0).
Vector3 EulerAngles(Quaternion rotation);

}  // namespace kavrik::platform

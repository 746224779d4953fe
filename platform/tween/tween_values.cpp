/*
 * Blends and shifts values component by component, and quaternions by way of the turn between
 * them. TurnBetween gives that turn as an angle and axis, which Lerp scales by t and Shift by the
 * loop count before applying it on the left of a.
 */
#include "platform/tween/tween_values.h"

#include <algorithm>
#include <cmath>

namespace kavrik::platform {

namespace {

constexpr float kRadiansToDegrees = 1.0f / Quaternion::kDegreesToRadians;

float Mix(float a, float b, float t) {
  // Rounding can miss b: in floats, a = 1e8 and b = 1 would give 0.
  if (t == 1.0f) return b;
  return a + (b - a) * t;
}

// From 2 to 5 with k = 3 this gives 11.
float Step(float a, float b, std::int64_t k) { return a + (b - a) * static_cast<float>(k); }

// The turn from a to b along the shorter arc, as an angle in degrees about a unit axis.
struct Turn {
  float degrees = 0.0f;
  Vector3 axis{0.0f, 0.0f, 1.0f};
};

Turn TurnBetween(Quaternion a, Quaternion b) {
  Quaternion delta = (b * a.Normalized().Inverse()).Normalized();
  // q and -q are the same rotation; w = -0.5 would read as 240 degrees, and flipped it is 120
  // about the opposite axis.
  if (delta.w < 0.0f) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  const float sine = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
  // Almost no turn: the axis would come from a division by nearly 0, so the default of 0 degrees
  // stands.
  if (sine < 1e-6f) return {};
  const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f)) * kRadiansToDegrees;
  return {angle, {delta.x / sine, delta.y / sine, delta.z / sine}};
}

float Degrees360(float radians) {
  float degrees = std::fmod(radians * kRadiansToDegrees, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, which lies outside the range.
  return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

float TweenValue<float>::Lerp(float a, float b, float t) { return Mix(a, b, t); }
float TweenValue<float>::Shift(float a, float b, std::int64_t k) { return Step(a, b, k); }

Vector2 TweenValue<Vector2>::Lerp(Vector2 a, Vector2 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vector2 TweenValue<Vector2>::Shift(Vector2 a, Vector2 b, std::int64_t k) {
  return {Step(a.x, b.x, k), Step(a.y, b.y, k)};
}

Vector3 TweenValue<Vector3>::Lerp(Vector3 a, Vector3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Vector3 TweenValue<Vector3>::Shift(Vector3 a, Vector3 b, std::int64_t k) {
  return {Step(a.x, b.x, k), Step(a.y, b.y, k), Step(a.z, b.z, k)};
}

Color TweenValue<Color>::Lerp(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
Color TweenValue<Color>::Shift(Color a, Color b, std::int64_t k) {
  return {Step(a.r, b.r, k), Step(a.g, b.g, k), Step(a.b, b.b, k), Step(a.a, b.a, k)};
}

Quaternion TweenValue<Quaternion>::Lerp(Quaternion a, Quaternion b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  const Turn turn = TurnBetween(a, b);
  return (Quaternion::AngleAxis(turn.degrees * t, turn.axis) * a).Normalized();
}

Quaternion TweenValue<Quaternion>::Shift(Quaternion a, Quaternion b, std::int64_t k) {
  if (k == 0) return a;
  const Turn turn = TurnBetween(a, b);
  // A turn of 90 degrees with k = 10 makes 900, reduced to 180. Reducing by 360 could flip the
  // quaternion's sign.
  const float degrees =
      std::fmod(turn.degrees * static_cast<float>(k), 720.0f);  // a quaternion repeats at 720
  return (Quaternion::AngleAxis(degrees, turn.axis) * a).Normalized();
}

Vector3 EulerAngles(Quaternion rotation) {
  const Quaternion q = rotation.Normalized();
  // Rows of the rotation matrix Ry * Rx * Rz that Quaternion::Euler builds.
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  // asin stays within +-90 degrees, so Euler(120, 0, 0) comes back as (60, 180, 180), the same
  // rotation.
  const float x = std::asin(sinX);
  if (std::fabs(sinX) < 0.99999f) {
    return {Degrees360(x), Degrees360(std::atan2(m02, m22)), Degrees360(std::atan2(m10, m11))};
  }
  // Near the poles cos x is almost 0 and the other atan2 arguments vanish. At x = 90 only y - z
  // can be told: (90, 50, 20) gives (90, 30, 0).
  return {Degrees360(x), Degrees360(std::atan2(-m20, m00)), 0.0f};
}

}  // namespace kavrik::platform

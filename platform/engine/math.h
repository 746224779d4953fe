// Small value types of the engine layer: Vector2, Vector3, Quaternion (unit rotation, angles in
// degrees where given), Color (linear RGBA, 0..1). Plain values: copyable, no invariants beyond a
// quaternion being normalised when built through Euler, LookRotation or Normalized. Any thread.
#pragma once

#include <cmath>

namespace kavrik::platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

  // A vector no longer than this has no usable direction (Normalized, Quaternion::LookRotation).
  static constexpr float kEpsilon = 1e-5f;

  float Length() const { return std::sqrt(Dot(*this, *this)); }
  // This vector scaled to length 1; Zero when it is no longer than kEpsilon.
  Vector3 Normalized() const {
    const float length = Length();
    return length > kEpsilon ? *this * (1.0f / length) : Zero();
  }

  // Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Component-wise quotient; a zero divisor gives 0 in that component instead of infinity.
  static Vector3 InverseScale(Vector3 a, Vector3 b) {
    auto div = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by z degrees about Z, then x about X, then y about Y (the engine's Euler order).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
  }

  // Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives Identity).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const float length = std::sqrt(Vector3::Dot(axis, axis));
    if (length == 0.0f) return Identity();
    const float half = degrees * 0.5f * kDegreesToRadians;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
  }

  // The rotation whose forward axis (Z) is `forward` and whose up axis (Y) is as near `up` as it can
  // be. A `forward` no longer than Vector3::kEpsilon gives Identity. An `up` that is zero, or
  // within kEpsilon (as a sine) of the forward axis, leaves the roll open: the world up, then the
  // world right, stand in for it. The length of `up` does not matter otherwise, however short.
  static Quaternion LookRotation(Vector3 forward, Vector3 up);

  // The inverse of a unit quaternion.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  Quaternion Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length == 0.0f) return Identity();
    return {x / length, y / length, z / length, w / length};
  }

  // Composition: (a * b) rotates by b first, then by a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }

  // Rotates a vector by a unit quaternion.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }

  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;

  static constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
};

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  friend constexpr bool operator==(Color a, Color b) = default;
};

}  // namespace kavrik::platform

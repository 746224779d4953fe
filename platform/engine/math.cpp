#include "platform/engine/math.h"

namespace kavrik::platform {

namespace {

// The unit right axis for an up `along` and a unit `forward`, or Zero when `along` gives none.
// The test is on the sine of the angle between the two, not on a length: a short `along` square
// to the forward axis still gives its right axis, a zero one or one on the axis never does.
Vector3 UnitRight(Vector3 along, Vector3 forward) {
  const Vector3 right = Vector3::Cross(along, forward);
  const float length = right.Length();
  if (length <= Vector3::kEpsilon * along.Length()) return Vector3::Zero();
  return right * (1.0f / length);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = UnitRight(up, f);
  if (r == Vector3::Zero()) r = UnitRight({0.0f, 1.0f, 0.0f}, f);
  if (r == Vector3::Zero()) r = UnitRight({1.0f, 0.0f, 0.0f}, f);
  const Vector3 u = Vector3::Cross(f, r);
  // The rotation matrix with columns r, u, f, as a quaternion, from its largest diagonal term.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

}  // namespace kavrik::platform

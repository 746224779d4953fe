// Vector3's length and direction, and Quaternion::LookRotation on the inputs the seat decks and the
// table give it: unit forward axes, with an up that is a unit vector, a direction of any length
// square to forward, or nothing at all. The expected rotations are worked out by hand from the
// matrix whose columns are the right, up and forward axes.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/math.h"

namespace kavrik::platform {
namespace {

constexpr float kHalfSqrt2 = 0.70710678f;
constexpr float kTolerance = 1e-5f;

TEST(EngineMathTest, NormalizedGivesUnitVectorsAndZeroBelowEpsilon) {
  EXPECT_FLOAT_EQ((Vector3{3.0f, 4.0f, 0.0f}).Length(), 5.0f);
  const Vector3 unit = Vector3{3.0f, 4.0f, 0.0f}.Normalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);
  EXPECT_EQ(unit.z, 0.0f);
  EXPECT_EQ((Vector3{1e-6f, 0.0f, 0.0f}).Normalized(), Vector3::Zero());
  EXPECT_EQ((Vector3{0.0f, 1e-5f, 0.0f}).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_FLOAT_EQ((Vector3{0.0f, 2e-5f, 0.0f}).Normalized().y, 1.0f);
}

TEST(EngineMathTest, LookRotationTable) {
  struct Case {
    std::string name;
    Vector3 forward;
    Vector3 up;
    Quaternion expected;
  };
  const Case cases[] = {
      // A hand card facing the camera, its throw direction straight up.
      {"deck_forward_z_unit_up", {0, 0, 1}, {0, 1, 0}, {0, 0, 0, 1}},
      {"deck_forward_x_unit_up", {1, 0, 0}, {0, 1, 0}, {0, kHalfSqrt2, 0, kHalfSqrt2}},
      // The card sits on its throw point: no up, the world up stands in.
      {"deck_zero_up", {0, 0, 1}, {0, 0, 0}, {0, 0, 0, 1}},
      // Forward on the world up as well: the world right stands in.
      {"deck_forward_world_up_zero_up", {0, 1, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, -0.5f}},
      // Within 1e-5 (as a sine) of the world up counts as on it, so the world right still decides.
      {"deck_forward_near_world_up_zero_up", {1e-6f, 1, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, -0.5f}},
      // The table's seat directions: not normalised, square to the trump point's forward.
      {"table_long_direction_down", {0, 0, 1}, {0, -1.5f, 0}, {0, 0, 1, 0}},
      {"table_short_direction_right", {0, 0, 1}, {1e-8f, 0, 0}, {0, 0, -kHalfSqrt2, kHalfSqrt2}},
      {"table_zero_direction", {0, 0, 1}, {0, 0, 0}, {0, 0, 0, 1}},
      // An up on the forward axis leaves the roll open, like no up at all.
      {"up_along_forward", {0, 0, 1}, {0, 0, 2}, {0, 0, 0, 1}},
      // Forward need not be unit length; backwards turns half round the up axis.
      {"long_forward_backwards", {0, 0, -3}, {0, 1, 0}, {0, 1, 0, 0}},
      {"zero_forward", {0, 0, 0}, {0, 1, 0}, {0, 0, 0, 1}},
      {"forward_below_epsilon", {0, 0, 1e-6f}, {1, 0, 0}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(q.x, c.expected.x, kTolerance);
    EXPECT_NEAR(q.y, c.expected.y, kTolerance);
    EXPECT_NEAR(q.z, c.expected.z, kTolerance);
    EXPECT_NEAR(q.w, c.expected.w, kTolerance);
  }
}

}  // namespace
}  // namespace kavrik::platform

/*
 * Checks the easing curves and the value arithmetic that tweens are built on. The ease tests
 * compare Evaluate with values worked out by hand, then check the end points and names of all
 * eases up to Flash. The value tests turn Euler angles, in degrees, into quaternions and back, and
 * interpolate between two rotations. Float results are compared within a tolerance, except where
 * the end value must be hit exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_values.h"

namespace kavrik::platform {
namespace {

TEST(TweenEase, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Expected values follow from the curve formulas. OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, InExpo
  // at 0.5 is 2^-5 = 0.03125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. An in-out curve runs
  // the in half at double speed and half height: InOutBounce at 0.25 is InBounce at 0.5 halved,
  // 0.1171875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.0f},  // a quarter period in, the swing crosses the end value
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
      {Ease::Flash, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(TweenEase, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsByName) {
  // Relies on the enumerators being consecutive from 0 with Flash last; an ease added after Flash
  // would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(ToString(ease)));
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(ParseEase(ToString(ease)), ease);
  }
  // Names must match in case as well; an unknown one gives nullopt.
  EXPECT_EQ(ParseEase("inoutbounce"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

TEST(TweenEase, ParametersShapeBackElasticAndFlash) {
  EaseSettings back{.ease = Ease::OutBack, .overshoot = 0.0f};
  EXPECT_NEAR(Evaluate(back, 0.5f), 0.875f, 1e-6f);  // no overshoot: a cubic out
  // With two flashes the value rises to 1 in the first half and falls back to 0 in the second.
  EaseSettings flash{.ease = Ease::Flash, .flashes = 2};
  EXPECT_NEAR(Evaluate(flash, 0.5f), 1.0f, 1e-6f);  // at the end value half-way
  EXPECT_NEAR(Evaluate(flash, 1.0f), 0.0f, 1e-6f);  // an even count ends where it began
  EaseSettings wide{.ease = Ease::OutElastic, .amplitude = 2.0f, .period = 0.6f};
  EaseSettings narrow{.ease = Ease::OutElastic};
  // Shows only that amplitude and period have an effect, not what the exact values are.
  EXPECT_NE(Evaluate(wide, 0.3f), Evaluate(narrow, 0.3f));
}

TEST(TweenValues, EulerAnglesInvertsQuaternionEuler) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {350, 10, 200}, {10, 270, 5}, {89, 0, 0}};
  for (const Vector3& angles : cases) {
    SCOPED_TRACE(std::to_string(angles.x) + "," + std::to_string(angles.y) + "," + std::to_string(angles.z));
    const Quaternion q = Quaternion::Euler(angles.x, angles.y, angles.z);
    const Vector3 back = EulerAngles(q);
    const Quaternion again = Quaternion::Euler(back.x, back.y, back.z);
    // Compares rotations rather than angles, because different angle triples can describe the same
    // rotation. The dot product of two unit quaternions is 1 or -1 when the rotations match, as q
    // and -q are the same rotation, hence fabs.
    EXPECT_NEAR(std::fabs(q.x * again.x + q.y * again.y + q.z * again.z + q.w * again.w), 1.0f, 1e-5f);
    for (float a : {back.x, back.y, back.z}) {
      // Angles come back in the range 0 up to, but not including, 360.
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
  }
  const Vector3 plain = EulerAngles(Quaternion::Euler(30, 45, 60));
  EXPECT_NEAR(plain.x, 30.0f, 1e-3f);
  EXPECT_NEAR(plain.y, 45.0f, 1e-3f);
  EXPECT_NEAR(plain.z, 60.0f, 1e-3f);
}

TEST(TweenValues, QuaternionLerpTakesTheShorterArcAndHitsTheEndExactly) {
  const Quaternion from = Quaternion::Euler(0, 0, 350);
  const Quaternion to = Quaternion::Euler(0, 0, 10);
  const Vector3 half = EulerAngles(TweenValue<Quaternion>::Lerp(from, to, 0.5f));
  // The angle may come back just above 0 or just below 360. Shifting by 180 around the fmod folds
  // both to near 0: 359.9999 becomes about -0.0001.
  EXPECT_NEAR(std::fmod(half.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);  // through 0, not 180
  // Exact equality on purpose: computing from + (to - from) * 1 in floats can miss the end by a
  // rounding step.
  EXPECT_EQ(TweenValue<Quaternion>::Lerp(from, to, 1.0f), to);
  EXPECT_EQ(TweenValue<float>::Lerp(0.1f, 0.3f, 1.0f), 0.3f);
}

}  // namespace
}  // namespace kavrik::platform

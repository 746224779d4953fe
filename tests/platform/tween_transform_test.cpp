/*
 * Runs tweens on real engine objects and checks what they do to transforms, colours and plain
 * values. A test starts a tween, advances time by hand with Step and reads the target. Linear
 * easing is chosen where a midway value is checked, so half the time means half the way. The later
 * tests destroy targets or reset the engine while tweens run, and use the fixture's journal,
 * cleared just beforehand, to show that no callback is recorded after that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/tween_values.h"
#include "tween_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;

using TweenTransform = TweenTest;

// For values read in the middle of a tween, where interpolation may round. End values are compared
// with EXPECT_EQ instead, because a finished tween must land on them exactly.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives the angle in degrees between two unit quaternions, from 0 to 180. The dot product loses
// its sign because q and -q are the same rotation, and it is capped at 1 because rounding just
// above that would make acos return NaN. A turn of 270 degrees therefore reads as 90.
float AngleBetween(Quaternion a, Quaternion b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(1.0f, dot)) / Quaternion::kDegreesToRadians;
}

TEST_F(TweenTransform, MovesScalesAndAxesEndExactlyOnTheirValues) {
  SceneObject& parent = engine().CreateSceneObject("parent");
  SceneObject& card = engine().CreateSceneObject("card");
  parent.GetTransform().SetPosition({1, 1, 0});
  // With false the card keeps its local position of zero, so it starts at its parent's (1, 1, 0).
  // Halfway to (3, 5, 0) is then (2, 3, 0).
  card.GetTransform().SetParent(&parent.GetTransform(), false);
  Transform& t = card.GetTransform();
  Tweens::Move(t, {3, 5, 0}, 0.3)->SetEase(Ease::Linear);
  Tweens::Scale(t, 2.0f, 0.3)->SetEase(Ease::Linear);
  Step(0.15);
  ExpectNear(t.Position(), {2, 3, 0});
  ExpectNear(t.LocalScale(), {1.5f, 1.5f, 1.5f});
  Step(0.15);
  EXPECT_EQ(t.Position(), (Vector3{3, 5, 0}));
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
  // World (3, 5, 0) under a parent at (1, 1, 0) is local (2, 4, 0), so only y travels, from 4 to
  // 0.5, and x must still be 2 afterwards. No ease is set since only the end is checked.
  Tweens::LocalMove(t, Axis::Y, 0.5f, 0.2);
  Tweens::Scale(t, Axis::X, 1.0f, 0.2);
  Step(0.2);
  EXPECT_EQ(t.LocalPosition(), (Vector3{2, 0.5f, 0}));
  EXPECT_EQ(t.LocalScale(), (Vector3{1, 2, 2}));
}

TEST_F(TweenTransform, RotationsTurnTheShortWayOrPastAWholeTurn) {
  SceneObject& spinner = engine().CreateSceneObject("spinner");
  Transform& t = spinner.GetTransform();
  t.SetLocalRotation(Quaternion::Euler(0, 0, 350));
  // From 350 to 10 the short way is 20 degrees, so half the time lands on 0.
  Tweens::LocalRotate(t, Vector3{0, 0, 10}, 1.0)->SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(AngleBetween(t.LocalRotation(), Quaternion::Identity()), 0.0f, 1e-2f);  // through 0, not 180
  Step(0.5);
  EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(0, 0, 10));

  t.SetLocalRotation(Quaternion::Identity());
  // As a quaternion, 360 degrees equals the start, so a shortest-way turn would stand still. This
  // mode keeps the full angle: one turn in 2 seconds, 90 degrees for each half second.
  Tweens::LocalRotate(t, Vector3{0, 0, 360}, 2.0, RotateMode::FastBeyond360)
      ->SetEase(Ease::Linear)
      .SetLoops(Tween::kInfiniteLoops);
  std::vector<float> quarters;
  for (int i = 0; i < 3; ++i) {
    Step(0.5);
    quarters.push_back(AngleBetween(t.LocalRotation(), Quaternion::Identity()));
  }
  EXPECT_NEAR(quarters[0], 90.0f, 1e-2f);
  EXPECT_NEAR(quarters[1], 180.0f, 1e-2f);
  EXPECT_NEAR(quarters[2], 90.0f, 1e-2f);  // 270 degrees: a quarter short of the start
}

TEST_F(TweenTransform, IncrementalShortestRotationKeepsTurning) {
  SceneObject& spinner = engine().CreateSceneObject("spinner");
  Transform& t = spinner.GetTransform();
  // Incremental loops start where the last one ended, so the turns add up to -10 degrees instead
  // of falling back to the start. The single step below has to work through all ten loops.
  Tweens::LocalRotate(t, Vector3{0, 0, -1}, 0.1)->SetLoops(Tween::kInfiniteLoops, LoopType::Incremental);
  Step(1.0);  // ten loops of one degree each
  EXPECT_NEAR(AngleBetween(t.LocalRotation(), Quaternion::Euler(0, 0, -10)), 0.0f, 1e-2f);
}

TEST_F(TweenTransform, FadeChangesAlphaAloneAndColourTweensMixAllChannels) {
  Color tint{1.0f, 0.5f, 0.25f, 1.0f};
  SceneObject& sprite = engine().CreateSceneObject("sprite");
  // The tween reaches the colour only through these two functions, so tint has to outlive it.
  auto get = [&tint] { return tint; };
  auto set = [&tint](Color c) { tint = c; };
  Tweens::Fade(sprite, get, set, 0.0f, 1.0)->SetEase(Ease::Linear);
  Step(0.5);
  tint.r = 0.0f;  // changed by someone else meanwhile: the fade leaves it
  Step(0.5);
  EXPECT_EQ(tint, (Color{0.0f, 0.5f, 0.25f, 0.0f}));
  // Starts from what the fade left, (0, 0.5, 0.25, 0), so red and alpha both pass 0.5 at half
  // time. A generic tween knows no object until SetTarget names one.
  Tweens::To<Color>(get, set, Color{1, 1, 1, 1}, 1.0)->SetEase(Ease::Linear).SetTarget(sprite);
  Step(0.5);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);
}

TEST_F(TweenTransform, JumpsArcAndLand) {
  SceneObject& bar = engine().CreateSceneObject("bar");
  Transform& t = bar.GetTransform();
  t.SetLocalPosition({0, 0, 0});
  // One jump of height 0.4 in 0.4 seconds: at half time x is 1 and y is at its peak, then y comes
  // back to exactly 0.
  Tweens::LocalJump(t, {2, 0, 0}, 0.4f, 1, 0.4)->SetEase(Ease::Linear);
  Step(0.2);
  ExpectNear(t.LocalPosition(), {1, 0.4f, 0});
  Step(0.2);
  EXPECT_EQ(t.LocalPosition(), (Vector3{2, 0, 0}));
}

TEST_F(TweenTransform, ShakesAndPunchesStayWithinStrengthEndOnTheBaseAndRepeatForOneSeed) {
  // Plays one effect on a fresh object and returns the scale after each step. Twelve steps of 0.05
  // cover the whole 0.6 seconds, so the last sample is the finished tween and must equal the base
  // scale.
  auto run = [this](bool punch) {
    SceneObject& jackpot = engine().CreateSceneObject("jackpot");
    Transform& t = jackpot.GetTransform();
    const Vector3 strength{0.09f, 0.09f, 0.09f};
    if (punch) {
      Tweens::Punch(t, TransformProperty::Scale, strength, 0.6);
    } else {
      Tweens::Shake(t, TransformProperty::Scale, 0.6, strength, 20);
    }
    std::vector<Vector3> path;
    for (int i = 0; i < 12; ++i) {
      Step(0.05);
      path.push_back(t.LocalScale());
    }
    for (const Vector3& s : path) {
      EXPECT_LE(std::fabs(s.x - 1.0f), 0.09f + 1e-5f);
      EXPECT_LE(std::fabs(s.y - 1.0f), 0.09f + 1e-5f);
    }
    EXPECT_EQ(path.back(), Vector3::One());
    engine().DestroyImmediate(jackpot);
    return path;
  };
  for (const bool punch : {false, true}) {
    SCOPED_TRACE(punch ? "punch" : "shake");
    manager().SetRandomSeed(7);
    const std::vector<Vector3> first = run(punch);
    // Seeding again puts the generator back where the first run began; without it the second shake
    // would draw other numbers.
    manager().SetRandomSeed(7);
    EXPECT_EQ(run(punch), first);
    // The sample at 0.2 seconds must have left the base, or an effect that never moves would pass.
    EXPECT_NE(first[3], Vector3::One());
  }
}

TEST_F(TweenTransform, ATweenDiesWithItsDestroyedTargetWithoutTouchingIt) {
  SceneObject& card = engine().CreateSceneObject("card");
  auto move = Tweens::Move(card.GetTransform(), {1, 0, 0}, 1.0);
  Watch(*move, "move");
  Step(0.25);
  // Drops what the first step recorded, so an entry found later can only come from after the
  // destruction.
  journal.clear();
  engine().DestroyImmediate(card);  // the transform is gone: any touch now would be a fault
  Step(0.25);
  EXPECT_FALSE(move->IsActive());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTransform, ATargetDestroyedByAnotherTweensCallbackInTheSameStepIsNotTouched) {
  SceneObject& first = engine().CreateSceneObject("first");
  SceneObject& second = engine().CreateSceneObject("second");
  // This tween is started first and its callback runs before the watched one is advanced. The
  // callback destroys an object held by reference, so the test takes a single step: a second one
  // would run it again on a dead object.
  Tweens::Move(first.GetTransform(), {1, 0, 0}, 1.0)->OnUpdate([&] { engine().DestroyImmediate(second); });
  int secondSets = 0;
  Transform* doomed = &second.GetTransform();
  auto watched = Tweens::To<float>([doomed] { return doomed->LocalPosition().x; },
                                   [doomed, &secondSets](float x) {
                                     ++secondSets;
                                     doomed->SetLocalPosition({x, 0, 0});
                                   },
                                   1.0f, 1.0);
  // The functions above hide which object they use. Naming the target is what ties the tween to
  // the transform's life and keeps the raw pointer from being followed after it is gone.
  watched->SetTarget(second.GetTransform());
  Step(0.5);
  EXPECT_EQ(secondSets, 0);
  EXPECT_FALSE(watched->IsActive());
}

TEST_F(TweenTransform, ANestedTweenWhoseTargetDiesEndsAndItsSequenceGoesOn) {
  SceneObject& card = engine().CreateSceneObject("card");
  SceneObject& shadow = engine().CreateSceneObject("shadow");
  auto sequence = Tweens::NewSequence();
  auto cardMove = Tweens::Move(card.GetTransform(), {1, 0, 0}, 1.0);
  Watch(*cardMove, "card");
  sequence->Join(cardMove).Join(Tweens::Move(shadow.GetTransform(), {1, 0, 0}, 0.5));
  bool done = false;
  sequence->OnComplete([&] { done = true; });
  Step(0.25);
  journal.clear();
  engine().DestroyImmediate(card);
  // The three steps add up to the sequence's full second, so it completes although the card's move
  // ended at 0.25.
  Step(0.25);
  Step(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(shadow.GetTransform().Position(), (Vector3{1, 0, 0}));
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTransform, EngineResetAndSceneChangesKeepOrDropTweensAsTheDriverGoes) {
  SceneObject& kept = engine().CreateSceneObject("kept");
  // Otherwise the scene change would destroy the target and end the tween for that reason, which
  // would say nothing about the driver.
  kept.SetSurvivesSceneChange(true);
  auto move = Tweens::Move(kept.GetTransform(), {1, 0, 0}, 1.0);
  engine().ChangeScene();
  Step(0.5);
  EXPECT_TRUE(move->IsActive());  // the driver survives scene changes
  engine().ResetForTests();
  EXPECT_FALSE(move->IsActive());
  EXPECT_EQ(manager().ActiveCount(), 0u);
  float value = 0.0f;
  Linear(value, 1.0f, 1.0);  // a new driver comes with the next tween
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace kavrik::platform

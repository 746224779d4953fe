// The orthographic camera: exact screen, viewport and world conversions, their round trips, the
// aspect, the main camera, and the screen and its safe area.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::HasSubstr;

// No tolerance: meant for points whose arithmetic comes out exactly in floats. Comparing the axes
// one by one lets a failure name the one that is off.
void ExpectExact(Vector3 actual, Vector3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

class CameraTest : public UiFixture {
 protected:
  // 1280 x 720 at size 5: 72 pixels per world unit on both axes, the centre at (2, -1, -10).
  Camera& MakeCamera() {
    SceneObject& object = engine().CreateSceneObject("Main Camera");
    // Depth is measured from the camera, so with z at -10 a point at world z 0 has a screen z of
    // 10.
    object.GetTransform().SetPosition({2.0f, -1.0f, -10.0f});
    Camera& camera = *object.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    return camera;
  }
};

TEST_F(CameraTest, ScreenAndWorldPointsMapExactly) {
  Camera& camera = MakeCamera();
  struct Case {
    const char* name;
    Vector3 world;
    Vector3 screen;
  };
  // For the third case, 1.5 units right is 108 pixels and 640 + 108 = 748; 2.25 units down is 162
  // pixels and 360 - 162 = 198; the depth is 5 + 10 = 15. The left edge lies 80/9 units from the
  // centre: the half height of 5 times 16/9.
  const std::vector<Case> cases = {
      {"the camera's centre is the screen's centre", {2.0f, -1.0f, 0.0f}, {640.0f, 360.0f, 10.0f}},
      {"the lower-left corner", {2.0f - 80.0f / 9.0f, -6.0f, -10.0f}, {0.0f, 0.0f, 0.0f}},
      {"one and a half units right, two and a quarter down", {3.5f, -3.25f, 5.0f}, {748.0f, 198.0f, 15.0f}},
      {"off screen to the left", {-8.0f, 4.0f, 0.0f}, {-80.0f, 720.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 screen = camera.WorldToScreenPoint(c.world);
    // Only x gets a tolerance, since 80/9 has no exact float.
    EXPECT_NEAR(screen.x, c.screen.x, 1e-4f);
    EXPECT_EQ(screen.y, c.screen.y);
    EXPECT_EQ(screen.z, c.screen.z);
    // Starts from the expected screen point, not the computed one, so an error in one direction
    // cannot cancel an error in the other.
    const Vector3 world = camera.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-5f);
    EXPECT_EQ(world.y, c.world.y);
    EXPECT_EQ(world.z, c.world.z);
  }
  ExpectExact(camera.WorldToScreenPoint({3.5f, -3.25f, 5.0f}), {748.0f, 198.0f, 15.0f});
  ExpectExact(camera.ScreenToWorldPoint({748.0f, 198.0f, 15.0f}), {3.5f, -3.25f, 5.0f});
}

TEST_F(CameraTest, ConversionsRoundTripAcrossTheScreen) {
  Camera& camera = MakeCamera();
  // On the 1080 pixel height set next, 7.5 units of world give 144 pixels per unit.
  camera.SetOrthographicSize(3.75f);
  Screen::Instance().SimulateDevice(2340, 1080, 440.0f);
  // Dividing by 20 over 21 steps takes in both edges as well as the inside.
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const Vector3 screen{2340.0f * static_cast<float>(i) / 20.0f, 1080.0f * static_cast<float>(j) / 20.0f,
                           10.0f};
      const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
      EXPECT_NEAR(back.x, screen.x, 1e-3f);
      EXPECT_NEAR(back.y, screen.y, 1e-3f);
      EXPECT_EQ(back.z, screen.z);
      const Vector3 viewport = camera.ScreenToViewportPoint(screen);
      const Vector3 viaViewport = camera.WorldToViewportPoint(camera.ViewportToWorldPoint(viewport));
      EXPECT_NEAR(viaViewport.x, viewport.x, 1e-6f);
      EXPECT_NEAR(viaViewport.y, viewport.y, 1e-6f);
    }
  }
  // Half of 2340 and a quarter of 1080; the depth passes through unchanged.
  ExpectExact(camera.ViewportToScreenPoint({0.5f, 0.25f, 1.0f}), {1170.0f, 270.0f, 1.0f});
  ExpectExact(camera.ViewportToWorldPoint({0.5f, 0.5f, 10.0f}), {2.0f, -1.0f, 0.0f});
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
  Screen::Instance().SetResolution(1000, 1000, true);
  EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
  // A wider aspect than the screen squeezes more world across the same pixels.
  camera.SetAspect(2.0f);
  // The half height stays 5 and the half width becomes 5 x 2 = 10, so the top-right corner is (2 +
  // 10, -1 + 5), at depth 10 from z -10.
  ExpectExact(camera.ViewportToWorldPoint({1.0f, 1.0f, 10.0f}), {12.0f, 4.0f, 0.0f});
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);

  // A refused size leaves the 5 set by MakeCamera and reports the rejected number.
  camera.SetOrthographicSize(0.0f);
  camera.SetAspect(-1.0f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
  EXPECT_THAT(ConsoleText(), HasSubstr("Camera::SetOrthographicSize refused: 0"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Camera::SetAspect refused: -1"));
}

TEST_F(CameraTest, MainIsTheFirstLiveCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = MakeCamera();
  Camera& second = *engine().CreateSceneObject("Second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);
  // Enabling a camera again puts it behind those already live, so being first depends on when a
  // camera was enabled, not on when it was created.
  EXPECT_EQ(Camera::Main(), &second);
  engine().DestroyImmediate(second.GetSceneObject());
  EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, ScreenResolutionScalesTheSafeAreaAndKeepsTheDpi) {
  Screen& screen = Screen::Instance();
  screen.SimulateDevice(2400, 1080, 440.0f, Rect{100.0f, 0.0f, 2200.0f, 1040.0f});
  EXPECT_EQ(screen.SafeArea(), (Rect{100.0f, 0.0f, 2200.0f, 1040.0f}));
  // Half the resolution halves the safe area's position and size, while the density belongs to the
  // device and stays.
  screen.SetResolution(1200, 540, true);
  EXPECT_EQ(screen.Width(), 1200);
  EXPECT_EQ(screen.Height(), 540);
  EXPECT_EQ(screen.SafeArea(), (Rect{50.0f, 0.0f, 1100.0f, 520.0f}));
  EXPECT_FLOAT_EQ(screen.Dpi(), 440.0f);

  screen.SetResolution(0, 540, true);
  screen.SetRenderScale(2.5f);
  // The area asked for runs from -10 to 490 across and from 50 to 550 up. It is cut to the 100 x
  // 100 screen, which leaves 100 x 50 starting at (0, 50).
  screen.SimulateDevice(100, 100, 96.0f, Rect{-10.0f, 50.0f, 500.0f, 500.0f});
  EXPECT_EQ(screen.SafeArea(), (Rect{0.0f, 50.0f, 100.0f, 50.0f}));
  // The refused 2.5 has left the scale at 1.
  EXPECT_FLOAT_EQ(screen.RenderScale(), 1.0f);
  EXPECT_THAT(ConsoleText(), HasSubstr("Screen::SetResolution refused: 0 x 540"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Screen::SetRenderScale refused: 2.5"));
}

}  // namespace
}  // namespace kavrik::platform

// The screen handler, its listener kinds and the components that follow the safe area, on the
// headless engine's simulated screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/camera_controller.h"
#include "app/screens/object_positioners.h"
#include "app/screens/safe_area_components.h"
#include "app/screens/screen_handler.h"
#include "core/text/format.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::app::screens {
namespace {

using platform::Rect;
using platform::Vector2;

// Listens to every kind and writes what it hears to a shared journal.
class Probe : public IScreenSizeListener,
              public ISafeAreaListener,
              public IScreenResolutionListener,
              public IScreenPtoUListener,
              public ISafeAreaArListener,
              public IActualAreaListener {
 public:
  // The journal is held by reference and must outlive the probe. Sharing one between probes keeps
  // the order of calls across them, with entries such as "a:size".
  Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void OnScreenSizeChanged(Vector2) override { Note("size"); }
  void OnSafeAreaChanged(Rect) override { Note("safeArea"); }
  void OnScreenResolutionChanged(int w, int h) override { Note(core::Format("resolution {0}x{1}", w, h)); }
  void OnScreenPixelToUnitRatioChanged(float) override { Note("ptu"); }
  void OnAspectRatioChanged(float) override {
    Note("safeAreaAr");
    if (onSafeAreaAr) onSafeAreaAr();
  }
  void OnActualAspectRatioChanged(float ratio) override { Note(core::Format("actual {0}", ratio)); }
  // One override answers for all six listener kinds, so a probe registered under six kinds notes
  // this six times.
  void OnUnsubscribed() override { Note("unsubscribed"); }

  // Runs after the note is written, so a test can change registrations in the middle of a
  // notification; left empty, it is skipped.
  std::function<void()> onSafeAreaAr;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
  std::string name_;
  std::vector<std::string>& journal_;
};

// Engine, screen and resources are process-wide singletons, so they are reset on both sides of a
// test to keep one test's objects and screen from reaching the next. The camera and the handler
// are registered as prefabs, and tests reach them through Instance().
class ScreenHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
    auto& resources = platform::Resources::Instance();
    resources.RegisterPrefab("Main Camera", [](platform::SceneObject& root) {
      root.AddComponent<platform::Camera>();
      root.AddComponent<CameraController>();
    });
    resources.RegisterPrefab("ScreenHandler", [](platform::SceneObject& root) {
      // The expected sizes below rest on this reference: its ratio, 1334 / 750 = 1.7786667, is
      // also the upper limit for the safe area.
      root.AddComponent<ScreenHandler>()->SetReferenceResolution({1334.0f, 750.0f});
    });
  }
  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    platform::Resources::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
  }

  void Device(int width, int height, Rect safeArea) {
    platform::Screen::Instance().SimulateDevice(width, height, 400.0f, safeArea);
  }
  // A screen changed after the handler exists needs a frame before listeners hear of it.
  static void Frame() { platform::Engine::Instance().Step(1.0 / 60); }

  std::vector<std::string> journal_;
};

TEST_F(ScreenHandlerTest, SafeAreaIsClampedAndCentred) {
  struct Case {
    const char* name;
    Rect device;
    Rect expected;
  };
  // Too wide: the width is cut to 1080 x 1.7786667 = 1920.96 and half of the 479.04 left over goes
  // on the left, 239.52. Too tall: 1000 / 1200 is below 1, so the height becomes 1000 with 100
  // beneath. The last case has ratio 1500 / 900 = 1.67, within the limits, and keeps its offset.
  const Case cases[] = {{"wide phone", {0, 0, 2400, 1080}, {239.52f, 0, 1920.96f, 1080}},
                        {"square-ish tablet", {0, 0, 1000, 1200}, {0, 100, 1000, 1000}},
                        {"notched, allowed ratio", {90, 30, 1500, 900}, {90, 30, 1500, 900}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect area = ScreenHandler::ClampSafeArea(c.device, 1.0f, 1.7786667f);
    EXPECT_NEAR(area.x, c.expected.x, 0.01);
    EXPECT_NEAR(area.y, c.expected.y, 0.01);
    EXPECT_NEAR(area.width, c.expected.width, 0.01);
    EXPECT_NEAR(area.height, c.expected.height, 0.01);
  }
}

TEST_F(ScreenHandlerTest, WorksOutCameraWorldSizeAndPixelToUnitRatio) {
  Device(2400, 1080, {0, 0, 2400, 1080});
  ScreenHandler* handler = ScreenHandler::Instance();
  ASSERT_NE(handler, nullptr);
  platform::Camera* camera = CameraController::Instance()->Camera();
  ASSERT_NE(camera, nullptr);
  // The camera shows the reference width (3.75 x 2 x 1334 / 750 = 13.34 units) at the maximum ratio.
  EXPECT_NEAR(camera->OrthographicSize(), 3.75f, 1e-4);
  EXPECT_NEAR(handler->SafeScreenSize().x, 13.34f, 1e-3);
  EXPECT_NEAR(handler->SafeScreenSize().y, 7.5f, 1e-3);
  EXPECT_NEAR(handler->Origin().x, 0.0f, 1e-4);
  // The ratio is reference pixels per safe-area pixel, about 0.694, and not world units per pixel.
  EXPECT_NEAR(handler->PixelToUnitRatio(), 1334.0f / 1920.96f, 1e-5);
  // A round trip shows that the two conversions undo each other; it does not pin down the screen
  // position in between.
  const Vector2 screen = handler->GetScreenPosition({1.0f, 0.5f, 0.0f});
  const platform::Vector3 world = handler->GetWorldPosition(screen);
  EXPECT_NEAR(world.x, 1.0f, 1e-4);
  EXPECT_NEAR(world.y, 0.5f, 1e-4);
}

TEST_F(ScreenHandlerTest, ListenersHearTheCurrentValueOnceAndChangesInKindOrder) {
  Device(1334, 750, {0, 0, 1334, 750});
  ScreenHandler* handler = ScreenHandler::Instance();
  Probe first("a", journal_);
  Probe second("b", journal_);
  // The second pass must neither add a second registration nor repeat the current value, so the
  // journal holds two entries and not four.
  for (int twice = 0; twice < 2; ++twice) {
    handler->RegisterForResolution(&first);
    handler->RegisterActualArea(&first);
  }
  // The actual ratio is cut to a whole number: 1334 / 750 = 1.78 is heard as 1, and 2340 / 1080 =
  // 2.17 later as 2.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:resolution 1334x750", "a:actual 1"}));
  handler->RegisterForScreenSize(&first);
  handler->RegisterForSafeArea(&first);
  handler->RegisterForPtoU(&first);
  handler->RegisterSafeAreaAr(&first);
  handler->RegisterSafeAreaAr(&second);
  handler->RegisterForResolution(&second);
  // The first listener drops the second while both are being told the safe-area ratio.
  first.onSafeAreaAr = [&] {
    // The second probe still hears the safe-area ratio, because that round has already begun, but
    // its resolution entry is missing, because that kind is told later.
    handler->UnregisterSafeAreaAr(&second);
    handler->UnregisterForResolution(&second);
  };
  journal_.clear();
  Frame();
  EXPECT_TRUE(journal_.empty());  // the size did not change

  platform::Screen::Instance().SimulateDevice(2340, 1080, 400.0f);
  Frame();
  // The order follows the kinds and not the registrations: resolution was registered first, yet
  // comes after both ratios.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:safeAreaAr", "b:safeAreaAr", "a:actual 2",
                                                "a:resolution 2340x1080", "a:size", "a:safeArea", "a:ptu"}));
  journal_.clear();
  platform::Engine::Instance().DestroyImmediate(handler->GetSceneObject());
  // The first probe is told once for each of its six kinds. The second was dropped from both of
  // its kinds and hears nothing.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:unsubscribed", "a:unsubscribed", "a:unsubscribed",
                                                "a:unsubscribed", "a:unsubscribed", "a:unsubscribed"}));
}

// The horizontal and vertical rules are independent; min and max are the anchors expected once the
// positioner has run.
struct AnchorCase {
  const char* name;
  Constraint horizontalType;
  HorizontalConstraint horizontal;
  Constraint verticalType;
  VerticalConstraint vertical;
  Vector2 min;
  Vector2 max;
};

TEST_F(ScreenHandlerTest, UiSafeAreaPositionerAnchorFormulas) {
  // Screen 2000 x 1000, safe area x 150, y 40, 1600 x 920: insets left 0.075, right 0.125,
  // bottom 0.04, top 0.04 of the screen.
  Device(2000, 1000, {150, 40, 1600, 920});
  using C = Constraint;
  using H = HorizontalConstraint;
  using V = VerticalConstraint;
  // The anchors start at x 0.1 to 0.9 and y 0.2 to 0.8. Snap takes the safe edges: 0.075 and 1 -
  // 0.125 = 0.875. Enlarge moves each edge outward by the opposite inset: 0.1 - 0.125 = -0.025 and
  // 0.9 + 0.075 = 0.975. Push to one side shifts both edges alike, so left gives 0.175 and 0.975.
  // With None the horizontal anchors stay, while the vertical ones become 0 and 1.
  const AnchorCase cases[] = {
      {"none", C::None, H::LeftAndRight, C::None, V::UpAndDown, {0.1f, 0.0f}, {0.9f, 1.0f}},
      {"snap both", C::Snap, H::LeftAndRight, C::Snap, V::UpAndDown, {0.075f, 0.04f}, {0.875f, 0.96f}},
      {"snap right is the width", C::Snap, H::Right, C::None, V::Up, {0.1f, 0.0f}, {0.8f, 1.0f}},
      {"snap left is twice the inset", C::Snap, H::Left, C::Snap, V::Down, {0.15f, 0.04f}, {0.9f, 0.8f}},
      {"enlarge both",
       C::Enlarge,
       H::LeftAndRight,
       C::Enlarge,
       V::UpAndDown,
       {-0.025f, 0.16f},
       {0.975f, 0.84f}},
      {"push left and up", C::Push, H::Left, C::Push, V::Up, {0.175f, 0.16f}, {0.975f, 0.76f}},
      {"push right and down", C::Push, H::Right, C::Push, V::Down, {-0.025f, 0.24f}, {0.775f, 0.84f}},
      {"push both sides", C::Push, H::LeftAndRight, C::None, V::Up, {0.075f, 0.0f}, {0.875f, 1.0f}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = platform::Engine::Instance().CreateSceneObject(c.name);
    // Kept inactive until the anchors and constraints are set, so that the positioner first runs
    // with the case's values.
    object.SetActive(false);
    auto* rect = object.AddComponent<platform::RectTransform>();
    rect->SetAnchorMin({0.1f, 0.2f});
    rect->SetAnchorMax({0.9f, 0.8f});
    auto* positioner = object.AddComponent<UiSafeAreaPositioner>();
    positioner->horizontalConstraintType = c.horizontalType;
    positioner->horizontalConstraint = c.horizontal;
    positioner->verticalConstraintType = c.verticalType;
    positioner->verticalConstraint = c.vertical;
    object.SetActive(true);
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-5);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-5);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-5);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-5);
  }
}

TEST_F(ScreenHandlerTest, ListenerComponentsToldToUnsubscribeDoNotComeBack) {
  Device(1334, 750, {0, 0, 1334, 750});
  auto& object = platform::Engine::Instance().CreateSceneObject("canvas");
  auto* canvas = object.AddComponent<platform::Canvas>();
  auto* scaler = object.AddComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  platform::Screen::Instance().SimulateDevice(2668, 1500, 400.0f);
  Frame();
  // Both sides doubled against the 1334 x 750 reference, so the scale goes from 1 to 2.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);

  ScreenHandler* handler = ScreenHandler::Instance();
  platform::Engine::Instance().DestroyImmediate(handler->GetSceneObject());
  EXPECT_TRUE(scaler->Unsubscribed());
  platform::Resources::Instance().ResetForTests();  // a handler made again would log its missing template
  // Disabling has to work with no handler left: the component is already marked as unsubscribed.
  scaler->SetEnabled(false);
  EXPECT_FALSE(scaler->Enabled());
}

TEST_F(ScreenHandlerTest, SpriteSizerFillsTheScreenWithSlicedSpritesOnly) {
  Device(1334, 750, {0, 0, 1334, 750});
  for (const auto mode : {platform::SpriteDrawMode::Sliced, platform::SpriteDrawMode::Tiled,
                          platform::SpriteDrawMode::Simple}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto& object = platform::Engine::Instance().CreateSceneObject("background");
    object.SetActive(false);
    auto* renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer->SetDrawMode(mode);
    // Read before the sizer is added, so that the Simple sprite is compared with its own untouched
    // size.
    const Vector2 before = renderer->Size();
    object.AddComponent<SpriteSizer>();
    object.SetActive(true);
    // Tiled sprites are stretched to the screen just as Sliced ones are; Simple is the mode left
    // alone.
    const Vector2 expected = mode == platform::SpriteDrawMode::Simple ? before : Vector2{1334.0f, 750.0f};
    EXPECT_NEAR(renderer->Size().x, expected.x, 1e-3);
    EXPECT_NEAR(renderer->Size().y, expected.y, 1e-3);
  }
}

TEST_F(ScreenHandlerTest, ObjectPositionerInterpolatesBetweenSavedRatios) {
  Device(1334, 750, {0, 0, 1334, 750});
  auto& object = platform::Engine::Instance().CreateSceneObject("logo");
  auto* positioner = object.AddComponent<ObjectPositioner>();
  int updates = 0;
  positioner->OnUpdated().Subscribe([&] { ++updates; });
  positioner->OnAspectRatioChanged(1.4f);
  positioner->SaveLowest();                // at the origin, scale 1
  positioner->OnAspectRatioChanged(1.8f);  // only one point saved: nothing moves
  EXPECT_FLOAT_EQ(positioner->LocalPosition().y, 0.0f);
  positioner->SetLocalPosition({0.0f, 2.0f, 0.0f});
  positioner->SetLocalScale({2.0f, 2.0f, 1.0f});
  // A save is stored under the ratio heard last, so this point belongs to 1.8 and the lowest one
  // to 1.4.
  positioner->SaveReference();
  // The line runs from y 0 at 1.4 to y 2 at 1.8. At 1.6 it is halfway, y 1 and scale 1.5; 2.2 lies
  // beyond the reference and is extrapolated to y 4 and scale 3.
  const std::pair<float, float> cases[] = {
      {1.6f, 1.0f}, {1.4f, 0.0f}, {2.2f, 4.0f}};  // ratio -> y (and scale - 1)
  for (const auto& [ratio, y] : cases) {
    SCOPED_TRACE(ratio);
    positioner->OnAspectRatioChanged(ratio);
    EXPECT_NEAR(positioner->LocalPosition().y, y, 1e-4);
    EXPECT_NEAR(positioner->LocalScale().x, 1.0f + y / 2.0f, 1e-4);
  }
  // Five ratio changes were sent, two before the table and three in it. The one that moved nothing
  // counts too, and the saves do not.
  EXPECT_EQ(updates, 5);

  // Both points are saved at ratio 1.5, which leaves no span to interpolate over, so the object
  // must stay put. It is moved to y 1 first to tell that apart from a jump to either saved point,
  // 0 or 3.
  auto& flat = platform::Engine::Instance().CreateSceneObject("flat");
  auto* same = flat.AddComponent<ObjectPositioner>();
  same->OnAspectRatioChanged(1.5f);
  same->SaveLowest();
  same->SetLocalPosition({0.0f, 3.0f, 0.0f});
  same->SaveReference();
  same->SetLocalPosition({0.0f, 1.0f, 0.0f});
  same->OnAspectRatioChanged(1.9f);
  EXPECT_FLOAT_EQ(same->LocalPosition().y, 1.0f);
}

TEST_F(ScreenHandlerTest, ActualAreaPositionerGetsWholeRatiosRaisedToItsReference) {
  Device(1334, 750, {0, 0, 1334, 750});
  auto& object = platform::Engine::Instance().CreateSceneObject("table");
  auto* positioner = object.AddComponent<ObjectPositionerForActualArea>();
  positioner->SaveReference();  // ratio 1 (1334 x 750), at the origin
  EXPECT_FLOAT_EQ(positioner->ReferencePointPoint().refAspectRatio, 1.0f);
  platform::Screen::Instance().SimulateDevice(2340, 1080, 400.0f);
  Frame();
  positioner->SetLocalPosition({4.0f, 0.0f, 0.0f});
  positioner->SaveHighest();  // ratio 2
  // The point stored by SaveHighest is read back through LowestPointPoint.
  EXPECT_FLOAT_EQ(positioner->LowestPointPoint().refAspectRatio, 2.0f);
  // Without the raise to 1, the line of 4 units per ratio step would give x -4 here.
  positioner->OnActualAspectRatioChanged(0.0f);  // raised to the reference ratio
  EXPECT_NEAR(positioner->LocalPosition().x, 0.0f, 1e-5);
  positioner->OnActualAspectRatioChanged(2.0f);
  EXPECT_NEAR(positioner->LocalPosition().x, 4.0f, 1e-5);
  positioner->OnActualAspectRatioChanged(3.0f);  // no upper clamp
  EXPECT_NEAR(positioner->LocalPosition().x, 8.0f, 1e-5);
}

// Nothing is interpolated here: true brings back the position stored by SaveReference and false
// the one stored by SaveFit. No screen is simulated, since the flag alone decides.
TEST_F(ScreenHandlerTest, UiFitPositionerSwitchesBetweenSavedPositions) {
  auto& object = platform::Engine::Instance().CreateSceneObject("reward panel");
  auto* fit = object.AddComponent<UiFitPositioner>();
  fit->SetLocalPosition({0.0f, 10.0f, 0.0f});
  fit->SaveReference();
  fit->SetLocalPosition({0.0f, 40.0f, 0.0f});
  fit->SaveFit();
  fit->UpdatePosition(true);
  EXPECT_FLOAT_EQ(fit->LocalPosition().y, 10.0f);
  fit->UpdatePosition(false);
  EXPECT_FLOAT_EQ(fit->LocalPosition().y, 40.0f);
}

}  // namespace
}  // namespace kavrik::app::screens

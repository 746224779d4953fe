// Canvas ordering and pointer raycasts: sorting layers and orders, hierarchy order inside a
// canvas, canvas groups and raycast flags, camera canvases, world colliders and the canvas scaler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_reference_scaler.h"
#include "platform/ui/sprite_renderer.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Covers 100 to 150 on both axes. Elements placed here overlap fully, so the order of the hits
// depends on ranking alone.
constexpr Rect kSpot{100.0f, 100.0f, 50.0f, 50.0f};
constexpr Vector2 kInSpot{120.0f, 120.0f};

// Keeps the order of RaycastAll, topmost first. The tests compare names, so objects that overlap
// need different ones.
std::vector<std::string> HitNames(Vector2 point) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : EventSystem::RaycastAll(point)) names.push_back(hit.gameObject->Name());
  return names;
}

class CanvasRaycastTest : public UiFixture {
 protected:
  Camera& MakeCamera() {
    SceneObject& object = engine().CreateSceneObject("Main Camera");
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = *object.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);  // 72 pixels per world unit on a 1280 x 720 screen
    return camera;
  }

  // A world object with a 1 x 1 unit sprite and a collider, centred at `position`.
  SceneObject& MakeCard(const std::string& name, Vector3 position, const std::string& layer, int order) {
    SceneObject& object = engine().CreateSceneObject(name);
    object.GetTransform().SetPosition(position);
    auto* renderer = object.AddComponent<SpriteRenderer>();
    // A 100 pixel sprite is one world unit, which the camera above shows as 72 screen pixels, 36
    // to each side of the centre.
    renderer->SetSprite(MakeSprite(name, {100.0f, 100.0f}));
    // The layer may have been added already, as Default and Tutorial are; the returned id is used
    // either way.
    renderer->SetSortingLayerId(SortingLayers::Instance().Add(layer));
    renderer->SetSortingOrder(order);
    object.AddComponent<BoxCollider2D>();
    return object;
  }
};

TEST_F(CanvasRaycastTest, CanvasesStackBySortingLayerThenOrderThenEnableOrder) {
  // Layers rank in the order they are added, so Transition lies above UI and both lie above
  // Default.
  SortingLayers::Instance().Add("UI");
  SortingLayers::Instance().Add("Transition");
  MakeElement(MakeCanvas("A", "Default", 5), "default 5", kSpot);
  MakeElement(MakeCanvas("B", "UI", 0), "UI 0", kSpot);
  MakeElement(MakeCanvas("C", "UI", 10), "UI 10", kSpot);
  MakeElement(MakeCanvas("D", "Transition", -3), "Transition -3", kSpot);
  MakeElement(MakeCanvas("E", "UI", 10), "UI 10, enabled later", kSpot);

  // The layer is compared first: Transition at -3 beats UI at 10. Within UI the higher order wins,
  // and of the two canvases at 10 the one enabled later is on top.
  EXPECT_THAT(HitNames(kInSpot),
              ElementsAre("Transition -3", "UI 10, enabled later", "UI 10", "UI 0", "default 5"));
  EXPECT_THAT(HitNames({10.0f, 10.0f}), IsEmpty());
}

TEST_F(CanvasRaycastTest, InsideACanvasLaterSiblingsAndChildrenAreOnTop) {
  Canvas& canvas = MakeCanvas("Canvas");
  // Child rectangles are relative to their parent. Here a covers 100 to 150 and b 125 to 175
  // across, while the child of a covers only 100 to 110. So x 130 meets a and b, and x 105 meets a
  // and its child.
  Image& panel = MakeElement(canvas, "panel", {0.0f, 0.0f, 400.0f, 400.0f});
  Image& a = MakeElement(panel, "a", kSpot);
  MakeElement(panel, "b", {kSpot.x + 25.0f, kSpot.y, kSpot.width, kSpot.height});
  MakeElement(a, "a's child", {0.0f, 0.0f, 10.0f, 10.0f});

  EXPECT_THAT(HitNames({130.0f, 120.0f}), ElementsAre("b", "a", "panel"));
  EXPECT_THAT(HitNames({105.0f, 105.0f}), ElementsAre("a's child", "a", "panel"));
  // Index 1 puts a behind b in the list of siblings, and the later sibling is drawn on top.
  a.GetTransform().SetSiblingIndex(1);
  EXPECT_THAT(HitNames({130.0f, 120.0f}), ElementsAre("a", "b", "panel"));
  EXPECT_EQ(TopmostAt({300.0f, 300.0f}), "panel");
}

TEST_F(CanvasRaycastTest, GroupsAndFlagsDecideWhatStopsARay) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& bottom = MakeElement(canvas, "bottom", kSpot);
  RectTransform& shield = MakeStretched(canvas, "shield group");
  CanvasGroup& invisible = *shield.GetSceneObject().AddComponent<CanvasGroup>();
  // Being invisible does not let a ray through. Neither the group's zero alpha nor the clear image
  // colour below takes the shield out of the hits; only the raycast flags, disabling or
  // deactivating do that.
  invisible.SetAlpha(0.0f);
  Image& shieldImage = MakeElement(shield, "invisible shield", kSpot);
  shieldImage.SetColor(Color::Clear());
  RectTransform& pass = MakeStretched(canvas, "pass-through group");
  pass.GetSceneObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  MakeElement(pass, "under a non-blocking group", kSpot);
  Image& own = MakeElement(pass, "own group ignores parents", kSpot);
  // Cuts this image off from the group around it, so the parent's non-blocking flag no longer
  // reaches it, though it still applies to its sibling.
  own.GetSceneObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  MakeElement(canvas, "not a raycast target", kSpot).SetRaycastTarget(false);

  EXPECT_THAT(HitNames(kInSpot), ElementsAre("own group ignores parents", "invisible shield", "bottom"));

  // Takes out the two upper hits in two ways, by an inactive object and by a disabled image, which
  // leaves the one beneath.
  own.GetSceneObject().SetActive(false);
  shieldImage.SetEnabled(false);
  EXPECT_THAT(HitNames(kInSpot), ElementsAre("bottom"));
  // Whether groups allow interaction is a separate question from what a ray hits. The bottom image
  // has no group to forbid it, while the shield image is refused by its parent's group even though
  // it is disabled itself.
  EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(bottom.GetSceneObject()));
  invisible.SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(shieldImage.GetSceneObject()));
  bottom.GetSceneObject().SetActive(false);
  EXPECT_THAT(HitNames(kInSpot), IsEmpty());
}

TEST_F(CanvasRaycastTest, ScreenSpaceCameraCanvasesMapThroughTheirCamera) {
  Camera& camera = MakeCamera();
  Canvas& canvas = MakeCanvas("Camera Canvas");
  canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetPlaneDistance(100.0f);
  // Covers 640 to 784 across and 360 to 432 up, so 639 is just outside, and (783, 431) is just
  // inside the far corner.
  MakeElement(canvas, "button", {640.0f, 360.0f, 144.0f, 72.0f});

  const std::vector<RaycastResult> hits = EventSystem::RaycastAll({700.0f, 400.0f});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->Name(), "button");
  EXPECT_FLOAT_EQ(hits[0].distance, 100.0f);
  // The pointer is 60 pixels right of and 40 above the screen's centre, at 72 pixels per unit. The
  // plane lies 100 in front of a camera at z -10, hence z 90.
  EXPECT_NEAR(hits[0].worldPosition.x, 60.0f / 72.0f, 1e-5f);
  EXPECT_NEAR(hits[0].worldPosition.y, 40.0f / 72.0f, 1e-5f);
  EXPECT_NEAR(hits[0].worldPosition.z, 90.0f, 1e-5f);
  EXPECT_THAT(HitNames({639.0f, 400.0f}), IsEmpty());
  EXPECT_THAT(HitNames({783.0f, 431.0f}), ElementsAre("button"));

  // The canvas follows its camera.
  camera.GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
  // The same pixel still meets the button, because canvas and camera move together; only the world
  // position shifts, by the camera's one unit.
  EXPECT_THAT(HitNames({700.0f, 400.0f}), ElementsAre("button"));
  EXPECT_NEAR(EventSystem::RaycastAll({700.0f, 400.0f})[0].worldPosition.x, 1.0f + 60.0f / 72.0f, 1e-5f);
}

TEST_F(CanvasRaycastTest, WorldCollidersSortBySpriteOrderThenDistanceAgainstCanvases) {
  MakeCamera();
  const Vector2 centre{640.0f, 360.0f};
  // The side offsets of 0.2 units are about 14 pixels, less than half a card's 72, so all three
  // cover the centre. Their distances from the camera are 10, 9 and 8.
  MakeCard("far, order 1", {0.0f, 0.0f, 0.0f}, "Default", 1);
  MakeCard("near, order 0", {0.2f, 0.0f, -1.0f}, "Default", 0);
  MakeCard("nearer, order 0", {-0.2f, 0.0f, -2.0f}, "Default", 0);
  // The card at order 1 wins although it is the farthest; distance decides only between the two at
  // order 0.
  EXPECT_THAT(HitNames(centre), ElementsAre("far, order 1", "nearer, order 0", "near, order 0"));

  // A camera canvas on a lower layer is beneath the cards; an overlay canvas is above everything.
  SortingLayers::Instance().Add("Game");
  Canvas& cameraCanvas = MakeCanvas("Camera Canvas", "Default", 0);
  cameraCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
  cameraCanvas.SetWorldCamera(Camera::Main());
  MakeElement(cameraCanvas, "table felt", {0.0f, 0.0f, 1280.0f, 720.0f});
  // At z 5 this card is farther away than the others, so it can come first only through its layer.
  SceneObject& raised = MakeCard("raised card", {0.0f, 0.0f, 5.0f}, "Game", 0);
  // The felt shares its layer and order with two of the cards and still comes last.
  EXPECT_THAT(HitNames(centre),
              ElementsAre("raised card", "far, order 1", "nearer, order 0", "near, order 0", "table felt"));
  // The order of -100 on the lowest layer shows that an overlay canvas does not compete by layer
  // or order with what a camera draws.
  MakeElement(MakeCanvas("Overlay", "Default", -100), "popup", {600.0f, 300.0f, 100.0f, 100.0f});
  EXPECT_EQ(TopmostAt(centre), "popup");

  // A collider turned half way round (a card face down) still covers the same place.
  raised.GetTransform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  // 30 pixels lies within the card's 36 pixel half width. Contains is used because the popup and
  // other cards cover this point too.
  EXPECT_THAT(HitNames({640.0f + 30.0f, 360.0f}), ::testing::Contains("raised card"));
  // The collider alone makes the card a target: its sprite is still enabled, yet the hit is gone.
  raised.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_THAT(HitNames({640.0f + 30.0f, 360.0f}), ::testing::Not(::testing::Contains("raised card")));
}

// A collider whose object draws nothing itself (a card: the collider on the root, its faces on
// child sprites) ranks as the highest sprite drawn below it.
TEST_F(CanvasRaycastTest, AColliderWithoutASpriteRanksAsTheHighestSpriteDrawnBelowIt) {
  Camera& camera = MakeCamera();
  SortingLayers::Instance().Add("Tutorial");
  Canvas& overlay = MakeCanvas("Overlay", "Tutorial", 0);
  overlay.SetRenderMode(RenderMode::ScreenSpaceCamera);
  overlay.SetWorldCamera(&camera);
  // The dark layer at order 0 and the card at order 3 are the fixed marks: the lifted card's place
  // between, above or below them shows which order it was given.
  MakeElement(overlay, "dark layer", {0.0f, 0.0f, 1280.0f, 720.0f});
  MakeCard("order 3 card", {0.0f, 0.0f, 0.0f}, "Tutorial", 3);

  SceneObject& root = engine().CreateSceneObject("lifted card");
  root.AddComponent<BoxCollider2D>();
  // Makes a drawn part with no collider, so only the root can be hit and the parts serve for
  // ranking alone.
  const auto face = [&](const std::string& name, SceneObject& parent, int order) -> SpriteRenderer& {
    SceneObject& part = engine().CreateSceneObject(name);
    part.GetTransform().SetParent(&parent.GetTransform(), false);
    auto* renderer = part.AddComponent<SpriteRenderer>();
    renderer->SetSprite(MakeSprite(name, {100.0f, 100.0f}));
    renderer->SetSortingLayerName("Tutorial");
    renderer->SetSortingOrder(order);
    return *renderer;
  };
  SpriteRenderer& shadow = face("shadow", root, 1);
  // Placed under the shadow, not the root, so the ranking has to look deeper than direct children.
  SpriteRenderer& front = face("front", shadow.GetSceneObject(), 4);
  SpriteRenderer& glow = face("glow", root, 9);
  // Order 9 would outrank everything here, so counting a fully transparent sprite would show up at
  // once in the second case.
  glow.SetColor(Color::Clear());
  // A child with a collider of its own ranks only that collider.
  SceneObject& badge = MakeCard("badge", {0.0f, 0.0f, 0.0f}, "Tutorial", 7);
  badge.GetTransform().SetParent(&root.GetTransform(), false);
  // About 7 pixels wide on screen, so the point 20 pixels beside the centre misses the badge and
  // the lists below need not name it.
  badge.GetComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
  const Vector2 beside{640.0f + 20.0f, 360.0f};

  // The changes add up: a case runs on the state left by those before it, so the rows cannot be
  // reordered or run alone. Hiding the glow, for example, drops the card below the dark layer only
  // because front and shadow were moved to Default earlier.
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> hits;
  } cases[] = {
      {"the face at order 4 on Tutorial", [] {}, {"lifted card", "order 3 card", "dark layer"}},
      {"the face dropped back: the shadow ranks",
       [&] { front.SetSortingLayerName("Default"); },
       {"order 3 card", "lifted card", "dark layer"}},
      {"every part dropped back: below the dark layer",
       [&] { shadow.SetSortingLayerName("Default"); },
       {"order 3 card", "dark layer", "lifted card"}},
      {"the transparent glow lit",
       [&] { glow.SetColor(Color::White()); },
       {"lifted card", "order 3 card", "dark layer"}},
      {"the glow hidden again",
       [&] { glow.GetSceneObject().SetActive(false); },
       {"order 3 card", "dark layer", "lifted card"}},
      {"nothing drawn: the default layer",
       [&] {
         // The glow is inactive by now, so with these two disabled no sprite is left to rank by,
         // and the collider falls back to the default layer.
         shadow.SetEnabled(false);
         front.SetEnabled(false);
       },
       {"order 3 card", "dark layer", "lifted card"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_THAT(HitNames(beside), ElementsAreArray(c.hits));
  }
  // At the centre the badge's small collider is under the pointer and is hit in its own right.
  EXPECT_THAT(HitNames({640.0f, 360.0f}), ::testing::Contains("badge"));
}

TEST_F(CanvasRaycastTest, TheReferenceScalerScalesTheCanvasWithTheScreen) {
  // Exactly twice the reference resolution set below, in both directions.
  Screen::Instance().SimulateDevice(2668, 1500, 320.0f);
  Canvas& canvas = MakeCanvas("Scaled");
  auto* scaler = canvas.GetSceneObject().AddComponent<CanvasReferenceScaler>();
  scaler->SetReferenceResolution({1334.0f, 750.0f});
  // 1 matches the height, 1500 / 750 = 2, and 0 matches the width.
  scaler->SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);

  Image& corner = MakeElement(canvas, "top-right corner", {0.0f, 0.0f, 100.0f, 100.0f});
  RectTransform& rect = corner.GetRectTransform();
  // With both anchors and the pivot at the top-right, a zero anchored position holds the element
  // in that corner whatever the screen size.
  rect.SetAnchorMin({1.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({1.0f, 1.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  EXPECT_EQ(TopmostAt({2668.0f - 10.0f, 1500.0f - 10.0f}), "top-right corner");
  // 100 canvas units are 200 pixels at scale 2, so 190 from the corner is inside and 210 is
  // outside.
  EXPECT_EQ(TopmostAt({2668.0f - 190.0f, 1500.0f - 190.0f}), "top-right corner");
  EXPECT_EQ(TopmostAt({2668.0f - 210.0f, 1500.0f - 10.0f}), "(none)");

  // The height now equals the reference, so the scale is 1 and the element shrinks to 100 pixels,
  // although the screen is wider in proportion.
  Screen::Instance().SetResolution(1600, 750, true);
  EXPECT_EQ(TopmostAt({1600.0f - 50.0f, 750.0f - 50.0f}), "top-right corner");
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  scaler->SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1600.0f / 1334.0f);
  // Without the scaler the canvas goes back to one pixel per unit and does not keep the last
  // factor.
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

}  // namespace
}  // namespace kavrik::platform

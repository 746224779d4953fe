// Rect transforms: the anchoring maths, offsets, how a rectangle follows its parent, and
// reparenting with and without keeping the world position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

// Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
// rectangle in its parent's local space, and how that rectangle reacts when any of the inputs or
// the parent changes. Each test builds a parent and a child through the fixture helpers, sets the
// layout, and compares RectInParent() with corners worked out by hand. Local space has its origin
// at the parent's pivot, so expected corners depend on the parent's pivot as well as its size. The
// later tests swap the parent, resize it, or give it its RectTransform only after the child
// exists.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// EXPECT_FLOAT_EQ allows only 4 units in the last place, so an expected 0 must come out as good as
// exact. Results that pass through another parent's scale are compared with EXPECT_NEAR instead.
void ExpectVector(Vector2 actual, Vector2 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// A child fresh from MakeChild has its anchors and pivot at the centre, and several tests rely on
// this by setting nothing but size and position.
class UiRectTransformTest : public UiFixture {
 protected:
  // A 200 x 100 parent, pivot at its centre: its rectangle runs from (-100, -50) to (100, 50).
  RectTransform& MakeParent(Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& parent = RectTransform::Of(engine().CreateSceneObject("parent"));
    parent.SetPivot(pivot);
    // With no parent above it to stretch over, the size delta is the parent's whole size. A pivot
    // of (0, 0) makes the same rectangle run from (0, 0) to (200, 100).
    parent.SetSizeDelta({200.0f, 100.0f});
    return parent;
  }

  RectTransform& MakeChild(RectTransform& parent, const std::string& name = "child") {
    RectTransform& child = RectTransform::Of(engine().CreateSceneObject(name));
    // Passing false keeps the local layout values as they are instead of recomputing them to hold
    // the world position.
    child.SetParent(&parent.GetTransform(), false);
    return child;
  }
};

TEST_F(UiRectTransformTest, AnchorsOffsetsAndPivotGiveTheRectangleInTheParent) {
  // The size is the anchor span times the parent's size, plus sizeDelta. The offsets run from each
  // anchor corner to the matching corner of the rectangle: offsetMin = anchoredPosition -
  // sizeDelta x pivot, and offsetMax = anchoredPosition + sizeDelta x (1 - pivot). For "stretched
  // across, pivot off centre" in x: 5 + 20 x 0.25 = 10 and 5 - 20 x 0.75 = -10, so the rectangle
  // runs from -100 + 10 = -90 to 100 - 10 = 90.
  struct Case {
    const char* name;
    Vector2 parentPivot;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the parent's local space
    Vector2 offsetMin, offsetMax;
  };
  const std::vector<Case> cases = {
      {"centred point anchors",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {40, 20},
       Rect::MinMax(-20, -10, 20, 10),
       {-20, -10},
       {20, 10}},
      {"moved by the anchored position",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {30, -5},
       {40, 20},
       Rect::MinMax(10, -15, 50, 5),
       {10, -15},
       {50, 5}},
      {"lower-left anchor and pivot",
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 5},
       {40, 20},
       Rect::MinMax(-90, -45, -50, -25),
       {10, 5},
       {50, 25}},
      {"upper-right anchor, pivot at the top right",
       {0.5f, 0.5f},
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -5},
       {40, 20},
       Rect::MinMax(50, 25, 90, 45),
       {-50, -25},
       {-10, -5}},
      {"stretched over the whole parent",
       {0.5f, 0.5f},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       Rect::MinMax(-100, -50, 100, 50),
       {0, 0},
       {0, 0}},
      {"stretched with insets",
       {0.5f, 0.5f},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-10, -10},
       {-40, -60},
       Rect::MinMax(-90, -30, 70, 10),
       {10, 20},
       {-30, -40}},
      {"stretched across, pivot off centre",
       {0.5f, 0.5f},
       {0, 0.5f},
       {1, 0.5f},
       {0.25f, 1},
       {5, 0},
       {-20, 30},
       Rect::MinMax(-90, -30, 90, 0),
       {10, -30},
       {-10, 0}},
      {"parent pivot at its lower-left corner",
       {0, 0},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {40, 20},
       Rect::MinMax(80, 40, 120, 60),
       {-20, -10},
       {20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& parent = MakeParent(c.parentPivot);
    RectTransform& child = MakeChild(parent);
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(child.RectInParent(), c.expected);
    ExpectVector(child.OffsetMin(), c.offsetMin);
    ExpectVector(child.OffsetMax(), c.offsetMax);
    // The anchored position must read back as set even where it differs from the transform's local
    // position: with the parent's pivot at its lower-left corner, the child's pivot lies at (100,
    // 50) while this stays (0, 0).
    ExpectVector(child.AnchoredPosition(), c.anchoredPosition);
    engine().DestroyImmediate(parent.GetSceneObject());
  }
}

// Moving one corner has to change both the size delta and the anchored position. With the pivot at
// the centre, an offsetMin of (10, 20) against an offsetMax of (0, 0) means a size delta of (-10,
// -20) and an anchored position of (5, 10).
TEST_F(UiRectTransformTest, SettingAnOffsetKeepsTheOppositeCorner) {
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeChild(parent);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  child.SetSizeDelta({0, 0});

  child.SetOffsetMin({10, 20});
  ExpectRect(child.RectInParent(), Rect::MinMax(-90, -30, 100, 50));
  child.SetOffsetMax({-30, -40});
  ExpectRect(child.RectInParent(), Rect::MinMax(-90, -30, 70, 10));
  ExpectVector(child.OffsetMin(), {10, 20});

  // What a view placed inside another does to cover it whole.
  child.SetAnchoredPosition({0, 0});
  // Both offsets are needed, since each setter leaves the opposite corner alone. Centring the -40
  // x -60 size delta has just put the offsets at (20, 30) and (-20, -30).
  child.SetOffsetMin({0, 0});
  child.SetOffsetMax({0, 0});
  ExpectRect(child.RectInParent(), parent.GetRect());
}

// The stored values stay put and the rectangle moves instead. The new pivot puts the lower-left
// corner, not the centre, at (10, 10); the new anchors then shift everything by (100, 50), from
// the parent's centre to its upper-right corner.
TEST_F(UiRectTransformTest, PivotAndAnchorChangesKeepTheAnchoredPositionAndSizeDelta) {
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeChild(parent);
  child.SetSizeDelta({40, 20});
  child.SetAnchoredPosition({10, 10});
  child.SetPivot({0, 0});
  ExpectRect(child.RectInParent(), Rect::MinMax(10, 10, 50, 30));
  // Until the next call the minimum anchor (1) lies above the maximum (0.5). The result must
  // depend on the final pair only, with no trace of this state.
  child.SetAnchorMin({1, 1});
  child.SetAnchorMax({1, 1});
  ExpectRect(child.RectInParent(), Rect::MinMax(110, 60, 150, 80));
  ExpectVector(child.AnchoredPosition(), {10, 10});
  ExpectVector(child.SizeDelta(), {40, 20});
}

TEST_F(UiRectTransformTest, StretchedChildrenFollowTheirParentDownTheHierarchy) {
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeChild(parent);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  child.SetSizeDelta({-20, -20});
  RectTransform& grandchild = MakeChild(child, "grandchild");
  grandchild.SetAnchorMin({1, 0});
  grandchild.SetAnchorMax({1, 0});
  grandchild.SetPivot({1, 0});
  grandchild.SetSizeDelta({10, 10});
  grandchild.SetAnchoredPosition({0, 0});

  // Only the root is resized, after the whole chain is laid out. It now spans (-200, -150) to
  // (200, 150), the child keeps 10 units of inset on each side, and the grandchild stays in the
  // child's lower-right corner at (190, -140).
  parent.SetSizeDelta({400, 300});

  ExpectRect(child.RectInParent(), Rect::MinMax(-190, -140, 190, 140));
  ExpectRect(grandchild.RectInParent(), Rect::MinMax(180, -140, 190, -130));
  ExpectVector(grandchild.AnchoredPosition(), {0, 0});
}

TEST_F(UiRectTransformTest, MovingTheTransformMovesTheRectangle) {
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeChild(parent);
  child.SetSizeDelta({40, 20});
  // The anchors sit on the parent's pivot here, so the local x and y equal the anchored position.
  // The z has no counterpart in the layout and must survive a later SetAnchoredPosition.
  child.GetTransform().SetLocalPosition({25, -5, 3});
  ExpectVector(child.AnchoredPosition(), {25, -5});
  ExpectRect(child.RectInParent(), Rect::MinMax(5, -15, 45, 5));
  child.SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(UiRectTransformTest, ReparentingKeepsWorldPlacementOrLocalLayoutAsAsked) {
  RectTransform& a = MakeParent();
  RectTransform& b = RectTransform::Of(engine().CreateSceneObject("b"));
  b.SetSizeDelta({50, 50});
  b.GetTransform().SetLocalPosition({300, 0, 0});
  // The scale of 2 and the shift of 300 make the two modes give clearly different results.
  b.GetTransform().SetLocalScale({2, 2, 2});

  struct Case {
    const char* name;
    bool worldPositionStays;
  };
  for (const Case c : {Case{"world position stays", true}, Case{"local layout stays", false}}) {
    SCOPED_TRACE(c.name);
    RectTransform& child = MakeChild(a);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({-10, -20});
    // Has to be taken before SetParent, while the child still hangs under the first parent.
    const auto worldBefore = child.GetWorldCorners();
    child.SetParent(&b.GetTransform(), c.worldPositionStays);
    if (c.worldPositionStays) {
      const auto worldAfter = child.GetWorldCorners();
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(worldAfter[i].x, worldBefore[i].x, 1e-3f);
        EXPECT_NEAR(worldAfter[i].y, worldBefore[i].y, 1e-3f);
      }
    } else {
      ExpectVector(child.SizeDelta(), {-10, -20});
      ExpectVector(child.AnchoredPosition(), {0, 0});
      // The stretch is reapplied to the new 50 x 50 parent: 50 - 10 = 40 wide and 50 - 20 = 30
      // high. The parent's scale does not show, because the rectangle is in its local space.
      ExpectRect(child.RectInParent(), Rect::MinMax(-20, -15, 20, 15));
    }
    engine().DestroyImmediate(child.GetSceneObject());
  }
}

TEST_F(UiRectTransformTest, ReparentingThroughThePlainTransformKeepsTheSize) {
  RectTransform& a = MakeParent();
  RectTransform& child = MakeChild(a);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  child.SetSizeDelta({-20, -20});
  RectTransform& b = RectTransform::Of(engine().CreateSceneObject("b"));
  b.SetSizeDelta({50, 30});

  // Goes through Transform rather than RectTransform, so the layout has to be recomputed on this
  // path too. The 180 x 80 size is held by a new size delta: 180 - 50 = 130 and 80 - 30 = 50.
  child.GetTransform().SetParent(&b.GetTransform());

  ExpectVector(child.GetRect().Size(), {180, 80});
  ExpectVector(child.SizeDelta(), {130, 50});
  // The anchors are still stretched, so the child grows with its new parent: 60 + 130 = 190.
  b.SetSizeDelta({60, 30});
  ExpectVector(child.GetRect().Size(), {190, 80});
}

TEST_F(UiRectTransformTest, AChildStretchedBeforeItsParentBecameAUiElementFillsIt) {
  // The parent may gain its RectTransform while active or inactive; the child must end up with the
  // same layout either way.
  for (const bool activeWhileBuilt : {true, false}) {
    SCOPED_TRACE(activeWhileBuilt ? "built active" : "built inactive");
    SceneObject& parentObject = engine().CreateSceneObject("plain parent");
    parentObject.SetActive(activeWhileBuilt);
    RectTransform& child = RectTransform::Of(engine().CreateSceneObject("child"));
    child.SetParent(&parentObject.GetTransform(), false);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({-20, -20});
    child.SetAnchoredPosition({0, 0});

    // The child already holds its anchors and size delta at this point and must pick up the new
    // rectangle without being touched. The parent starts at 100 x 100, hence 80 x 80 for the
    // child.
    RectTransform& parent = RectTransform::Of(parentObject);
    parentObject.SetActive(true);
    ExpectRect(child.RectInParent(), Rect::MinMax(-40, -40, 40, 40));
    parent.SetSizeDelta({200, 100});
    ExpectRect(child.RectInParent(), Rect::MinMax(-90, -40, 90, 40));
    engine().DestroyImmediate(parentObject);
  }
}

}  // namespace
}  // namespace kavrik::platform

// Layout groups: where rows, columns and grids put their children, when they lay out again, and
// fitting a rectangle to its content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

// Compares field by field with a tolerance for float rounding, so a failure names the edge or size
// that is off. x and y are the lower-left corner.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class UiLayoutTest : public UiFixture {
 protected:
  // A group of `size`, centred (pivot 0.5): its rectangle runs from -size / 2 to size / 2.
  template <typename Group>
  Group& MakeGroup(Vector2 size) {
    SceneObject& object = engine().CreateSceneObject("group");
    RectTransform::Of(object).SetSizeDelta(size);
    return *object.AddComponent<Group>();
  }

  // Children are laid out in the order in which they are added, so the order of calls in a test
  // matters.
  RectTransform& AddChild(Component& group, const std::string& name, Vector2 size) {
    RectTransform& child = RectTransform::Of(engine().CreateSceneObject(name));
    child.SetParent(&group.GetTransform(), false);
    child.SetSizeDelta(size);
    return child;
  }
};

// The row spans -200..200 x -50..50. "a" starts at -200 + 10 = -190 with its top at 50 - 5 = 45;
// "b" starts 10 after a's right edge, at -130. The shorter "c" hangs from the same top edge.
TEST_F(UiLayoutTest, ARowPlacesChildrenBySpacingPaddingAndAlignment) {
  auto& row = MakeGroup<HorizontalLayoutGroup>({400, 100});
  row.SetPadding({10, 10, 5, 5});
  row.SetSpacing(10);
  RectTransform& a = AddChild(row, "a", {50, 40});
  RectTransform& b = AddChild(row, "b", {60, 40});
  RectTransform& c = AddChild(row, "c", {70, 20});
  row.Rebuild();
  ExpectRect(a.RectInParent(), Rect::MinMax(-190, 5, -140, 45));
  ExpectRect(b.RectInParent(), Rect::MinMax(-130, 5, -70, 45));
  ExpectRect(c.RectInParent(), Rect::MinMax(-60, 25, 10, 45));
  // Width is 10 + 50 + 10 + 60 + 10 + 70 + 10 = 220; height is the tallest child, 40, with 5 of
  // padding on either side.
  EXPECT_EQ(row.PreferredSize(), (Vector2{220, 50}));

  row.SetChildAlignment(TextAnchor::MiddleCenter);
  row.Rebuild();
  // The children and their spacing take 200, so centred they run from -100 to 100. The paddings
  // are equal on opposite sides and do not shift the middle.
  ExpectRect(a.RectInParent(), Rect::MinMax(-100, -20, -50, 20));
  ExpectRect(c.RectInParent(), Rect::MinMax(30, -10, 100, 10));
}

// The preferred heights are 50 for the picture, from its sprite, and 0 for the empty child, with
// 10 of spacing. Of the column's 300 that leaves 240, shared equally: 50 + 120 = 170 and 0 + 120 =
// 120.
TEST_F(UiLayoutTest, AColumnThatControlsAndExpandsSharesTheSpaceOut) {
  auto& column = MakeGroup<VerticalLayoutGroup>({200, 300});
  column.SetSpacing(10);
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  column.SetChildForceExpandWidth(true);
  column.SetChildForceExpandHeight(true);
  RectTransform& picture = AddChild(column, "picture", {5, 5});
  picture.GetSceneObject().AddComponent<Image>()->SetSprite(MakeSprite("icon", {100, 50}));
  RectTransform& empty = AddChild(column, "empty", {5, 5});
  column.Rebuild();
  // The width is the column's full 200, not the sprite's 100, and the 5 x 5 given at creation has
  // no effect because the column controls both sizes.
  ExpectRect(picture.RectInParent(), Rect::MinMax(-100, -20, 100, 150));
  ExpectRect(empty.RectInParent(), Rect::MinMax(-100, -150, 100, -30));
  EXPECT_EQ(column.PreferredSize(), (Vector2{100, 60}));
}

// The grid spans -165..165 x -115..115. Three cells with two gaps take 320 of the 330, so the five
// cells fall into rows of three and two, and the last one is in the second column of the second
// row: x = -165 + 110 = -55, y = 15 - 110 = -95.
TEST_F(UiLayoutTest, AGridFillsCellsFromItsStartCorner) {
  auto& grid = MakeGroup<GridLayoutGroup>({330, 230});
  grid.SetCellSize({100, 100});
  grid.SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  cells.reserve(5);

  for (int i = 0; i < 5; ++i) cells.push_back(&AddChild(grid, "cell " + std::to_string(i), {1, 1}));

  struct Case {
    const char* name;
    // The corner is one of the block of cells, not of the grid's rectangle: the block ends at -165
    // + 320 = 155, so from the lower right the first cell starts at 55.
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    Vector2 firstCellMin;
    Vector2 lastCellMin;
    // With two fixed columns the five cells need three rows, which gives 210 x 320, taller than
    // the grid itself.
    Vector2 preferred;
  };
  const std::vector<Case> cases = {
      {"three columns fit, rows fill first",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       GridLayoutGroup::Constraint::Flexible,
       {-165, 15},
       {-55, -95},
       {320, 210}},
      {"from the lower right",
       GridLayoutGroup::Corner::LowerRight,
       GridLayoutGroup::Axis::Horizontal,
       GridLayoutGroup::Constraint::Flexible,
       {55, -95},
       {-55, 15},
       {320, 210}},
      {"two fixed columns, columns fill first",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Vertical,
       GridLayoutGroup::Constraint::FixedColumnCount,
       {-165, 15},
       {-55, -95},
       {210, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One grid serves all cases, so each sets all three options and nothing carries over from the
    // case before.
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetConstraint(c.constraint);
    grid.Rebuild();
    ExpectRect(cells.front()->RectInParent(), {c.firstCellMin.x, c.firstCellMin.y, 100, 100});
    ExpectRect(cells.back()->RectInParent(), {c.lastCellMin.x, c.lastCellMin.y, 100, 100});
    EXPECT_EQ(grid.PreferredSize(), c.preferred);
  }
}

TEST_F(UiLayoutTest, LayoutRunsAgainWhenChildrenChangeButNotWhenOneIsMoved) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& row = *MakeStretched(canvas, "row").GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform& a = AddChild(row, "a", {100, 100});
  RectTransform& b = AddChild(row, "b", {100, 100});
  Frame();
  // The row is 1280 wide and starts at -640, so "b" follows the 100 of "a" at -540.
  EXPECT_FLOAT_EQ(b.RectInParent().x, -540.0f);

  b.GetTransform().SetLocalPosition({0, 0, 0});  // a tween moving it
  Frame();
  // Centred by hand, "b" is at -50, and a frame does not put it back: a changed position alone
  // does not start the layout again.
  EXPECT_FLOAT_EQ(b.RectInParent().x, -50.0f);

  a.SetSizeDelta({150, 100});
  Frame();
  // A changed size does: "b" goes from the moved position to -640 + 150 = -490.
  EXPECT_FLOAT_EQ(b.RectInParent().x, -490.0f);
  a.GetSceneObject().SetActive(false);
  Frame();
  // An inactive child takes no room, so "b" moves up to the row's start.
  EXPECT_FLOAT_EQ(b.RectInParent().x, -640.0f);
  RectTransform& c = AddChild(row, "c", {10, 10});
  Frame();
  EXPECT_FLOAT_EQ(c.RectInParent().x, -540.0f);
  row.SetPadding({20, 0, 0, 0});
  Frame();
  // The first padding value is the left one: -640 + 20 = -620, with "a" still inactive.
  EXPECT_FLOAT_EQ(b.RectInParent().x, -620.0f);
}

TEST_F(UiLayoutTest, AFitterSizesItsRectangleToTheLaidOutContent) {
  auto& content = MakeGroup<VerticalLayoutGroup>({200, 10});
  content.SetPadding({0, 0, 10, 10});
  content.SetSpacing(5);
  auto& fitter = *content.GetSceneObject().AddComponent<ContentSizeFitter>();
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) AddChild(content, "row " + std::to_string(i), {200, 40});
  RectTransform& rect = *content.GetSceneObject().GetComponent<RectTransform>();
  auto& inner = MakeGroup<HorizontalLayoutGroup>({1, 1});
  auto& innerFitter = *inner.GetSceneObject().AddComponent<ContentSizeFitter>();
  innerFitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  innerFitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // The inner row becomes the fourth child, after the three plain rows. It is still 1 x 1 here and
  // gets its real size only from its own fitter.
  RectTransform::Of(inner.GetSceneObject()).SetParent(&content.GetTransform(), false);
  AddChild(inner, "chip", {30, 40});
  AddChild(inner, "chip", {30, 40});

  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  // The inner row must be fitted before the column is measured. It then counts as 40, which gives
  // 195; measured at its initial height of 1 the column would come to 156.
  EXPECT_FLOAT_EQ(rect.GetRect().height, 10 + 4 * 40 + 3 * 5 + 10);
  // Only the vertical fit is set, so the width keeps its given value.
  EXPECT_FLOAT_EQ(rect.GetRect().width, 200.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(inner.GetSceneObject()).GetRect().width, 60.0f);
}

}  // namespace
}  // namespace kavrik::platform

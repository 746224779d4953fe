// The scroll rect's bounds as a finger meets them through the event system: a row dragged past
// either end stops there (clamped), follows less and less and springs back when let go (elastic),
// or goes anywhere (unrestricted); a row shorter than its viewport rests where its pivot puts it;
// a clone keeps its bounds with its own viewport.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/assets/clone.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using Movement = ScrollRect::MovementType;

class ScrollRectBoundsTest : public UiFixture {
 protected:
  // A 200 x 100 viewport at the screen's lower left holding a row `width` wide, its left edge
  // on the viewport's: the row's ends are x = 0 and x = 200 - width.
  ScrollRect& MakeRow(Movement movement, float width) {
    MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    viewport_ = &MakeElement(canvas, "Viewport", Rect{0, 0, 200, 100});
    row_ = &MakeElement(*viewport_, "Row", Rect{0, 0, width, 100});
    auto* scroll = viewport_->GetSceneObject().AddComponent<ScrollRect>();
    scroll->SetContent(&row_->GetRectTransform());
    scroll->SetVertical(false);
    scroll->SetMovement(movement);
    Frame();
    return *scroll;
  }
  float RowX() const { return row_->GetRectTransform().AnchoredPosition().x; }

  // A finger down in the viewport, moved by `dx` in eight steps (each past the drag threshold).
  static void Press(float dx) {
    const Vector2 from{100.0f, 50.0f};
    input().InjectTouchDown(0, from);
    Frame();
    for (int step = 1; step <= 8; ++step) {
      input().InjectTouchMove(0, {from.x + dx * static_cast<float>(step) / 8.0f, from.y});
      Frame();
    }
  }
  static void Release(float dx) {
    input().InjectTouchUp(0, {100.0f + dx, 50.0f});
    Frame();
  }

  Image* viewport_ = nullptr;
  Image* row_ = nullptr;
};

TEST_F(ScrollRectBoundsTest, ADragPastAnEndStopsThereOrSpringsBackToIt) {
  struct Case {
    const char* name;
    Movement movement;
    float width;
    float dx;
    float held;  // where the row lies at the end of the drag, the finger still down
    float rest;  // where it comes to rest once let go
  };
  // The elastic overshoot of 100 in a view of 200 shows (1 - 1 / (100 x 0.55 / 200 + 1)) x 200.
  constexpr float kShown = 43.137257f;
  const Case cases[] = {
      {"clamped past the left end", Movement::Clamped, 500.0f, -400.0f, -300.0f, -300.0f},
      {"clamped past the right end", Movement::Clamped, 500.0f, 100.0f, 0.0f, 0.0f},
      {"clamped between the ends", Movement::Clamped, 500.0f, -150.0f, -150.0f, -150.0f},
      {"elastic past the left end", Movement::Elastic, 500.0f, -400.0f, -300.0f - kShown, -300.0f},
      {"elastic past the right end", Movement::Elastic, 500.0f, 100.0f, kShown, 0.0f},
      {"elastic between the ends", Movement::Elastic, 500.0f, -150.0f, -150.0f, -150.0f},
      {"unrestricted past the left end", Movement::Unrestricted, 500.0f, -400.0f, -400.0f, -400.0f},
      {"a short row clamped", Movement::Clamped, 120.0f, -100.0f, 0.0f, 0.0f},
      {"a short row elastic", Movement::Elastic, 120.0f, 100.0f, kShown, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture::TearDown();
    UiFixture::SetUp();
    ScrollRect& scroll = MakeRow(c.movement, c.width);
    Press(c.dx);
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_NEAR(RowX(), c.held, 0.01f);
    Frame();
    EXPECT_NEAR(RowX(), c.held, 0.01f) << "the row moves only with the finger while it is down";
    Release(c.dx);
    // Let go, the row closes on its rest without passing it, within a second.
    float before = RowX();
    int frames = 0;
    for (; !scroll.AtRest() && frames < 120; ++frames) {
      Frame();
      EXPECT_LE(std::abs(RowX() - c.rest), std::abs(before - c.rest) + 0.001f) << "frame " << frames;
      before = RowX();
    }
    EXPECT_TRUE(scroll.AtRest());
    EXPECT_LE(frames, 60);
    EXPECT_NEAR(RowX(), c.rest, 0.01f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(RowX(), c.rest, 0.01f) << "at rest it stays";
  }
}

TEST_F(ScrollRectBoundsTest, ADragThatCatchesTheSpringingRowHoldsItWhereTheFingerTakesIt) {
  ScrollRect& scroll = MakeRow(Movement::Elastic, 500.0f);
  Press(100.0f);
  Release(100.0f);
  for (int i = 0; i < 3; ++i) Frame();
  // Caught by a finger that moves across the row only: once the drag begins the spring stops, the
  // row stays where it was drawn, past its end, and follows the finger from there.
  input().InjectTouchDown(0, {100.0f, 50.0f});
  Frame();
  ASSERT_FALSE(scroll.AtRest());
  const float caught = RowX();
  ASSERT_GT(caught, 0.5f);
  input().InjectTouchMove(0, {100.0f, 62.0f});
  Frame();
  ASSERT_TRUE(scroll.IsDragging());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(RowX(), caught, 0.01f) << "the held row springs back only once let go";
  input().InjectTouchMove(0, {60.0f, 62.0f});
  Frame();
  EXPECT_LT(RowX(), caught - 1.0f);
  EXPECT_GT(RowX(), caught - 40.0f) << "past its end the row follows the finger less than the finger moves";
  Release(-40.0f);
  for (int i = 0; i < 120 && !scroll.AtRest(); ++i) Frame();
  EXPECT_NEAR(RowX(), 0.0f, 0.01f);
}

TEST_F(ScrollRectBoundsTest, ACloneKeepsItsBoundsWithItsOwnViewport) {
  ScrollRect& original = MakeRow(Movement::Clamped, 500.0f);
  original.SetViewport(&viewport_->GetRectTransform());
  original.SetElasticity(0.3f);
  SceneObject* copy = Clone(viewport_->GetSceneObject(), viewport_->GetTransform().Parent(), false);
  ASSERT_NE(copy, nullptr);
  auto* scroll = copy->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->Movement(), Movement::Clamped);
  EXPECT_FLOAT_EQ(scroll->Elasticity(), 0.3f);
  ASSERT_NE(scroll->Viewport(), nullptr);
  EXPECT_EQ(&scroll->Viewport()->GetSceneObject(), copy);
  ASSERT_NE(scroll->Content(), nullptr);
  EXPECT_EQ(scroll->Content()->GetTransform().Parent(), &copy->GetTransform());
}

}  // namespace
}  // namespace kavrik::platform

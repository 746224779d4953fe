// The rectangle mask: what lies below it is painted only inside the mask's screen rectangle, a tap
// on the part it hides reaches nothing of it and goes on to what lies beneath, masks inside masks
// clip to their overlap, and a mask that moves or grows clips where it is now. On an overlay canvas
// of 320 x 180, where canvas units are screen pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

constexpr Color32 kFloor{0, 0, 128, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kYellow{255, 255, 0, 255};

class RectMaskTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Screen::Instance().SimulateDevice(320, 180, 160.0f);
    engine().CreateSceneObject("EventSystem").AddComponent<EventSystem>();
    canvas_ = &MakeCanvas("Canvas");
    // The floor beneath everything takes the taps that pass the hidden parts.
    floor_ = &MakeElement(*canvas_, "floor", {0, 0, 320, 180});
    floor_->SetColor(kFloor.ToColor());
    // The viewport 100..200 x 50..110; its strip runs from 50 to 250 across it.
    viewport_ = &MakeElement(*canvas_, "viewport", {100, 50, 100, 60});
    viewport_->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    mask_ = viewport_->GetSceneObject().AddComponent<RectMask>();
    strip_ = &MakeElement(*viewport_, "strip", {-50, 10, 200, 40});
    strip_->SetColor(kRed.ToColor());
    strip_->GetSceneObject().AddComponent<Button>()->OnClick().Subscribe([this] { ++clicks_; });
  }

  static Color32 Pixel(const Texture2D& picture, int x, int y) { return picture.GetPixel32(x, y); }
  static Texture2D Rendered() {
    Texture2D target(320, 180);
    SceneRenderer::Render(target);
    return target;
  }
  static std::optional<Rect> VisibleOf(const Component& part) {
    for (const DrawItem& item : DrawList::Collect(DrawList::Purpose::Render))
      if (item.object == &part.GetSceneObject()) return item.VisibleBounds();
    return std::nullopt;
  }
  static const SceneObject* TopAt(Vector2 point) {
    const auto hits = EventSystem::RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }

  Canvas* canvas_ = nullptr;
  Image* floor_ = nullptr;
  Image* viewport_ = nullptr;
  RectMask* mask_ = nullptr;
  Image* strip_ = nullptr;
  int clicks_ = 0;
};

void ExpectRect(const std::optional<Rect>& seen, Rect wanted) {
  ASSERT_TRUE(seen.has_value());
  EXPECT_FLOAT_EQ(seen->XMin(), wanted.XMin());
  EXPECT_FLOAT_EQ(seen->YMin(), wanted.YMin());
  EXPECT_FLOAT_EQ(seen->XMax(), wanted.XMax());
  EXPECT_FLOAT_EQ(seen->YMax(), wanted.YMax());
}

TEST_F(RectMaskTest, WhatLiesBelowTheMaskIsPaintedOnlyInsideItsRectangleTextsToo) {
  // A text whose glyphs run from inside the viewport out past its right edge.
  TextLabel& label = MakeElement<TextLabel>(*viewport_, "label", {60, 15, 160, 30});
  label.SetText("WWWWWWWW");
  label.SetFontSize(26.0f);
  label.SetColor(kYellow.ToColor());
  label.SetWordWrapping(false);
  const Texture2D picture = Rendered();
  struct Probe {
    const char* what;
    int x;
    int y;
    Color32 color;
  };
  const Probe probes[] = {
      {"the strip's hidden left end", 99, 80, kFloor},     {"the strip's first shown column", 100, 80, kRed},
      {"the strip's last shown column", 199, 62, kRed},    {"the strip's hidden right end", 200, 80, kFloor},
      {"far along the hidden right end", 240, 80, kFloor},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(Pixel(picture, p.x, p.y), p.color);
  }
  // Nothing of the label past the viewport's right edge; some of it inside.
  int inside = 0;
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      const Color32 seen = Pixel(picture, x, y);
      const bool shown = x >= 100 && x < 200 && y >= 50 && y < 110;
      if (!shown) {
        ASSERT_EQ(seen, kFloor) << "painted outside the mask at (" << x << ", " << y << ")";
      } else if (seen.g > 0 && seen.r > 0) {
        ++inside;
      }
    }
  }
  EXPECT_GT(inside, 0) << "the label's shown part is painted";
  ExpectRect(VisibleOf(*strip_), {100, 60, 100, 40});
}

TEST_F(RectMaskTest, ATapOnTheHiddenPartReachesNothingOfItAndOneOnTheShownPartTakesIt) {
  struct Case {
    const char* what;
    Vector2 at;
    const Component* top;
    int clicks;
  };
  const Case cases[] = {
      {"the hidden left end", {70, 80}, floor_, 0},
      {"the hidden right end", {230, 80}, floor_, 0},
      {"the shown middle", {150, 80}, strip_, 1},
      {"just inside the left edge", {100.5f, 80}, strip_, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks_ = 0;
    EXPECT_EQ(TopAt(c.at), &c.top->GetSceneObject());
    input().InjectTap(0, c.at);
    Frame();
    Frame();
    EXPECT_EQ(clicks_, c.clicks);
  }
}

TEST_F(RectMaskTest, MasksInsideMasksClipToTheirOverlapAndAPartWhollyOutsideIsNeitherDrawnNorHit) {
  // An inner frame 150..250 x 40..120, half outside the viewport; the strip moves into it.
  Image& inner = MakeElement(*viewport_, "inner", {50, -10, 100, 80});
  inner.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  inner.GetSceneObject().AddComponent<RectMask>();
  Image& part = MakeElement(inner, "part", {-20, 20, 200, 30});
  part.SetColor(kRed.ToColor());
  Image& away = MakeElement(*viewport_, "away", {130, 10, 40, 40});
  away.SetColor(kRed.ToColor());
  // Only 150..200 x 60..90 shows: the inner frame's left part inside the viewport.
  ExpectRect(VisibleOf(part), {150, 60, 50, 30});
  EXPECT_FALSE(VisibleOf(away).has_value()) << "wholly outside the viewport: not drawn";
  EXPECT_EQ(TopAt({140, 75}), &strip_->GetSceneObject()) << "left of the inner frame";
  EXPECT_EQ(TopAt({160, 75}), &part.GetSceneObject());
  EXPECT_EQ(TopAt({210, 75}), &floor_->GetSceneObject()) << "inside the inner frame, outside the outer";
  EXPECT_EQ(TopAt({250, 70}), &floor_->GetSceneObject()) << "where the part wholly outside lies";
  const Texture2D picture = Rendered();
  EXPECT_EQ(Pixel(picture, 205, 75), kFloor);
  EXPECT_EQ(Pixel(picture, 160, 75), kRed);
}

TEST_F(RectMaskTest, AMaskThatMovesOrGrowsClipsWhereItIsNowAndADisabledOneClipsNothing) {
  RectTransform& frame = viewport_->GetRectTransform();
  struct Case {
    const char* what;
    Vector2 position;  // the viewport's lower-left corner
    float scale;
    bool enabled;
    Rect shown;  // of the strip
  };
  const Case cases[] = {
      {"as built", {100, 50}, 1.0f, true, {100, 60, 100, 40}},
      {"moved 30 px right", {130, 50}, 1.0f, true, {130, 60, 100, 40}},
      {"scaled to half about its corner", {100, 50}, 0.5f, true, {100, 55, 50, 20}},
      {"disabled", {100, 50}, 1.0f, false, {50, 60, 200, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame.SetAnchoredPosition(c.position);
    frame.GetTransform().SetLocalScale({c.scale, c.scale, 1.0f});
    mask_->SetEnabled(c.enabled);
    ExpectRect(VisibleOf(*strip_), c.shown);
    const Vector2 justLeft{c.shown.XMin() - 1.0f, c.shown.Center().y};
    EXPECT_EQ(TopAt(justLeft), &floor_->GetSceneObject());
    EXPECT_EQ(TopAt({c.shown.XMin() + 1.0f, c.shown.Center().y}), &strip_->GetSceneObject());
  }
}

TEST_F(RectMaskTest, TheClipOfOneCanvasEndsWithIt) {
  // A canvas drawn after the masked one is not clipped by its mask.
  Canvas& later = MakeCanvas("Later", "Default", 5);
  Image& banner = MakeElement(later, "banner", {0, 0, 320, 20});
  ExpectRect(VisibleOf(banner), {0, 0, 320, 20});
  EXPECT_EQ(TopAt({10, 10}), &banner.GetSceneObject());
}

}  // namespace
}  // namespace kavrik::platform

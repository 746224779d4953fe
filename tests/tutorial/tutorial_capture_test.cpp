// Pictures of tutorial pages as the software renderer draws the running client's screen, at a
// phone's 1280 x 720 and a wide phone's 2340 x 1080: page 8 of the basic tutorial on the tutorial
// table, written as JPEGs (KAVRIK_CAPTURE_DIR keeps them): the table under the dark layer, the
// commentary bubble with the tutor beside its text and the trump cards' red diamonds in it, and the
// pointing hand drawn over the dark layer; and the result icons pages 15 and 16 draw in their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/screen_capture.h"
#include "platform/ui/draw_list.h"
#include "tests/support/screen_checks.h"
#include "tests/tutorial/tutorial_factory_fixture.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::tutorial::testing {
namespace {

namespace sc = screen_checks;

int Brightness(platform::Color32 c) { return c.r + c.g + c.b; }

// The picture's pixel at a screen point; both count rows up from the bottom.
platform::Color32 PixelAt(const platform::Texture2D& picture, platform::Vector2 point) {
  return picture.GetPixel32(static_cast<int>(point.x), static_cast<int>(point.y));
}

// The darkest pixel of the picture inside a screen rectangle.
int DarkestIn(const platform::Texture2D& picture, platform::Rect rect) {
  int darkest = 3 * 255;
  for (float y = rect.YMin() + 1.0f; y < rect.YMax() - 1.0f; y += 1.0f)
    for (float x = rect.XMin() + 1.0f; x < rect.XMax() - 1.0f; x += 1.0f)
      darkest = std::min(darkest, Brightness(PixelAt(picture, {x, y})));
  return darkest;
}

using Ink = std::function<bool(platform::Color32)>;

// The separate marks of `ink` (pixels touching side by side) of at least `least` pixels inside
// `rect` of the picture.
int MarksIn(const platform::Texture2D& picture, platform::Rect rect, const Ink& ink, int least = 12) {
  const int x0 = std::max(0, static_cast<int>(rect.XMin())), y0 = std::max(0, static_cast<int>(rect.YMin()));
  const int x1 = std::min(picture.Width(), static_cast<int>(rect.XMax()) + 1);
  const int y1 = std::min(picture.Height(), static_cast<int>(rect.YMax()) + 1);
  std::vector<bool> seen(
      static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()), false);
  const auto index = [&picture](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
           static_cast<std::size_t>(x);
  };
  int marks = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (seen[index(x, y)] || !ink(picture.GetPixel32(x, y))) continue;
      int size = 0;
      std::vector<std::pair<int, int>> pending{{x, y}};
      seen[index(x, y)] = true;
      while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        ++size;
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
          if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1 || seen[index(nx, ny)]) continue;
          if (!ink(picture.GetPixel32(nx, ny))) continue;
          seen[index(nx, ny)] = true;
          pending.emplace_back(nx, ny);
        }
      }
      if (size >= least) ++marks;
    }
  }
  return marks;
}

// The inks of the icons: nothing of the dark text, the white bubble or the grey table reads as one.
bool SuitRed(platform::Color32 c) { return c.r > 170 && c.g < 80 && c.b < 90; }
bool CrownGold(platform::Color32 c) { return c.r > 200 && c.g > 170 && c.b < 80; }
bool KavrikOrange(platform::Color32 c) { return c.r > 190 && c.g > 50 && c.g < 110 && c.b < 60; }

class TutorialCaptureTest : public TutorialFactoryTest {
 protected:
  // The screen rectangle of the small bubble's glyphs.
  platform::Rect Glyphs() const {
    return sc::ScreenRectOfLocal(Small().txtBubble->GetRectTransform(), Small().txtBubble->TextBounds());
  }
};

TEST_F(TutorialCaptureTest, PageEightWithItsBubbleOnAPhoneAndOnAWidePhone) {
  platform::Camera::Main()->SetBackgroundColor({0.05f, 0.30f, 0.12f, 1.0f});
  for (const sc::Resolution& resolution : {sc::kResolutions[0], sc::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    sc::UseScreen(resolution);
    Start(true);
    PlayTo(8);
    ASSERT_EQ(PageId(), 8);
    ASSERT_TRUE(WaitSmallOpened());
    Run(1.0);

    const std::optional<platform::Texture2D> picture = kavrik::views::testing::CaptureScreenAsJpeg(
        std::string("tutorial_table_") + resolution.name + ".jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_LT(Brightness(PixelAt(*picture, {5.0f, 5.0f})), 60)
        << "the screen's corner lies under the dark layer";
    platform::SceneObject& frame = Small().txtBubble->GetTransform().Parent()->GetSceneObject();
    const platform::Rect face = sc::ScreenRectOf(frame);
    EXPECT_GT(Brightness(PixelAt(*picture, {face.XMax() - 6.0f, face.YMin() + 6.0f})), 600)
        << "the bubble's white face over the dark layer";
    const platform::Rect glyphs = Glyphs();
    EXPECT_LT(DarkestIn(*picture, glyphs), 200) << "the instruction is drawn on the bubble";
    const platform::Transform* holder = frame.GetTransform().Parent();
    const platform::Rect tutor = sc::ScreenRectOf(holder->GetChild(0)->GetSceneObject());
    EXPECT_LT(tutor.XMax(), glyphs.XMin()) << "the tutor stands left of the text, not over it";
    EXPECT_GT(Brightness(PixelAt(*picture, tutor.Center())), 500) << "the tutor is drawn beside the bubble";
    EXPECT_EQ(MarksIn(*picture, glyphs, SuitRed), 2) << "the trump cards A and Q, each with its red diamond";

    platform::SceneObject& hand = PointingHand().GetSceneObject();
    ASSERT_TRUE(hand.ActiveInHierarchy());
    const platform::Vector2 point = sc::ScreenPointOf(hand);
    const auto at = platform::DrawList::Collect(platform::DrawList::Purpose::Render, point);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.back().object, &hand) << "the first thing drawn at the hand's point is the hand";
    const platform::Color32 drawn = PixelAt(*picture, point);
    EXPECT_GT(drawn.r, 225) << "the hand's own colour, undimmed";
    EXPECT_GT(drawn.g, 190);
    EXPECT_GT(drawn.b, 150);
    Stop();
  }
}

TEST_F(TutorialCaptureTest, TheRoundsResultsAreDrawnAsTheirIconsInTheText) {
  for (const sc::Resolution& resolution : {sc::kResolutions[0], sc::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    sc::UseScreen(resolution);
    Start(true);
    PlayTo(15);
    ASSERT_EQ(PageId(), 15);
    ASSERT_TRUE(WaitSmallOpened());
    platform::Texture2D picture;
    platform::ScreenCapture::CaptureScreenshotIntoTexture(picture);
    EXPECT_EQ(MarksIn(picture, Glyphs(), CrownGold), 1) << "the winner's crown";

    PressSmallRight();
    ASSERT_TRUE(RunToPage(16));
    ASSERT_TRUE(WaitSmallOpened());
    platform::ScreenCapture::CaptureScreenshotIntoTexture(picture);
    EXPECT_EQ(MarksIn(picture, Glyphs(), KavrikOrange), 1) << "the Kavrik mark";
    Stop();
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing

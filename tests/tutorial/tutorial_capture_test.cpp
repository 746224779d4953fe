// Pictures of a tutorial page as the software renderer draws the running client's screen: page 8
// of the basic tutorial on the tutorial table, at a phone's 1280 x 720 and a wide phone's
// 2340 x 1080, written as JPEGs (KAVRIK_CAPTURE_DIR keeps them): the table under the dark layer, the
// commentary bubble with the tutor beside its text, and the pointing hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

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

class TutorialCaptureTest : public TutorialFactoryTest {};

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
    const platform::Rect glyphs =
        sc::ScreenRectOfLocal(Small().txtBubble->GetRectTransform(), Small().txtBubble->TextBounds());
    EXPECT_LT(DarkestIn(*picture, glyphs), 200) << "the instruction is drawn on the bubble";
    const platform::Transform* holder = frame.GetTransform().Parent();
    const platform::Rect tutor = sc::ScreenRectOf(holder->GetChild(0)->GetSceneObject());
    EXPECT_LT(tutor.XMax(), glyphs.XMin()) << "the tutor stands left of the text, not over it";
    EXPECT_GT(Brightness(PixelAt(*picture, tutor.Center())), 500) << "the tutor is drawn beside the bubble";
    Stop();
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing

// One picture of the tutorial table as the software renderer draws it: the felt under the dark
// layer, the commentary bubble over it, a lifted Discard button and the pointing hand above it,
// written as a JPEG (KAVRIK_CAPTURE_DIR keeps it).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tests/views/jpeg_capture.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_table_views.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/mono_view_factory.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_skin_view.h"

namespace kavrik::tutorial::views::testing {
namespace {

// The canvas `view` lies on, drawn through the table's camera like the table's sprites.
void ThroughTheCamera(platform::Component& view) {
  for (platform::Transform* t = &view.GetTransform(); t != nullptr; t = t->Parent()) {
    if (auto* canvas = t->GetSceneObject().GetComponent<platform::Canvas>();
        canvas != nullptr && canvas->IsRootCanvas()) {
      canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
      canvas->SetPlaneDistance(5.0f);
      return;
    }
  }
}

int Brightness(platform::Color32 c) { return c.r + c.g + c.b; }

class TutorialCaptureTest : public TutorialViewsTest {};

TEST_F(TutorialCaptureTest, TheTutorialTableWithTheTutorAndThePointingHand) {
  platform::Camera::Main()->SetBackgroundColor({0.05f, 0.30f, 0.12f, 1.0f});
  auto* overlay =
      LoadUi<IBasicTutorialUiView, TutorialUiView>(app::views::UiViewOperation::CreateBasicTutorialUiView);
  auto* bubble =
      LoadUi<ISmallWomanUiView, SmallWomanBubbleUiView>(app::views::UiViewOperation::CreateSmallWomanBubble);
  auto* skin = kavrik::views::testing::LoadView<kavrik::views::PlayerDeckSkinView>(
      app::views::ObjectName::PlayerDeckSkinView, &Frames);
  auto* hand =
      kavrik::views::testing::LoadView<kavrik::views::HandView>(app::views::ObjectName::Hand, &Frames);
  ASSERT_TRUE(overlay && bubble && skin && hand);
  ThroughTheCamera(*overlay);
  ThroughTheCamera(*bubble);
  overlay->SetTutorialController(nullptr);
  overlay->SetPlayerDeckSkinView(std::shared_ptr<game::tables::IPlayerDeckSkinView>(skin, [](auto*) {}));
  overlay->OnShowDarkLayer();
  const platform::Vector3 discard = overlay->OnShowDiscard(true, true);
  bubble->Open("Select the cards you want to <b>discard</b>.", nullptr);
  hand->SetDragPositionWithBtnMargin(discard, discard, 145.0f, 1.5f, platform::LoopType::Yoyo);
  hand->Show(game::tables::HandAnimType::None);
  Run(0.6);

  const std::optional<platform::Texture2D> picture =
      kavrik::views::testing::CaptureScreenAsJpeg("tutorial_table.jpg");
  ASSERT_TRUE(picture.has_value());
  const platform::Color32 dimmed = picture->GetPixel32(60, 60);
  EXPECT_LT(Brightness(dimmed), 60) << "the felt in a corner lies under the dark layer";
  const platform::Color32 bubbleFace = picture->GetPixel32(935, 340);
  EXPECT_GT(Brightness(bubbleFace), 600) << "the bubble's white face over the dark layer";

  hand->Clear();
  skin->Clear();
  bubble->Clear();
  overlay->Release();
  Frames(1);
}

}  // namespace
}  // namespace kavrik::tutorial::views::testing

// The hand profile editor opened by its controller through the UI view factory: its sample cards
// from the card pool, sliders that edit only the working copy, the hand buttons, closing, and a
// picture of the fanned hand from the software renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "game/controllers/hand_profile_editor_controller.h"
#include "jpeg_capture.h"
#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "tests/core/temp_folder.h"
#include "views/cards/card_view.h"
#include "views/seats/hand_profile_editor.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using game::controllers::HandProfileEditorController;

// Gives each test a freshly opened editor, driven both by direct calls and through scene objects
// found by name. The card pool is filled before the controller opens, because the editor takes its
// sample cards from it. The view is there only after frames have run, so SetUp steps two before it
// reads the view. The controller is released before the base fixture tears down. The editor
// pointer is borrowed from the controller's view and is good only until that view closes.
class HandProfileEditorTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    FillCardPool();
    controller = app::controllers::Controller::Make<HandProfileEditorController>(nullptr);
    controller->Open();
    Frames(2);
    ASSERT_NE(controller->View(), nullptr);
    editor = dynamic_cast<HandProfileEditor*>(controller->View());
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override {
    controller.reset();
    ViewsTest::TearDown();
  }

  // Takes the name without its suffix: "Radius" finds the object "RadiusSlider". Both the object
  // and its Slider must exist, as the result is dereferenced unchecked.
  platform::Slider& SliderOf(const char* name) {
    return *platform::Engine::Instance().Find(std::string(name) + "Slider")->GetComponent<platform::Slider>();
  }

  std::shared_ptr<HandProfileEditorController> controller;
  HandProfileEditor* editor = nullptr;
};

TEST_F(HandProfileEditorTest, OpensOnTheUiCanvasWithFiveFaceUpSampleCards) {
  // Looks only at the direct parent, so an extra object between the canvas and the editor fails
  // the test.
  const platform::Canvas* canvas =
      editor->GetSceneObject().GetTransform().Parent()->GetSceneObject().GetComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->SortingLayerName(), "UI");
  EXPECT_EQ(canvas->SortingOrder(), 99);
  ASSERT_EQ(editor->CardViews().size(), 5u);
  const int ids[] = {1, 22, 43, 40, 18};
  for (std::size_t i = 0; i < 5; ++i) {
    CardView* card = editor->CardViews()[i].Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Card()->Id(), ids[i]);
    EXPECT_FALSE(card->IsBack());
  }
  EXPECT_FLOAT_EQ(SliderOf("Radius").Value(), -0.06f);
  EXPECT_EQ(platform::Engine::Instance().Find("YOffsetValue")->GetComponent<platform::TextLabel>()->Text(),
            "-2.30");
}

TEST_F(HandProfileEditorTest, SlidersEditTheCopyAndTheHandButtonsKeepFiveCards) {
  // The second call finds a full hand and must add nothing: the count stays 5, not 10.
  editor->FillHand();
  editor->FillHand();
  EXPECT_EQ(editor->HandCount(), 5u);
  CardView* first = editor->CardViews()[0].Get();
  EXPECT_NEAR(first->Transform().Position().x, -1.0f, 1e-5f);
  SliderOf("XOffset").SetValue(1.0f);
  EXPECT_FLOAT_EQ(editor->ProfileCopy().ScreenOffsetX, 1.0f);
  EXPECT_EQ(platform::Engine::Instance().Find("XOffsetValue")->GetComponent<platform::TextLabel>()->Text(),
            "1.00");
  editor->HorizontalProfile();
  // The first of five cards sits two places left of the middle, hence -2: 1.0 + 1.1 * (0.8 * -2) =
  // -0.76.
  EXPECT_NEAR(first->Transform().Position().x, 1.0f + 1.1f * (0.8f * -2.0f), 1e-5f)
      << "the row uses the copy's x";
  editor->ClearHand();
  EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
  // Removing from the hand just cleared must leave the count at 0.
  editor->RemoveCard();
  EXPECT_EQ(editor->HandCount(), 0u);
  editor->AddCard();
  editor->AddCard();
  EXPECT_EQ(editor->HandCount(), 2u);
  editor->ShowFoldView();
  EXPECT_TRUE(platform::Engine::Instance().Find("FoldView") != nullptr);

  editor->OnCloseButtonPressed();
  Frames(2);
  EXPECT_EQ(controller->View(), nullptr);
  // Counts the whole pool, so the two cards added after the clear must have come back as well.
  EXPECT_EQ(CardViewPool::Instance().IdleCount(typeid(CardView)),
            static_cast<std::size_t>(app::views::kCardViewPool.poolCount));
  controller->Open();
  Frames(2);
  // The fixture's pointer still refers to the closed view, so the new one is fetched from the
  // controller.
  auto* reopened = dynamic_cast<HandProfileEditor*>(controller->View());
  ASSERT_NE(reopened, nullptr);
  EXPECT_FLOAT_EQ(reopened->ProfileCopy().ScreenOffsetX, 0.0f) << "the asset never took the edit";
  EXPECT_EQ(reopened->ProfileCopy().Type, game::model::HandPositionType::Fanned);
}

TEST_F(HandProfileEditorTest, TheRendererCapturesTheFannedHandAsAJpeg) {
  platform::Camera::Main()->SetBackgroundColor({0.05f, 0.30f, 0.12f, 1.0f});  // the table's felt
  editor->FillHand();
  Frames(1);
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg("hand_profile_editor.jpg");
  ASSERT_TRUE(picture.has_value());
  // Each card's middle shows its face, paper around the suit (the fan lies along the bottom of the
  // table); above it, background.
  const float xs[] = {-1.0f, -0.23f, 0.54f, 1.31f, 2.08f};
  for (float x : xs) {
    const int px = static_cast<int>(640.0f + x * 72.0f);
    // A world unit is 72 pixels around the centre (640, 360), and rows count upwards: x -1.0 gives
    // column 568, and 2.1 units below the centre gives row 209.
    const int py = 360 - static_cast<int>(2.1f * 72.0f);
    // Takes the brightest of 17 by 17 pixels, so a dark suit mark at the exact middle can't fail a
    // light face.
    int brightest = 0;
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const platform::Color32 p = picture->GetPixel32(px + dx, py + dy);
        brightest = std::max(brightest, p.r + p.g + p.b);
      }
    }
    EXPECT_GT(brightest, 600) << "a light card face at x " << x;
  }
  const platform::Color32 empty = picture->GetPixel32(640, 520);
  // The background colour sums to about 120 of 765 (0.47 * 255), which leaves some room below 150.
  EXPECT_LT(empty.r + empty.g + empty.b, 150) << "the background above the hand";
}

}  // namespace
}  // namespace kavrik::views::testing

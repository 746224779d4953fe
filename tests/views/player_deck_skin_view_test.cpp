// The hand's frame loaded by name and stepped on the headless engine: the open and close routine of
// the frame and the neon with its dropped requests and its timings, Clear in the middle of an
// opening, the info bar's positions and the panels kept under it, and a picture of the hand in its
// open frame beside the glowing check-or-fold panel from the software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/controllers/check_or_fold_controller.h"
#include "jpeg_capture.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "table_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/debug_log_capture.h"
#include "views/cards/card_view_pool.h"
#include "views/decisions/decision_ui_views.h"
#include "views/seats/player_deck_skin_view.h"

namespace kavrik::views::testing {
namespace {

using platform::Vector3;

constexpr double kStep = 1.0 / 200.0;

class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

// A panel kept under the info bar: records where the frame puts it.
class RecordingPanel final : public game::tables::IDecisionUiView {
 public:
  void SetController(std::weak_ptr<app::controllers::IController>) override {}
  void Initialize() override {}
  void Show() override {}
  void Hide() override {}
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override {}
  void SetPosition(Vector3 position) override { positions.push_back(position); }
  std::vector<Vector3> positions;
};

class SkinTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<TableServices>();
    debug_.emplace();
  }
  void TearDown() override {
    if (skin_ != nullptr) skin_->Clear();
    skin_ = nullptr;
    debug_.reset();
    services_.reset();
    ViewsTest::TearDown();
  }
  PlayerDeckSkinView* Load() {
    // The frame's parts stand where the hand lies; the view itself stays at the world's origin.
    skin_ = LoadView<PlayerDeckSkinView>(app::views::ObjectName::PlayerDeckSkinView, &ViewsTest::Frames);
    return skin_;
  }
  // The frame built as the prefab builds it, but without its slide bar.
  PlayerDeckSkinView* BuildWithoutBar() {
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("SkinWithoutBar");
    BuildPlayerDeckSkinView(root);
    skin_ = root.GetComponent<PlayerDeckSkinView>();
    skin_->isBarOn = false;
    skin_->Initialize();
    return skin_;
  }
  // Steps until `done` (at most `limit` seconds); the seconds it took.
  static double SecondsUntil(const std::function<bool()>& done, double limit = 3.0) {
    double seconds = 0.0;
    while (!done() && seconds < limit) {
      Frames(1, kStep);
      seconds += kStep;
    }
    return seconds;
  }
  std::size_t Lines(const std::string& text) const { return debug_->Count(text); }

  std::unique_ptr<TableServices> services_;
  std::optional<game::testing::DebugLogCapture> debug_;
  PlayerDeckSkinView* skin_ = nullptr;
};

TEST_F(SkinTest, TheFrameOpensAndClosesInItsTimeWithAndWithoutTheBar) {
  struct Case {
    const char* name;
    bool bar;
    double seconds;
  };
  for (const Case& test : {Case{"with the bar", true, 0.4153}, Case{"without the bar", false, 0.2493}}) {
    SCOPED_TRACE(test.name);
    PlayerDeckSkinView* skin = test.bar ? Load() : BuildWithoutBar();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->tfBar->GetSceneObject().ActiveSelf(), test.bar);
    EXPECT_EQ(skin->srHolderBg->GetColor().a, 0.0F) << "transparent until it opens";
    skin->PlayOpenAnimation();
    EXPECT_EQ(skin->SkinViewState(), ViewState::Opening);
    const double opening = SecondsUntil([&] { return skin->SkinViewState() == ViewState::Opened; });
    EXPECT_NEAR(opening, test.seconds, 0.011);
    EXPECT_NEAR(skin->srHolderBg->GetColor().a, 0.95F, 1e-4F);
    EXPECT_NEAR(skin->tfHolder->LocalScale().y, 1.0F, 1e-4F) << "the bounce ends where it began";
    if (test.bar) {
      EXPECT_NEAR(skin->tfBar->LocalScale().x, 1.0F, 1e-4F);
    }
    skin->PlayCloseAnimation();
    EXPECT_EQ(skin->SkinViewState(), ViewState::Closing);
    const double closing = SecondsUntil([&] { return skin->SkinViewState() == ViewState::Closed; });
    EXPECT_NEAR(closing, test.seconds, 0.011);
    EXPECT_EQ(skin->srHolderBg->GetColor().a, 0.0F);
    skin->Clear();
    skin_ = nullptr;
  }
}

TEST_F(SkinTest, ARequestThatDoesNotFitTheStateIsDroppedNotDeferred) {
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  skin->PlayOpenAnimation();
  SecondsUntil([] { return false; }, 0.1);
  skin->PlayCloseAnimation();  // the frame is still opening
  skin->PlayOpenAnimation();   // and already opening
  SecondsUntil([] { return false; }, 1.0);
  EXPECT_EQ(skin->SkinViewState(), ViewState::Opened);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::PlayCloseAnimation"), 0u);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::PlayOpenAnimation"), 1u);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::GetSkinOpenSequence"), 1u);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::UpdateSkinViewState: Opened"), 1u);
}

TEST_F(SkinTest, TheNeonLightsOnlyWithTheFrameAndClosesOnlyOnceLit) {
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  const float lit = 1.0F;  // the outline's scene alpha
  skin->PlayNeonOpenAnimation();
  SecondsUntil([] { return false; }, 0.5);
  EXPECT_EQ(skin->NeonViewState(), ViewState::Closed) << "the frame is closed";
  EXPECT_EQ(skin->srHolderBgNeonOutliner->GetColor().a, 0.0F);

  skin->PlayOpenAnimation();
  skin->PlayNeonOpenAnimation();  // the frame is opening: it lights
  EXPECT_EQ(skin->NeonViewState(), ViewState::Opening);
  EXPECT_NEAR(SecondsUntil([&] { return skin->NeonViewState() == ViewState::Opened; }), 0.15, 0.011);
  EXPECT_NEAR(skin->srHolderBgNeonOutliner->GetColor().a, lit, 1e-4F);
  SecondsUntil([&] { return skin->SkinViewState() == ViewState::Opened; });

  skin->PlayCloseAnimation();  // a lit neon fades with the frame
  EXPECT_EQ(skin->NeonViewState(), ViewState::Closing);
  SecondsUntil([&] { return skin->SkinViewState() == ViewState::Closed; });
  EXPECT_EQ(skin->NeonViewState(), ViewState::Closed);
  EXPECT_EQ(skin->srHolderBgNeonOutliner->GetColor().a, 0.0F);

  skin->PlayOpenAnimation();
  SecondsUntil([&] { return skin->SkinViewState() == ViewState::Opened; });
  skin->PlayNeonOpenAnimation();
  skin->PlayCloseAnimation();  // the neon is still lighting: only the frame closes
  SecondsUntil([] { return false; }, 0.6);
  EXPECT_EQ(skin->SkinViewState(), ViewState::Closed);
  EXPECT_EQ(skin->NeonViewState(), ViewState::Opened);
}

TEST_F(SkinTest, ClearDuringAnOpeningStopsItAndNoFurtherStateIsLogged) {
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  skin->PlayOpenAnimation();
  skin->PlayNeonOpenAnimation();
  SecondsUntil([] { return false; }, 0.1);
  ASSERT_EQ(Lines("[PlayerDeckSkinView]::UpdateSkinViewState: Opening"), 1u);
  const std::size_t before = Lines("ViewState: ");
  skin->Clear();  // destroys the view
  skin_ = nullptr;
  SecondsUntil([] { return false; }, 1.0);
  EXPECT_EQ(Lines("ViewState: "), before);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::UpdateSkinViewState: Opened"), 0u);
  EXPECT_EQ(Lines("[PlayerDeckSkinView]::UpdateNeonViewState: Opened"), 0u);
}

TEST_F(SkinTest, TheInfoBarPositionsAndThePanelsKeptUnderIt) {
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  // The panels' units: pixels from the screen centre (the main camera on 1280 x 720) times the
  // pixel-to-unit ratio; the info bar above the hand's cards, 0.54 right of the middle and 1.55 down.
  skin->OnScreenResolutionChanged(1280, 720);
  skin->OnScreenPixelToUnitRatioChanged(0.5F);
  const platform::Camera* camera = platform::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const auto fromCentre = [camera](Vector3 world) {
    const Vector3 pixel = camera->WorldToScreenPoint(world);
    return Vector3{pixel.x - 640.0F, pixel.y - 360.0F, 0.0F};
  };
  const Vector3 world = skin->GetInfoBarWorldPosition();
  EXPECT_NEAR(world.x, 0.54F, 1e-4F);
  EXPECT_NEAR(world.y, -1.55F, 1e-4F);
  ASSERT_LT(fromCentre(world).y, -100.0F);
  const Vector3 screen = skin->GetInfoBarScreenPosition();
  EXPECT_NEAR(screen.x, fromCentre(world).x * 0.5F, 1e-2F);
  EXPECT_NEAR(screen.y, fromCentre(world).y * 0.5F, 1e-2F);
  EXPECT_EQ(screen.z, 0.0F);

  auto checkOrFold = std::make_shared<RecordingPanel>();
  auto discard = std::make_shared<RecordingPanel>();
  skin->SetCheckOrFoldUiView(checkOrFold);
  skin->SetStandOrDiscardUiView(discard);
  skin->OnScreenResolutionChanged(1280, 720);
  // Placed by the info bar's own local position taken as a world point, which is where the info bar
  // lies: the frame's object stays at the world's origin.
  ASSERT_EQ(checkOrFold->positions.size(), 1u);
  EXPECT_NEAR(checkOrFold->positions[0].x, screen.x, 1e-2F);
  EXPECT_NEAR(checkOrFold->positions[0].y, screen.y, 1e-2F);
  ASSERT_EQ(discard->positions.size(), 1u);
  skin->OnScreenPixelToUnitRatioChanged(0.5F);
  EXPECT_EQ(checkOrFold->positions.size(), 1u) << "an unchanged ratio moves nothing";
  skin->OnScreenPixelToUnitRatioChanged(0.25F);
  ASSERT_EQ(checkOrFold->positions.size(), 2u)
      << "a new ratio, told after the resolution, moves the panels again";
  EXPECT_NEAR(checkOrFold->positions[1].y, screen.y * 0.5F, 1e-2F);
  skin->OnScreenPixelToUnitRatioChanged(0.5F);
  skin->OnCheckOrFoldEnded();
  skin->OnScreenResolutionChanged(1280, 720);
  EXPECT_EQ(checkOrFold->positions.size(), 3u) << "an ended panel is forgotten";
  EXPECT_EQ(discard->positions.size(), 4u);
}

TEST_F(SkinTest, TheButtonsTakeTheDecisionsLooks) {
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  skin->PlayStandOrDiscardOpenAnimation();
  EXPECT_EQ(skin->btnLeft->BtnText()->Text(), "STAND");
  EXPECT_EQ(skin->btnRight->BtnText()->Text(), "DISCARD");
  EXPECT_FALSE(skin->btnRight->Interactable()) << "discard waits for a selection";
  EXPECT_TRUE(skin->btnLeft->Interactable());
  SecondsUntil([] { return false; }, 0.4);
  EXPECT_NEAR(skin->srInfoBar->GetColor().a, 1.0F, 1e-4F);
  EXPECT_NEAR(skin->btnLeft->SpriteRenderer()->GetColor().a, 1.0F, 1e-4F);
  skin->PlayStandOrDiscardCloseAnimation();
  SecondsUntil([] { return false; }, 0.4);
  EXPECT_EQ(skin->srInfoBar->GetColor().a, 0.0F);
  EXPECT_EQ(skin->btnRight->SpriteRenderer()->GetColor().a, 0.0F);
  skin->PlayCheckOrFoldOpenAnimation();
  EXPECT_EQ(skin->btnLeft->BtnText()->Text(), "FOLD");
  EXPECT_EQ(skin->btnRight->BtnText()->Text(), "CHECK");
  EXPECT_TRUE(skin->btnRight->Interactable());
  skin->ChangeFgViewLayer("UI");
  EXPECT_EQ(skin->srHolderFgLeft->SortingLayerName(), "UI");
  skin->ResetFgViewLayer();
  EXPECT_EQ(skin->srHolderFgRight->SortingLayerName(), "Default");
}

TEST_F(SkinTest, TheRendererCapturesTheHandInItsOpenFrameBesideTheGlowingPanel) {
  net::socket::GameService::ResetInstance();
  core::testing::TempFolder folder;
  auto prefs = std::make_unique<app::prefs::BinaryPrefs>(folder.Path().string(), std::make_shared<NoSync>());
  FillCardPool();
  PlayerDeckSkinView* skin = Load();
  ASSERT_NE(skin, nullptr);
  std::vector<CardView*> cards;
  for (int id = 0; id < 5; ++id) {
    CardView* card = CardViewPool::Instance().GetView(false);
    card->SetCard(game::model::Card(id * 9));
    card->SetBack(false);
    card->SetPosition({-1.6F + 0.8F * static_cast<float>(id), -2.53F, 0.0F});
    cards.push_back(card);
  }
  skin->PlayOpenAnimation();
  skin->PlayNeonOpenAnimation();
  auto checkOrFold = app::controllers::Controller::Make<game::controllers::CheckOrFoldController>(nullptr);
  checkOrFold->Open(7, [] {});
  Frames(1);
  auto* panel = dynamic_cast<CheckOrFoldUiView*>(checkOrFold->UiView());
  ASSERT_NE(panel, nullptr);
  SecondsUntil([&] { return panel->imgGlowRightBtn->GetColor().a > 0.9F; });
  ASSERT_EQ(skin->SkinViewState(), ViewState::Opened);

  const std::optional<platform::Texture2D> picture =
      CaptureScreenAsJpeg("hand_with_skin_and_check_or_fold.jpg");
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->Width(), 1280);
  // The frame's background right of the cards (x = 2.4, y = -2.0), against the empty screen above
  // the table; y of the texture counts from the bottom.
  const Vector3 inFrame = platform::Camera::Main()->WorldToScreenPoint({2.4F, -2.0F, 0.0F});
  const platform::Color frame = picture->GetPixel(static_cast<int>(inFrame.x), static_cast<int>(inFrame.y));
  const platform::Color empty = picture->GetPixel(40, 700);
  EXPECT_GT(frame.b, empty.b + 0.1F) << "the open frame is drawn";

  checkOrFold->Clear();
  Frames(30);
  for (CardView* card : cards) CardViewPool::Instance().AddToPool(*card);
  prefs.reset();
  app::prefs::PrefsModelRegistry::Instance().Clear();
  net::socket::GameService::ResetInstance();
}

}  // namespace
}  // namespace kavrik::views::testing

// The decision panels loaded by their controllers through the UI view factory from their prefabs:
// the check-or-fold glow and its rule, the timing of "opened", the lock on a choice, the
// stand-or-discard buttons, and a picture of the glowing panel from the software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/stand_or_discard_controller.h"
#include "game/model/rule_checkers.h"
#include "jpeg_capture.h"
#include "net/socket/game_service.h"
#include "tests/core/temp_folder.h"
#include "views/decisions/decision_ui_views.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

// Opens the decision panels through their controllers and steps frames to check when "opened" is
// reported, which glow pulses and how a choice locks the buttons. A test opens a controller, gives
// it a frame to load, casts its view to the concrete panel and reads the panel's widgets directly.
// The glow rule counts its GetStatus calls, so tests call it to stand for earlier openings.
// Controllers are cleared and given frames to finish before they are released.
class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

class DecisionPanelsTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    net::socket::GameService::ResetInstance();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
  }
  void TearDown() override {
    // A test may have opened either controller, both or neither, hence the null checks.
    if (checkOrFold_) checkOrFold_->Clear();
    if (standOrDiscard_) standOrDiscard_->Clear();
    // Half a second of frames lets the cleared panels finish before their controllers are
    // released.
    Frames(30);
    checkOrFold_.reset();
    standOrDiscard_.reset();
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    net::socket::GameService::ResetInstance();
    ViewsTest::TearDown();
  }
  // Steps 1/60 s frames until `done` or `limit` seconds; the seconds it took.
  static double SecondsUntil(const std::function<bool()>& done, double limit = 5.0) {
    double seconds = 0.0;
    // The condition is checked before each frame, so one that already holds costs 0 s. A timeout
    // returns about 5 s, which fails the callers' upper bounds.
    while (!done() && seconds < limit) {
      Frames(1);
      seconds += 1.0 / 60.0;
    }
    return seconds;
  }
  CheckOrFoldUiView* OpenCheckOrFold(bool& opened) {
    opened = false;
    checkOrFold_ = app::controllers::Controller::Make<game::controllers::CheckOrFoldController>(nullptr);
    // The callback keeps a reference to the caller's flag, so that flag must outlive the opening.
    checkOrFold_->Open(7, [&opened] { opened = true; });
    Frames(1);
    return dynamic_cast<CheckOrFoldUiView*>(checkOrFold_->UiView());
  }

  // Declared before prefs_, so the folder is destroyed after the preferences that use its path.
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<game::controllers::CheckOrFoldController> checkOrFold_;
  std::shared_ptr<game::controllers::StandOrDiscardController> standOrDiscard_;
};

TEST_F(DecisionPanelsTest, CheckOrFoldReportsOpenedAfterOneGlowCycleWhileItsRuleAllowsElseAfterTheFade) {
  struct Case {
    const char* name;
    int earlierOpenings;
    bool glows;
    double from, to;  // "opened" reported within these seconds of the opening
  };
  // With the glow, 0.33 s of fade and a 1.32 s cycle make 1.65 s, so the window is 1.60 to 1.75 s;
  // without it, 0.28 to 0.43 s. The cases share one count: the first opening plus nine calls make
  // ten, so the second case opens as the eleventh. Their order therefore matters.
  const Case cases[] = {
      {"the first opening ever", 0, true, 0.33 + 1.32 - 0.05, 0.33 + 1.32 + 0.1},
      {"the eleventh", 9, false, 0.33 - 0.05, 0.33 + 0.1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (int i = 0; i < test.earlierOpenings; ++i)
      game::model::CheckOrFoldGlowEffectRuleChecker().GetStatus();
    bool opened = false;
    CheckOrFoldUiView* panel = OpenCheckOrFold(opened);
    ASSERT_NE(panel, nullptr);
    // Timing starts after the frame that loaded the panel, about 0.017 s late, which the 0.05 s of
    // slack below covers.
    const double seconds = SecondsUntil([&] { return opened; });
    EXPECT_GE(seconds, test.from);
    EXPECT_LE(seconds, test.to);
    EXPECT_EQ(panel->IsGlowing(), test.glows);
    // The panel must close before the next case replaces its controller.
    checkOrFold_->Clear();
    Frames(30);
  }
}

TEST_F(DecisionPanelsTest, APressStopsTheGlowRestoresItsColoursAndLocksBothButtonsOnTheChoice) {
  bool opened = false;
  CheckOrFoldUiView* panel = OpenCheckOrFold(opened);
  ASSERT_NE(panel, nullptr);
  const platform::Color rest = panel->imgGlowRightBtn->GetColor();
  // Waiting until the glow is nearly full makes the later return to its resting alpha a visible
  // change.
  SecondsUntil([&] { return panel->imgGlowRightBtn->GetColor().a > 0.9F; });
  ASSERT_TRUE(panel->IsGlowing());
  panel->PlayGlowEffects(false, {});  // a second glow changes nothing
  panel->OnCheckButtonPressed();
  EXPECT_FALSE(panel->IsGlowing());
  EXPECT_EQ(panel->imgGlowRightBtn->GetColor().a, rest.a);
  // A tween still running would shift the alpha within this half second.
  Frames(30);
  EXPECT_EQ(panel->imgGlowRightBtn->GetColor().a, rest.a) << "stopped, not paused";
  EXPECT_FALSE(panel->btnLeft->Interactable());
  EXPECT_FALSE(panel->btnRight->Interactable());
  EXPECT_EQ(panel->btnRight->defaultSprite, panel->btnRight->decisionSprite)
      << "check shows its decision sprite";
  EXPECT_FALSE(panel->btnLeft->ButtonEnabled()) << "fold shows its disabled sprite";
}

TEST_F(DecisionPanelsTest, StandOrDiscardOpensWithDiscardOffAndTheSelectionSwapsTheButtons) {
  standOrDiscard_ = app::controllers::Controller::Make<game::controllers::StandOrDiscardController>(nullptr);
  std::vector<game::model::Card> selected;
  // The controller is given the vector's address, so the test can change the selection later and
  // the vector must outlive the panel.
  standOrDiscard_->Open(&selected, [](bool) {});
  Frames(1);
  auto* panel = dynamic_cast<StandOrDiscardUiView*>(standOrDiscard_->UiView());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->btnRight->ButtonEnabled());
  EXPECT_FALSE(panel->btnRight->Interactable());
  // The info bar starts 15 below its place and arrives there, shown, when the opening ends.
  const float place = panel->rtInfoBar->LocalPosition().y + 15.0F;
  const double seconds = SecondsUntil([&] {
    return panel->cgInfoBar->Alpha() >= 1.0F && std::abs(panel->rtInfoBar->LocalPosition().y - place) < 1e-4F;
  });
  EXPECT_NEAR(seconds, 0.66, 0.1);
  selected.emplace_back(12);
  // Adding a card does not notify the controller; this call makes the panel reflect the new
  // selection.
  standOrDiscard_->UpdateDiscardButton(false);
  EXPECT_TRUE(panel->btnRight->ButtonEnabled());
  EXPECT_TRUE(panel->btnRight->Interactable());
  EXPECT_FALSE(panel->btnLeft->ButtonEnabled());
  EXPECT_FALSE(panel->btnLeft->Interactable());
}

TEST_F(DecisionPanelsTest, ThePracticeAndVariantPanelsPulseTheRightGlowOnly) {
  // The rule has refused for long: the practice check-or-fold panel glows all the same.
  for (int i = 0; i < 12; ++i) game::model::CheckOrFoldGlowEffectRuleChecker().GetStatus();
  // This controller and the variant one below are locals that TearDown does not know, so the test
  // clears them itself at the end.
  auto practice =
      app::controllers::Controller::Make<game::controllers::VariantPracticeGameCheckOrFoldController>(
          nullptr);
  bool opened = false;
  practice->Open(7, [&opened] { opened = true; });
  Frames(1);
  auto* checkOrFold = dynamic_cast<CheckOrFoldUiView*>(practice->UiView());
  ASSERT_NE(checkOrFold, nullptr);
  const double seconds = SecondsUntil([&] { return opened; });
  EXPECT_NEAR(seconds, 0.33 + 1.32, 0.1) << "opened after one glow cycle";
  EXPECT_TRUE(checkOrFold->IsGlowing());

  auto variant =
      app::controllers::Controller::Make<game::controllers::VariantStandOrDiscardController>(nullptr);
  std::vector<game::model::Card> selected;
  variant->Open(&selected, [](bool) {});
  Frames(1);
  auto* standOrDiscard = dynamic_cast<VariantStandOrDiscardUiView*>(variant->UiView());
  ASSERT_NE(standOrDiscard, nullptr);
  // The variant panel's glow is started by hand here, whereas the practice panel began its own on
  // opening.
  variant->PlayGlowEffects(true, {});

  for (DecisionUiView* panel :
       {static_cast<DecisionUiView*>(checkOrFold), static_cast<DecisionUiView*>(standOrDiscard)}) {
    float right = 0.0F;
    float left = 0.0F;
    // The highest alpha of each glow is kept over the frames, so even a brief flicker on the left
    // would fail the check for exactly zero.
    SecondsUntil([&] {
      right = std::max(right, panel->imgGlowRightBtn->GetColor().a);
      left = std::max(left, panel->imgGlowLeftBtn->GetColor().a);
      return right > 0.9F;
    });
    EXPECT_GT(right, 0.9F);
    EXPECT_EQ(left, 0.0F);
  }
  practice->Clear();
  variant->Clear();
  Frames(30);
}

TEST_F(DecisionPanelsTest, TheRendererCapturesTheGlowingCheckOrFoldPanelAsAJpeg) {
  bool opened = false;
  CheckOrFoldUiView* panel = OpenCheckOrFold(opened);
  ASSERT_NE(panel, nullptr);
  // The picture is taken near the peak of the pulse, so that the glow shows in it.
  SecondsUntil([&] { return panel->imgGlowRightBtn->GetColor().a > 0.9F; });
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg("check_or_fold_panel.jpg");
  // A failed capture stops the test here, before the empty optional is dereferenced.
  ASSERT_TRUE(picture.has_value());
  EXPECT_GT(picture->Width(), 0);
}

}  // namespace
}  // namespace kavrik::views::testing

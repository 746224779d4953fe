// The table screen laid out on every phone and tablet the game must fit: on each screen of
// screen_checks::kResolutions, the online and the practice table seated and filled with the
// longest values they show, and every panel that opens over them (the decision panels at my hand,
// the buy-in with its slider, the options menu and the jackpot rules, the hand profile editor):
// each button and slider lies inside the safe area where nothing covers it, and each shown text is
// drawn whole where it can be read. Taps through the event system reach the seats, the bar, the
// jackpot, the panels and the world's sprite buttons at their screen points.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/jackpot_info_controller.h"
#include "jpeg_capture.h"
#include "platform/render/texture.h"
#include "table_screen.h"
#include "views/decisions/decision_ui_views.h"
#include "views/seats/hand_profile_editor.h"
#include "views/seats/player_speech_balloon.h"

namespace kavrik::views::testing {
namespace {

using Op = app::views::UiViewOperation;
using platform::SceneObject;

class TableScreenLayoutTest : public TableScreenTest {
 protected:
  // The seats a player sees: the spare view at position 7 is parked off the table.
  std::vector<SceneObject*> TableRoots() const {
    std::vector<SceneObject*> roots{&table->GetSceneObject(), &jackpot->GetSceneObject(),
                                    &bar->GetSceneObject()};
    for (int seat = 0; seat < 7; ++seat) roots.push_back(&huds[seat]->GetSceneObject());
    if (dark != nullptr) roots.push_back(&dark->GetSceneObject());
    return roots;
  }

  // A panel of `operation` opened over the table and shown as its controller shows it.
  template <typename View>
  View* OpenPanel(Op operation) {
    auto* view = dynamic_cast<View*>(OpenUi<app::views::IUiView>(operation));
    EXPECT_NE(view, nullptr) << app::views::PlacementOf(operation).operationName;
    if (view == nullptr) return nullptr;
    view->Show();
    Frames(120);
    return view;
  }

  DecisionUiView* OpenDecision(Op operation) {
    auto* panel = dynamic_cast<DecisionUiView*>(OpenUi<app::views::IUiView>(operation));
    EXPECT_NE(panel, nullptr) << app::views::PlacementOf(operation).operationName;
    if (panel == nullptr) return nullptr;
    panelShared = Share<game::tables::IDecisionUiView>(panel);
    skin->SetCheckOrFoldUiView(panelShared);
    panel->SetPosition(skin->GetInfoBarScreenPosition());
    skin->PlayOpenAnimation();
    panel->Show();
    Frames(120);
    return panel;
  }

  void Expect(const std::string& state, const std::vector<SceneObject*>& roots) {
    SCOPED_TRACE(state);
    std::vector<SceneObject*> controls;
    for (SceneObject* root : roots) CollectControls(*root, controls);
    EXPECT_FALSE(controls.empty()) << "the state shows something to reach";
    for (const std::string& problem : ScreenProblems(roots)) ADD_FAILURE() << problem;
  }

  // Each seat words its choice beside it and the round's results show on the seats.
  void ShowRoundResults() {
    using game::tables::PlayerGameState;
    const PlayerGameState results[] = {PlayerGameState::Winner, PlayerGameState::Tie,
                                       PlayerGameState::Kavrik};
    for (int seat = 0; seat < 6; ++seat) {
      auto* balloon = huds[seat]->GetSceneObject().GetComponentInChildren<PlayerSpeechBalloon>(true);
      ASSERT_NE(balloon, nullptr);
      balloon->SetIndex(seat);
      if (seat % 3 == 0) balloon->ShowChecked();
      if (seat % 3 == 1) balloon->ShowFolded();
      if (seat % 3 == 2) balloon->ShowNumberOfDiscardedCards(3);
      huds[seat]->UpdatePlayerGameState(results[seat % 3]);
    }
    Frames(30);
  }

  std::shared_ptr<game::tables::IDecisionUiView> panelShared;
};

TEST_P(TableScreenLayoutTest, TheOnlineTableAndItsPanelsLieInTheSafeAreaReadableAndWithinReach) {
  LoadTable(TableKind::Online);
  Expect("the seated table, a free seat offering the invite", TableRoots());
  table->SetPlayerUiViewHolders(false);
  Expect("a free seat offering the sit", TableRoots());
  ShowRoundResults();
  Expect("the seats' choices and the round's results", TableRoots());

  OpenHandFrame();
  std::vector<SceneObject*> withFrame = TableRoots();
  withFrame.push_back(&skin->GetSceneObject());
  {
    // The frame's two buttons are looks that take no touch (the decision panels take the choice);
    // all else of the screen reads whole and takes its taps.
    SCOPED_TRACE("my hand's frame open");
    for (const std::string& problem : ScreenProblems(withFrame)) {
      if (problem.starts_with("/PlayerDeckSkinView/Buttons/") &&
          problem.find(" takes no touch at ") != std::string::npos)
        continue;
      ADD_FAILURE() << problem;
    }
  }
  skin->PlayCloseAnimation();
  Frames(60);

  struct Panel {
    const char* name;
    Op operation;
  };
  for (const Panel& decision :
       {Panel{"check or fold", Op::CreateCheckOrFoldUiView},
        Panel{"variant check or fold", Op::CreateVariantCheckOrFoldUiView},
        Panel{"practice check or fold", Op::CreateVariantPracticeGameCheckOrFoldUiView},
        Panel{"stand or discard", Op::CreateDiscardCardUiView},
        Panel{"variant stand or discard", Op::CreateVariantDiscardCardUiView}}) {
    DecisionUiView* panel = OpenDecision(decision.operation);
    ASSERT_NE(panel, nullptr);
    std::vector<SceneObject*> roots = TableRoots();
    roots.push_back(&panel->GetSceneObject());
    Expect(decision.name, roots);
    skin->OnCheckOrFoldEnded();
    panel->Release();
    panelShared.reset();
    skin->PlayCloseAnimation();
    Frames(30);
  }

  auto* buyIn = OpenPanel<BuyInUiView>(Op::CreateBuyInUiView);
  ASSERT_NE(buyIn, nullptr);
  buyIn->OnWalletUpdated(123'456'789, 2'500'000, 1'000'000, 25'000'000, true, false);
  buyIn->OnSliderOptimumUpdated();
  Frames(30);
  Expect("the buy-in within the wallet", {&buyIn->GetSceneObject()});
  buyIn->OnWalletUpdated(1'500'000, 2'500'000, 1'000'000, 25'000'000, true, true);
  buyIn->OnSliderOptimumUpdated();
  Frames(30);
  Expect("the buy-in beyond the wallet", {&buyIn->GetSceneObject()});
  buyIn->Release();

  auto* options = OpenPanel<InGameOptionsUiView>(Op::CreateInGameUiView);
  ASSERT_NE(options, nullptr);
  net::protocol::FetchGameStateResponse state;
  state.CanLeave = true, state.IsOnPosition = true, state.NewTableAnteAmount = 12'500'000;
  state.IsAnteFreeInNextRound = true;
  options->SetStatus(state);
  Frames(10);
  // The menu lies over the seats at its side: what it covers is out of reach while it is open.
  Expect("the options menu with the table's state", {&options->GetSceneObject()});
  options->Release();

  auto* rules = OpenPanel<JackpotInfoUiView>(Op::CreateJackpotInfoUiView);
  ASSERT_NE(rules, nullptr);
  rules->SetWinJackpotText("4");
  rules->SetResetJackpotText("24");
  Frames(2);
  std::vector<SceneObject*> withRules = TableRoots();
  withRules.push_back(&rules->GetSceneObject());
  Expect("the jackpot rules", withRules);
  rules->Release();

  auto* editor = OpenPanel<HandProfileEditor>(Op::CreateHandProfileEditorUiView);
  ASSERT_NE(editor, nullptr);
  editor->FillHand();
  Expect("the hand profile editor", {&editor->GetSceneObject()});
  editor->OnOverlayCloseButtonPressed();
  editor->ShowDiscardView();
  editor->ShowFoldView();
  Frames(2);
  Expect("the hand profile editor with its panels", {&editor->GetSceneObject()});
  editor->Clear();
}

TEST_P(TableScreenLayoutTest, ThePracticeTableAndItsPanelsLieInTheSafeAreaReadableAndWithinReach) {
  LoadTable(TableKind::Practice);
  Expect("the seated practice table", TableRoots());
  dark->Show();
  Frames(30);
  Expect("the practice table under its dark overlay", TableRoots());
  dark->Hide();
  auto* options = OpenPanel<InGameOptionsUiView>(Op::CreateVariantInPracticeGameOptionsUiView);
  ASSERT_NE(options, nullptr);
  net::protocol::FetchGameStateResponse state;
  state.CanLeave = false, state.IsOnPosition = true, state.NewTableAnteAmount = 1'500;
  options->SetStatus(state);
  Frames(10);
  Expect("the practice options menu", {&options->GetSceneObject()});
  options->Release();
}

TEST_P(TableScreenLayoutTest, TheSeatedTableAndTheDecisionAtMyHandFollowTheScreenWhenItChanges) {
  LoadTable(TableKind::Online);
  DecisionUiView* panel = OpenDecision(Op::CreateCheckOrFoldUiView);
  ASSERT_NE(panel, nullptr);
  std::vector<SceneObject*> roots = TableRoots();
  roots.push_back(&panel->GetSceneObject());
  for (const screen_checks::Resolution& next : screen_checks::kResolutions) {
    SCOPED_TRACE(std::string("turned to ") + next.name);
    screen_checks::UseScreen(next);
    Frames(2);
    Expect("the table and the panel after the change", roots);
  }
  skin->OnCheckOrFoldEnded();
  panel->Release();
}

// Taps as a player makes them: a touch at the control's screen point through the event system.
std::string TapAt(SceneObject& object) {
  if (std::string problem = WorldTapProblem(object); !problem.empty()) return problem;
  const auto* collider = object.GetComponent<platform::BoxCollider2D>();
  const platform::Vector2 at =
      collider != nullptr ? ColliderScreenRect(*collider).Center() : screen_checks::ScreenPointOf(object);
  platform::Input::Instance().InjectTap(0, at);
  for (int i = 0; i < 10; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
  return {};
}

// The object at `path` ("A/B") below `root`.
SceneObject& Named(SceneObject& root, const std::string& path) {
  SceneObject* at = &root;
  std::size_t from = 0;
  while (at != nullptr && from <= path.size()) {
    const std::size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    SceneObject* next = nullptr;
    for (std::size_t i = 0; i < at->GetTransform().ChildCount(); ++i) {
      SceneObject& child = at->GetTransform().GetChild(i)->GetSceneObject();
      if (child.Name() == name) next = &child;
    }
    at = next;
    from = to + 1;
  }
  EXPECT_NE(at, nullptr) << path;
  return at != nullptr ? *at : root;
}

TEST_P(TableScreenLayoutTest, TapsAtTheirScreenPointsReachTheSeatsTheBarTheJackpotAndThePanels) {
  LoadTable(TableKind::Online);
  bar->SetMiniGameButtonStatus(true);
  bar->UpdateChatButton(true);
  SceneObject& frame = Named(bar->GetSceneObject(), "SafeArea");
  for (const char* button :
       {"OptionsButton", "LeaveButton", "StoreButton", "JackpotInfoButton", "ChatButton", "MiniGameButton"})
    EXPECT_EQ(TapAt(Named(frame, button)), "");
  EXPECT_EQ(TapAt(Named(jackpot->GetSceneObject(), "JackpotCanvas/JackpotButton")), "");
  EXPECT_EQ(TapAt(huds[1]->GetParts().profileHolderButton->GetSceneObject()), "");
  EXPECT_EQ(TapAt(huds[2]->GetParts().giftPlayerView.GiftButton->GetSceneObject()), "");
  EXPECT_EQ(TapAt(*huds[6]->GetParts().inviteHolder), "");
  table->SetPlayerUiViewHolders(false);
  EXPECT_EQ(TapAt(*huds[6]->GetParts().sitHolder), "");
  EXPECT_EQ(screen->calls,
            (std::vector<std::string>{"options", "leave", "store", "jackpot info", "chat", "high-low",
                                      "jackpot info", "profile", "gifts 2002", "invite", "sit 6"}));

  OpenHandFrame();
  int pressed = 0;
  skin->btnRight->onClick.AddListener([&pressed] { ++pressed; });
  // The frame's buttons are looks, the decision panels take the choice: a touch where one lies
  // reaches what is under it.
  platform::Input::Instance().InjectTap(0, screen_checks::ScreenPointOf(skin->btnRight->GetSceneObject()));
  Frames(10);
  EXPECT_EQ(pressed, 0) << "the frame's world button takes no touch";
  skin->PlayCloseAnimation();
  Frames(60);

  auto checkOrFold = app::controllers::Controller::Make<game::controllers::CheckOrFoldController>(nullptr);
  auto* panel = OpenCheckOrFoldAtTheHand(*checkOrFold, 120);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TapAt(panel->btnRight->GetSceneObject()), "");
  EXPECT_FALSE(panel->btnLeft->Interactable()) << "the check locks both buttons";
  EXPECT_FALSE(panel->btnRight->Interactable());
  checkOrFold->Clear();
  Frames(30);

  auto* buyIn = OpenPanel<BuyInUiView>(Op::CreateBuyInUiView);
  ASSERT_NE(buyIn, nullptr);
  buyIn->OnWalletUpdated(123'456'789, 2'500'000, 1'000'000, 25'000'000, true, false);
  const bool autoBuy = buyIn->autoBuyToggle->on;
  EXPECT_EQ(TapAt(buyIn->autoBuyToggle->GetSceneObject()), "");
  EXPECT_NE(buyIn->autoBuyToggle->on, autoBuy);
  EXPECT_EQ(TapAt(buyIn->autoBuyToggle->GetSceneObject()), "") << "an unticked toggle takes the touch too";
  EXPECT_EQ(buyIn->autoBuyToggle->on, autoBuy);
  buyIn->Release();

  auto* options = OpenPanel<InGameOptionsUiView>(Op::CreateInGameUiView);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(TapAt(Named(options->GetSceneObject(), "SafeArea/Holder/CloseButton")), "");
  EXPECT_TRUE(options->IsClosing());
  options->Release();

  auto rules = app::controllers::Controller::Make<game::controllers::JackpotInfoController>(nullptr);
  rules->Open();
  Frames(30);
  ASSERT_TRUE(rules->Active());
  auto* rulesView = dynamic_cast<JackpotInfoUiView*>(rules->UiView());
  ASSERT_NE(rulesView, nullptr);
  EXPECT_EQ(TapAt(Named(rulesView->GetSceneObject(), "SafeArea/CloseButton")), "");
  EXPECT_FALSE(rules->Active());
  rules->Clear();

  auto* editor = OpenPanel<HandProfileEditor>(Op::CreateHandProfileEditorUiView);
  ASSERT_NE(editor, nullptr);
  editor->FillHand();
  editor->ClearHand();
  EXPECT_EQ(TapAt(Named(editor->GetSceneObject(), "SafeArea/AddCardButton")), "");
  EXPECT_EQ(editor->HandCount(), 1u);
  editor->Clear();
}

TEST_P(TableScreenLayoutTest, ThePracticeOverlaysCloseButtonTakesTheTouchAboveTheTable) {
  LoadTable(TableKind::Practice);
  int closed = 0;
  dark->SetOnClose([&closed] { ++closed; });
  dark->Show();
  Frames(30);
  EXPECT_EQ(TapAt(Named(dark->GetSceneObject(), "CloseCanvas/SafeArea/CloseButton")), "");
  EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenLayoutTest, ::testing::ValuesIn(screen_checks::kResolutions),
                         [](const ::testing::TestParamInfo<screen_checks::Resolution>& info) {
                           return std::string("Screen") + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The table a player sits at, as the software renderer draws it: the seats, my hand in its open
// frame and the check-or-fold panel at the hand, written as a JPEG (KAVRIK_CAPTURE_DIR) per screen.
class TableScreenCaptureTest : public TableScreenTest {};

TEST_P(TableScreenCaptureTest, TheRendererCapturesTheSeatedTableWithMyHandAndTheCheckOrFoldPanel) {
  LoadTable(TableKind::Online);
  skin->PlayOpenAnimation();
  skin->PlayNeonOpenAnimation();
  auto checkOrFold = app::controllers::Controller::Make<game::controllers::CheckOrFoldController>(nullptr);
  auto* panel = OpenCheckOrFoldAtTheHand(*checkOrFold, 90);
  ASSERT_NE(panel, nullptr);
  const std::string name = std::string("table_with_hand_and_check_or_fold_") + GetParam().name + ".jpg";
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg(name);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->Width(), GetParam().width);
  // The check button's colour where the screen shows it, against the felt beside the hand's frame.
  const platform::Vector2 check = screen_checks::ScreenPointOf(panel->btnRight->GetSceneObject());
  const platform::Color button = picture->GetPixel(static_cast<int>(check.x), static_cast<int>(check.y));
  EXPECT_GT(button.b, 0.6f) << "the check button is drawn at its screen point";
  checkOrFold->Clear();
  Frames(30);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenCaptureTest,
                         ::testing::Values(screen_checks::kResolutions[0], screen_checks::kResolutions[3]),
                         [](const ::testing::TestParamInfo<screen_checks::Resolution>& info) {
                           return std::string("Screen") + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace kavrik::views::testing

// The tutorial's own pages run by the real tutorial controller over the real overlay, tutor bubbles
// and tutorial table (TutorialGameTest), with a recording lobby and tracker, the real preferences
// file in a temp folder and the loopback game server. Start runs the rows of the tutorial's page
// table from `first` to `last`, so a test can begin at any page after setting the table up as the
// earlier pages leave it. The scripted player presses the bubbles' buttons and the overlay's
// decision buttons and double-taps hand cards, as a player's touches reach them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs.h"
#include "game/model/constants.h"
#include "game/model/game_result_listener.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_manager.h"
#include "tests/core/temp_folder.h"
#include "tests/tutorial/tutorial_game_fixture.h"
#include "tests/tutorial/tutorial_test_support.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/pages/tutorial_page_table.h"
#include "tutorial/views/tutorial_panels.h"
#include "tutorial/views/tutorial_ui_view.h"

namespace kavrik::tutorial::testing {

// What a run leaves on the table, compared between runs.
struct TableState {
  std::vector<int> hand;
  std::vector<int> tricks;  // seats 0 to 3: deck count / counter text
  std::vector<std::string> trickTexts;
  std::vector<std::int64_t> chips;
  std::string pot;
  std::int64_t jackpot = 0;
  std::vector<int> thrown;
  std::size_t sceneObjects = 0;
  std::size_t tweens = 0;
  bool operator==(const TableState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TableState& s) {
  const auto list = [&out](const auto& values) {
    for (const auto& v : values) out << v << ' ';
    out << "| ";
  };
  out << "hand ";
  list(s.hand);
  out << "tricks ";
  list(s.tricks);
  list(s.trickTexts);
  out << "chips ";
  list(s.chips);
  out << "pot " << s.pot << " jackpot " << s.jackpot << " thrown ";
  list(s.thrown);
  return out << "objects " << s.sceneObjects << " tweens " << s.tweens;
}

class TutorialRunTest : public TutorialGameTest {
 protected:
  void SetUp() override {
    TutorialGameTest::SetUp();
    game::model::GameServices::Instance().eventTracker = tracker;
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    app::prefs::Prefs::SetInstance(prefs_.get());
    wasFirstInstall_ = game::model::Constants::IsFirstInstall();
    overlay = LoadUi<views::IBasicTutorialUiView, views::TutorialUiView>(
        app::views::UiViewOperation::CreateBasicTutorialUiView);
    ASSERT_NE(overlay, nullptr);
  }
  void TearDown() override {
    if (controller && !closed_) controller->ForceToClose();
    controller.reset();
    if (overlay != nullptr && !started_) overlay->Release();
    Frames(1);
    app::prefs::Prefs::SetInstance(nullptr);
    prefs_.reset();
    platform::TweenManager::Instance().SetTimeScale(1.0);
    game::model::Constants::SetIsFirstInstall(wasFirstInstall_);
    TutorialGameTest::TearDown();
  }

  // The controller over the tutorial's rows `first` to `last`, opened; the first of them runs.
  template <typename Controller = controllers::BasicTutorialController>
  void Start(int first = 1, int last = 26) {
    for (const pages::TutorialPageRow& row : pages::TutorialPages())
      if (row.page >= first && row.page <= last) table_.push_back(row);
    controller = app::controllers::Controller::Make<Controller>(&listener_, holder, table_);
    started_ = true;
    controller->SetGameResultListener(lobby);
    controller->Open(overlay, nullptr);
    Frames(1);
  }
  // Closes the controller as the lobby does after ExitGame and runs the exit's completion.
  void CloseAndComplete() {
    controller->ForceToClose();
    closed_ = true;
    for (const auto& completion : lobby->completions)
      if (completion) completion();
  }

  int PageId() const { return controller->CommandExecutor().PageId(); }
  bool Completed() const { return controller->CommandExecutor().IsCompleted(); }
  // Steps frames of 0.05 s until page `page` runs (or the list completes when `page` is 0); the
  // seconds it took, or -1 after `limit` seconds.
  double RunUntilPage(int page, double limit = 12.0, double step = 0.05) {
    double elapsed = 0.0;
    while (elapsed < limit) {
      if (page == 0 ? Completed() : PageId() == page) return elapsed;
      Frames(1, step);
      elapsed += step;
    }
    return -1.0;
  }
  // Lets a bubble's 0.3 s clip end.
  void Clip() { Run(0.35, 0.05); }
  void PressContinue() { small->btnRight->onClick.Invoke(); }
  void PressLeft() { small->btnLeft->onClick.Invoke(); }
  void PressCheck() { overlay->checkOrFoldUiView->OnCheckButtonPressed(); }
  void PressStand() { overlay->discardCardsUiView->OnStandButtonPressed(); }
  // A double tap on the hand's view of that card; false when the hand shows no such card.
  bool DoubleTap(int cardId) {
    for (auto* view : handView->CardViews()) {
      if (view->GetCard() && view->GetCard()->Id() == cardId) {
        handView->OnDoubleTap(view);
        return true;
      }
    }
    return false;
  }
  // Puts the cards into the player's hand as an earlier page left them.
  void GiveHand(const std::vector<int>& ids) {
    playerDeck->OnNewCardsAdded(ids);
    Run(1.0);
  }
  void SetTricks(int seat, int count) {
    decksModel->Get(seat)->SetTrickCount(count);
    seats[static_cast<std::size_t>(seat)]->ForceTrickCount(count);
  }
  int Tricks(int seat) const { return decksModel->Get(seat)->TrickCount(); }
  std::string TrickText(int seat) const {
    return seats[static_cast<std::size_t>(seat)]->GetParts().trickText->Text();
  }
  std::int64_t Chips(int seat) const { return seats[static_cast<std::size_t>(seat)]->GetCurrentChips(); }
  // Whether the seat shows that round result's badge.
  bool Shows(int seat, game::tables::PlayerGameState state) const {
    const auto& badges = seats[static_cast<std::size_t>(seat)]->GetParts().stateGameObjects;
    const platform::SceneObject* badge = state == game::tables::PlayerGameState::Winner ? badges.WinnerImage
                                         : state == game::tables::PlayerGameState::Tie  ? badges.TieImage
                                                                                        : badges.KavrikImage;
    return badge != nullptr && badge->ActiveSelf();
  }
  std::string Pot() const { return tutorialTable->Parts().potText->Text(); }
  // The table cards that keep their colour: the winning card once every thrown card has landed.
  std::vector<int> WinningTableCards() const {
    std::vector<int> ids;
    for (auto* view : tutorialTable->GetCardViews())
      if (view != nullptr && view->Card() && view->FrontRenderer()->GetColor().r > 0.9f)
        ids.push_back(view->Card()->Id());
    return ids;
  }
  TableState State() const {
    TableState s;
    s.hand = ShownHand();
    for (int seat = 0; seat < 4; ++seat) {
      s.tricks.push_back(Tricks(seat));
      s.trickTexts.push_back(TrickText(seat));
      s.chips.push_back(Chips(seat));
    }
    s.pot = Pot();
    s.jackpot = jackpotModel->Amount();
    s.thrown = IdsOf(tableModel->ThrownCards());
    s.sceneObjects = platform::Engine::Instance().SceneObjectCount();
    s.tweens = platform::TweenManager::Instance().ActiveCount();
    return s;
  }

  views::TutorialUiView* overlay = nullptr;
  std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
  std::shared_ptr<RecordingLobby> lobby = std::make_shared<RecordingLobby>();
  std::shared_ptr<controllers::TutorialController> controller;

 private:
  KeepingListener listener_;
  pages::TutorialPageTable table_;
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  bool started_ = false;
  bool closed_ = false;
  bool wasFirstInstall_ = false;
};

}  // namespace kavrik::tutorial::testing

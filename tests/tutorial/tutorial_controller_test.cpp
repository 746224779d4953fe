// The tutorial screen's controller over the real overlay, tutor bubbles and tutorial table, with
// test pages in place of the tutorial's own, a recording lobby, the real preferences file in a
// temp folder and a loopback game server: page-seen and click tracking, the last-page flag, the
// exit questions and where their answers lead, the play-now bubble, the one-shot panel buttons,
// the variant's differences and closing while a page holds every tween frozen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs.h"
#include "game/model/constants.h"
#include "game/model/game_result_listener.h"
#include "platform/tween/tween_manager.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/core/temp_folder.h"
#include "tests/tutorial/tutorial_game_fixture.h"
#include "tests/tutorial/tutorial_test_support.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/pages/tutorial_page_command.h"
#include "tutorial/views/tutorial_ui_view.h"

namespace kavrik::tutorial::testing {
namespace {

using app::tracking::TutorialEndFlag;
using game::commands::CommandActionType;
using game::commands::UserActionType;
using game::model::LeaveTableReason;

// A page that opens the small bubble and waits for the test to move it on.
class TestPage final : public pages::TutorialPageCommand {
 public:
  explicit TestPage(int id) : id_(id) {}
  int Id() const override { return id_; }
  void Execute() override {
    TutorialPageCommand::Execute();
    ++runs;
    ReferencesHolder()->SmallWomanView()->Open("Page " + std::to_string(id_), nullptr);
  }
  void Undo() override { OnUndoCompleted(); }
  int runs = 0;

 private:
  int id_;
};

// The quick-play request as it crosses the wire.
const Bytes kQuickPlay{0x00, 0x00, 0x00, 0x07, 0x92, 0xA4, 0x31, 0x30, 0x30, 0x31, 0x90};

// An exit question, its answers and what the right answer puts on the wire.
struct ExitCase {
  bool firstInstall;
  std::string text;
  std::string right;
  LeaveTableReason reason;
  Bytes wire;
};

const ExitCase kPlayNowQuestion{true, "Do you feel ready to play now?", "PLAY NOW",
                                LeaveTableReason::TutorialToGame, kQuickPlay};
const ExitCase kExitQuestion{
    false, "Are you sure you want to exit?", "YES", LeaveTableReason::TutorialToLobby, {}};

class TutorialControllerTest : public TutorialGameTest {
 protected:
  void SetUp() override {
    TutorialGameTest::SetUp();
    game::model::GameServices::Instance().eventTracker = tracker_;
    OpenPrefs();
    wasFirstInstall_ = game::model::Constants::IsFirstInstall();
    overlay = LoadUi<views::IBasicTutorialUiView, views::TutorialUiView>(
        app::views::UiViewOperation::CreateBasicTutorialUiView);
    ASSERT_NE(overlay, nullptr);
  }
  void TearDown() override {
    if (controller_ && !closed_) controller_->ForceToClose();
    controller_.reset();
    pages_.clear();
    // An opened controller gives its view back when it closes.
    if (overlay != nullptr && !started_) overlay->Release();
    Frames(1);
    app::prefs::Prefs::SetInstance(nullptr);
    prefs_.reset();
    platform::TweenManager::Instance().SetTimeScale(1.0);
    game::model::Constants::SetIsFirstInstall(wasFirstInstall_);
    TutorialGameTest::TearDown();
  }
  void OpenPrefs() {
    app::prefs::Prefs::SetInstance(nullptr);
    prefs_.reset();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    app::prefs::Prefs::SetInstance(prefs_.get());
  }
  // The controller over `count` test pages, opened over the overlay; page 1 runs.
  template <typename Controller = controllers::BasicTutorialController>
  void Start(int count) {
    pages::TutorialPageTable table;
    for (int id = 1; id <= count; ++id) {
      auto page = std::make_shared<TestPage>(id);
      pages_.push_back(page);
      table.push_back({id, [page](const auto& holder) { return page->SetTutorialReferencesHolder(holder); },
                       [page](const auto& holder) { return page->SetTutorialReferencesHolder(holder); }});
    }
    controller_ = app::controllers::Controller::Make<Controller>(&listener_, holder, table);
    started_ = true;
    controller_->SetGameResultListener(lobby_);
    controller_->Open(overlay, [this] { opened_ = true; });
    Clip();
  }
  // Closes the controller as the lobby does after ExitGame, and runs the exit's completion.
  void CloseAndComplete() {
    controller_->ForceToClose();
    closed_ = true;
    for (const auto& completion : lobby_->completions)
      if (completion) completion();
  }
  void Clip() { Run(0.35, 0.05); }
  TestPage& Page(int id) { return *pages_[static_cast<std::size_t>(id - 1)]; }
  // The page's Continue button on an open small bubble.
  void PressContinue() {
    small->btnRight->onClick.Invoke();
    Clip();
  }
  // Whether the overlay's Discard button is on after the page shows the panel and disables it.
  template <typename Controller>
  bool DiscardEnabledAfterAPageDisablesIt() {
    Start<Controller>(1);
    controller_->ShowDiscard(false, false);
    EXPECT_NE(overlay->discardCardsUiView, nullptr);
    if (overlay->discardCardsUiView == nullptr || overlay->discardCardsUiView->btnRight == nullptr)
      return false;
    controller_->SetEnableDiscardButton(false);
    return overlay->discardCardsUiView->btnRight->ButtonEnabled();
  }
  // Asks the exit question on page 2, declines it, asks again and takes the right answer.
  void AskAndAnswer(const ExitCase& c);
  std::string BigText() const { return big->txtBubble->Text(); }
  std::string BigLeft() const { return big->txtButtonLeft->Text(); }
  std::string BigRight() const { return big->txtButtonRight->Text(); }

  views::TutorialUiView* overlay = nullptr;
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<RecordingLobby> lobby_ = std::make_shared<RecordingLobby>();
  KeepingListener listener_;
  std::shared_ptr<controllers::TutorialController> controller_;
  std::vector<std::shared_ptr<TestPage>> pages_;
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  bool opened_ = false;
  bool started_ = false;
  bool closed_ = false;
  bool wasFirstInstall_ = false;
};

TEST_F(TutorialControllerTest, EveryPageSeenAndEveryPressIsTrackedByHowThePageEnded) {
  Start(3);
  EXPECT_TRUE(opened_);
  EXPECT_EQ(tracker_->Take(), Journal{"seen(AutoContinue,1)"}) << "the start is a Continue by itself";
  struct Step {
    std::string name;
    std::function<void()> act;
    Journal tracked;
  };
  const std::vector<Step> steps = {
      {"page 1 ends by itself",
       [this] { Page(1).DirectContinue(UserActionType::NonClick); },
       {"seen(AutoContinue,2)"}},
      {"page 2 ends on a table action",
       [this] { Page(2).DirectContinue(UserActionType::InteractiveClick); },
       {"click(InteractiveContinue,2/3)", "seen(InteractiveContinue,3)"}},
      {"Back on page 3's bubble",
       [this] {
         Clip();
         small->btnLeft->onClick.Invoke();
         Clip();
       },
       {"click(Back,3/3)", "seen(Back,2)"}},
      {"a table action's Back is not a press",
       [this] {
         Clip();
         Page(2).OnBack(UserActionType::InteractiveClick);
         Clip();
       },
       {"seen(Back,1)"}},
      {"Continue on page 1's bubble",
       [this] {
         Clip();
         PressContinue();
       },
       {"click(Continue,1/3)", "seen(Continue,2)"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(tracker_->Take(), step.tracked);
  }
}

TEST_F(TutorialControllerTest, TheLastPageFlagIsWrittenOnceAndSurvivesARestartOfThePreferences) {
  Start(2);
  EXPECT_FALSE(prefs_->GetBool("TutorialHasSeenLastPage", false));
  Page(1).DirectContinue(UserActionType::NonClick);
  EXPECT_TRUE(prefs_->GetBool("TutorialHasSeenLastPage", false));
  const std::filesystem::path file = prefs_->FilePath();
  OpenPrefs();  // a restart reads the file
  EXPECT_TRUE(prefs_->GetBool("TutorialHasSeenLastPage", false));

  // Each write is saved at once, so a file that stays away shows that none came.
  std::filesystem::remove(file);
  Clip();
  small->btnLeft->onClick.Invoke();  // Back, then page 2 again
  Clip();
  Page(1).DirectContinue(UserActionType::NonClick);
  Run(2.0);  // opened after 0.3 s, Replay 1.5 s later
  ASSERT_EQ(small->GetLeftButtonState(), views::LeftButtonState::Replay);
  small->btnLeft->onClick.Invoke();  // Replay of the last page
  Clip();
  EXPECT_EQ(Page(2).runs, 3);
  EXPECT_FALSE(std::filesystem::exists(file)) << "not written again";
}

void TutorialControllerTest::AskAndAnswer(const ExitCase& c) {
  game::model::Constants::SetIsFirstInstall(c.firstInstall);
  prefs_->SetBool("TutorialShowed", true);
  Start(3);
  Page(1).DirectContinue(UserActionType::NonClick);
  Clip();
  tracker_->Take();

  // "NO" closes the bubble, runs the caller's step and stays on the page.
  int stayed = 0;
  controller_->OnPressedExitButton([&] { ++stayed; });
  EXPECT_EQ(BigText(), c.text);
  EXPECT_EQ(BigLeft(), "NO");
  EXPECT_EQ(BigRight(), c.right);
  big->btnLeft->onClick.Invoke();
  EXPECT_EQ(stayed, 1);
  EXPECT_EQ(big->GetBubbleState(), views::BubbleState::Closed);
  EXPECT_TRUE(lobby_->exits.empty());
  EXPECT_EQ(controller_->CommandExecutor().PageId(), 2);

  // The overlay's exit button asks again; the right answer leaves, and the quick play (if any)
  // goes out only once the tutorial has closed.
  overlay->OnPressedExitButton();
  big->btnRight->onClick.Invoke();
  EXPECT_EQ(lobby_->exits, std::vector<LeaveTableReason>{c.reason});
  EXPECT_EQ(tracker_->Take(), Journal{"end(No,2/3)"});
  EXPECT_FALSE(game::model::Constants::IsFirstInstall()) << "refreshed from the stored TutorialShowed";
  EXPECT_EQ(Sent(), Bytes{});
  CloseAndComplete();
  EXPECT_EQ(Sent(c.wire.size()), c.wire);
  EXPECT_EQ(Sent(), Bytes{}) << "one request at most";
}

TEST_F(TutorialControllerTest, AFirstTimePlayerIsAskedToPlayNowAndPlayNowLeavesIntoQuickPlay) {
  AskAndAnswer(kPlayNowQuestion);
}

TEST_F(TutorialControllerTest, AReturningPlayerIsAskedToExitAndYesGoesBackToTheLobby) {
  AskAndAnswer(kExitQuestion);
}

TEST_F(TutorialControllerTest, ThePlayNowBubbleEndsTheScriptIntoAGameTrackedYes) {
  game::model::Constants::SetIsFirstInstall(true);
  Start(1);
  PressContinue();
  EXPECT_TRUE(controller_->CommandExecutor().IsCompleted());
  EXPECT_EQ(BigText(), "You learned everything about this fun game! Now let's play Kavrik.");
  EXPECT_EQ(BigRight(), "PLAY NOW");
  EXPECT_FALSE(big->btnLeft->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(big->goExitButton->ActiveSelf()) << "no exit for a first-time player";
  tracker_->Take();
  big->btnRight->onClick.Invoke();
  EXPECT_EQ(lobby_->exits, std::vector<LeaveTableReason>{LeaveTableReason::TutorialToGame});
  EXPECT_EQ(tracker_->Take(), Journal{"end(Yes,1/1)"});
  CloseAndComplete();
  EXPECT_EQ(Sent(kQuickPlay.size()), kQuickPlay);
  EXPECT_EQ(Sent(), Bytes{}) << "one request";
}

TEST_F(TutorialControllerTest, AnExitAfterTheScriptGoesBackToTheLobbyWithoutAQuestion) {
  game::model::Constants::SetIsFirstInstall(false);
  Start(1);
  PressContinue();
  ASSERT_TRUE(big->goExitButton->ActiveSelf());
  tracker_->Take();
  big->btnExitButton->onClick.Invoke();
  EXPECT_EQ(lobby_->exits, std::vector<LeaveTableReason>{LeaveTableReason::TutorialToLobby});
  EXPECT_EQ(tracker_->Take(), Journal{"end(Yes,1/1)"});
}

TEST_F(TutorialControllerTest, TheVariantLeavesAtOnceIntoAGameAndEndsWithItsRewardBubble) {
  game::model::Constants::SetIsFirstInstall(true);
  prefs_->SetBool("TutorialShowed", true);
  Start<controllers::VariantTutorialController>(2);
  tracker_->Take();
  controller_->OnPressedExitButton(nullptr);
  EXPECT_EQ(lobby_->exits, std::vector<LeaveTableReason>{LeaveTableReason::TutorialToGame});
  EXPECT_EQ(tracker_->Take(), Journal{"end(No,1/2)"});
  EXPECT_TRUE(game::model::Constants::IsFirstInstall()) << "the variant leaves IsFirstInstall as it is";
  EXPECT_NE(big->GetBubbleState(), views::BubbleState::Opened) << "no question";

  Page(1).DirectContinue(UserActionType::NonClick);
  Clip();
  PressContinue();
  EXPECT_EQ(BigText(), "You are ready now! A big reward is waiting for you.");
  EXPECT_EQ(BigRight(), "CLAIM");
  EXPECT_FALSE(big->goExitButton->ActiveSelf());
  tracker_->Take();
  controller_->OnPressedExitButton(nullptr);
  EXPECT_EQ(tracker_->Take(), Journal{"end(Yes,2/2)"}) << "after the script";
}

TEST_F(TutorialControllerTest, APanelButtonRunsThePagesActionOnceAndOtherReasonsOnlyTrackTheEnd) {
  Start(2);
  int checks = 0;
  controller_->SetCheckButtonAction([&] { ++checks; });
  controller_->OnCheckRequested();
  controller_->OnCheckRequested();
  EXPECT_EQ(checks, 1);
  int stands = 0;
  controller_->SetStandButtonAction([&] { ++stands; });
  controller_->SetStandButtonAction([&] { stands += 10; });
  controller_->OnStandRequested();
  EXPECT_EQ(stands, 10) << "the later action replaced the earlier";

  tracker_->Take();
  controller_->OnPressedYesButtonForExit(LeaveTableReason::NewSimilarTable);
  EXPECT_TRUE(lobby_->exits.empty());
  EXPECT_EQ(tracker_->Take(), Journal{"end(No,1/2)"});
}

TEST_F(TutorialControllerTest, TheBasicTutorialDisablesTheDiscardButtonWhenAPageAsks) {
  EXPECT_FALSE(DiscardEnabledAfterAPageDisablesIt<controllers::BasicTutorialController>());
}

TEST_F(TutorialControllerTest, TheVariantKeepsTheDiscardButtonEnabledWhateverThePageAsks) {
  EXPECT_TRUE(DiscardEnabledAfterAPageDisablesIt<controllers::VariantTutorialController>());
}

TEST_F(TutorialControllerTest, ThePanelsWithoutALoadedOverlayGiveTheZeroPositionAndAnError) {
  Start(1);
  EXPECT_NE(controller_->ShowStand(true, false), platform::Vector3::Zero());
  CloseAndComplete();
  EXPECT_EQ(controller_->ShowCheckOrFold(true, false), platform::Vector3::Zero());
  EXPECT_TRUE(log_->Has(
      app::testing::LogLevel::Error,
      "[BasicTutorialController]::ShowCheckOrFold: TutorialUiView is not active so return Vector3.zero"));
}

TEST_F(TutorialControllerTest, ClosingWhileAPageHoldsTheTweensFrozenLetsThemRunAgain) {
  Start(2);
  platform::TweenManager::Instance().SetTimeScale(0.0);  // a page's freeze while its bubble is read
  controller_->OnPressedYesButtonForExit(LeaveTableReason::TutorialToLobby);
  CloseAndComplete();
  EXPECT_EQ(platform::TweenManager::Instance().TimeScale(), 1.0);
  EXPECT_EQ(listener_.closed, 1);
  EXPECT_TRUE(decksModel->GetAll()->empty()) << "the holder was cleared";

  // A press reaching the terminated pages changes nothing.
  const int runs = Page(1).runs;
  Page(1).DirectContinue(UserActionType::Click);
  EXPECT_EQ(Page(2).runs, 0);
  EXPECT_EQ(Page(1).runs, runs);
}

}  // namespace
}  // namespace kavrik::tutorial::testing

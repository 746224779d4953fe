// The tutorial's page base on the real page executor and the real small tutor bubble (its open
// and close clips take 0.3 s): Continue waits for the close clip when the bubble is open and goes
// at once when it is closed; Back undoes both pages and re-runs the earlier from its first step;
// Replay undoes and re-runs the page; an undo chain with a 2.2 s wait delays the re-run by as much.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/commands/chain_command.h"
#include "game/commands/page_executor.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "tests/tutorial/tutorial_game_fixture.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::testing {
namespace {

using game::commands::CommandActionType;
using game::commands::UserActionType;
using Journal = std::vector<std::string>;

// A page that opens the small bubble with its number; its undo reports at once or after a wait.
class TestPage final : public pages::TutorialPageCommand {
 public:
  TestPage(int id, Journal& journal, float undoWait) : id_(id), journal_(journal), undoWait_(undoWait) {}
  int Id() const override { return id_; }
  void Execute() override {
    TutorialPageCommand::Execute();
    journal_.push_back(Name() + ".Execute");
    ReferencesHolder()->SmallWomanView()->Open("Page " + std::to_string(id_), nullptr);
  }
  void Undo() override {
    journal_.push_back(Name() + ".Undo");
    if (undoWait_ <= 0.0f) {
      OnUndoCompleted();
      return;
    }
    undoChain_ = std::make_shared<game::commands::ChainCommand>();
    undoChain_->Enqueue(std::make_shared<game::commands::WaitForDurationCommand>(undoWait_));
    undoChain_->Enqueue(std::make_shared<game::commands::QueueableActionCommand>([this] {
      journal_.push_back(Name() + ".Undone");
      OnUndoCompleted();
    }));
    undoChain_->Execute();
  }

 private:
  std::string Name() const { return "P" + std::to_string(id_); }

  int id_;
  Journal& journal_;
  float undoWait_;
  std::shared_ptr<game::commands::ChainCommand> undoChain_;
};

std::string Describe(CommandActionType action, UserActionType user) {
  static const char* const kUsers[] = {"Click", "NonClick", "InteractiveClick"};
  return std::string(game::commands::ToString(action)) + "/" + kUsers[static_cast<int>(user)];
}

class TutorialPagesTest : public TutorialGameTest {
 protected:
  void Build(float firstUndoWait = 0.0f, float secondUndoWait = 0.0f) {
    executor_ = std::make_shared<game::commands::ReusableCommandExecutor>();
    first_ = std::make_shared<TestPage>(1, journal, firstUndoWait);
    second_ = std::make_shared<TestPage>(2, journal, secondUndoWait);
    executor_->Add(first_->SetTutorialReferencesHolder(holder));
    executor_->Add(second_->SetTutorialReferencesHolder(holder));
    executor_->OnCurrentCommandExecuteEvent().Subscribe(
        [this](CommandActionType action, UserActionType user) {
          journal.push_back("run:" + Describe(action, user));
        });
    executor_->Execute();
  }
  void TearDown() override {
    if (executor_) executor_->Terminate();
    executor_.reset();
    TutorialGameTest::TearDown();
  }
  // Lets the bubble's clip end.
  void Clip() { Run(0.35, 0.05); }
  void PressContinue() { small->btnRight->onClick.Invoke(); }
  void PressLeft() { small->btnLeft->onClick.Invoke(); }
  // The journal since the last call.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
  std::shared_ptr<game::commands::ReusableCommandExecutor> executor_;
  std::shared_ptr<TestPage> first_;
  std::shared_ptr<TestPage> second_;
};

TEST_F(TutorialPagesTest, ContinueOnAnOpenBubbleWaitsForTheCloseClipAndOnAClosedOneGoesAtOnce) {
  Build();
  Clip();
  EXPECT_EQ(Take(), (Journal{"run:Continue/NonClick", "P1.Execute"}));
  std::vector<UserActionType> continued;
  first_->OnContinueEvent().Subscribe([&](UserActionType user) { continued.push_back(user); });

  PressContinue();
  EXPECT_TRUE(continued.empty());
  EXPECT_EQ(small->GetBubbleState(), views::BubbleState::Closing);
  Run(0.2);
  EXPECT_TRUE(continued.empty()) << "the close clip still plays";
  Run(0.15);
  EXPECT_EQ(continued, std::vector<UserActionType>{UserActionType::Click});
  EXPECT_EQ(Take(), (Journal{"run:Continue/Click", "P2.Execute"}));

  // Page 2 continues with its bubble already closed: no clip to wait for.
  Clip();
  small->Close(nullptr);
  Clip();
  ASSERT_EQ(small->GetBubbleState(), views::BubbleState::Closed);
  second_->OnContinue(UserActionType::InteractiveClick);
  EXPECT_TRUE(executor_->IsCompleted());
}

TEST_F(TutorialPagesTest, BackUndoesBothPagesAndRunsTheEarlierAgainFromItsFirstStep) {
  Build();
  Clip();
  PressContinue();
  Clip();
  Clip();  // page 2's bubble is open
  Take();

  PressLeft();  // Back, within 1.5 s of the opening
  EXPECT_EQ(Take(), Journal{}) << "nothing before the bubble has closed";
  Clip();
  EXPECT_EQ(Take(), (Journal{"P2.Undo", "P1.Undo", "run:Back/Click", "P1.Execute"}));
  EXPECT_EQ(executor_->PageId(), 1);
  EXPECT_FALSE(first_->IsCompleted());
}

TEST_F(TutorialPagesTest, AnUndoChainWithAWaitDelaysTheRunAfterBackAndReplayByThatWait) {
  struct Case {
    std::string name;
    bool replay;
    Journal atOnce;
    Journal afterWait;
  };
  const Case cases[] = {
      {"back", false, {"P2.Undo", "P1.Undo"}, {"P1.Undone", "run:Back/Click", "P1.Execute"}},
      {"replay", true, {"P2.Undo"}, {"P2.Undone", "run:Replay/Click", "P2.Execute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back waits in page 1's undo, Replay in page 2's.
    Build(c.replay ? 0.0f : 2.2f, c.replay ? 2.2f : 0.0f);
    Clip();
    PressContinue();
    Clip();
    Clip();
    if (c.replay) Run(1.6);  // the left button reads Replay 1.5 s after the opening
    ASSERT_EQ(small->GetLeftButtonState(),
              c.replay ? views::LeftButtonState::Replay : views::LeftButtonState::Back);
    Take();

    PressLeft();
    Clip();
    EXPECT_EQ(Take(), c.atOnce);
    // The undo began when the close clip ended, within the last frame of Clip.
    Run(2.0);
    EXPECT_EQ(Take(), Journal{}) << "2.0 s into the undo";
    Run(0.3);
    EXPECT_EQ(Take(), c.afterWait);

    executor_->Terminate();
    Clip();
  }
}

TEST_F(TutorialPagesTest, ADirectContinueLeavesTheBubbleAsItIs) {
  Build();
  Clip();
  Take();
  first_->DirectContinue(UserActionType::NonClick);
  EXPECT_EQ(Take(), (Journal{"run:Continue/NonClick", "P2.Execute"}));
  EXPECT_EQ(small->GetBubbleState(), views::BubbleState::Opening) << "page 2 opened it again at once";
}

TEST_F(TutorialPagesTest, APressAfterThePagesAreGoneDoesNothing) {
  Build();
  Clip();
  executor_->Terminate();
  executor_.reset();
  first_.reset();
  second_.reset();
  Take();
  PressContinue();
  PressLeft();
  Clip();
  EXPECT_EQ(Take(), Journal{});
}

}  // namespace
}  // namespace kavrik::tutorial::testing

// The tutorial's opening pages. Page 1 sets the table's stakes and, on the app's first start,
// asks through the big tutor bubble whether to learn the game; page 2 tells in the big bubble what
// the game is (the variant skips it); page 3 seats the player and two opponents and gives the
// dealer button to seat 3. Pages 1 and 2 speak through the big bubble, which opens and closes at
// once, so they derive from ReusableCommand directly and keep their own holder.
#pragma once

#include <memory>
#include <string>

#include "game/commands/page_command.h"
#include "tutorial/pages/tutorial_page_command.h"
#include "tutorial/views/bubble_views.h"

namespace kavrik::tutorial::pages {

class Page1 : public game::commands::ReusableCommand, public std::enable_shared_from_this<Page1> {
 public:
  int Id() const override { return 1; }
  std::shared_ptr<game::commands::ReusableCommand> SetTutorialReferencesHolder(
      std::shared_ptr<model::BasicTutorialReferencesHolder> holder);
  void Execute() override;
  void Undo() override { OnUndoCompleted(); }

 protected:
  virtual std::string TextBubble() const {
    return "Hey, Welcome to Kavrik Plus! Do you want me to teach you Kavrik?";
  }
  virtual std::string TextLeftButton() const { return "NO"; }
  virtual views::ButtonColor ColorLeftButton() const { return views::ButtonColor::Red; }
  void OnContinue(UserActionType userAction) override;

 private:
  void OnRefuse();
  void OnAccept();
  std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder_;
};

class Page1Variant final : public Page1 {
 protected:
  std::string TextBubble() const override {
    return "Thanks for being here. Do you want me to teach you how to play Kavrik?";
  }
  std::string TextLeftButton() const override { return "I know rules"; }
  views::ButtonColor ColorLeftButton() const override { return views::ButtonColor::Gray; }
};

class Page2 final : public game::commands::ReusableCommand, public std::enable_shared_from_this<Page2> {
 public:
  static constexpr const char* Text =
      "Kavrik is a trick taking card game played with 3 to 7 players. Standard 52-card deck is used to play. "
      "Now "
      "let's play!";

  int Id() const override { return 2; }
  std::shared_ptr<game::commands::ReusableCommand> SetTutorialReferencesHolder(
      std::shared_ptr<model::BasicTutorialReferencesHolder> holder);
  void Execute() override { ShowContinueScreen(); }
  void Undo() override { OnUndoCompleted(); }

 protected:
  void OnContinue(UserActionType userAction) override;

 private:
  void ShowContinueScreen();
  void ShowExitButton();
  void OnExit();
  std::function<void()> Guarded(void (Page2::*step)());
  std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder_;
};

// Shows nothing: the variant goes from its question straight to the table.
class Page2Variant final : public game::commands::ReusableCommand {
 public:
  int Id() const override { return 2; }
  void Execute() override { ReusableCommand::OnContinue(UserActionType::NonClick); }
  void Undo() override { OnUndoCompleted(); }
};

class Page3 final : public TutorialPageCommand {
 public:
  int Id() const override { return 3; }
  void Execute() override;
  void Undo() override;
};

}  // namespace kavrik::tutorial::pages

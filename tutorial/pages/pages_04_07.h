// The start of the first scripted round: page 4 collects the ante into the pot (the basic
// tutorial freezes every tween for 1.5 s while the player reads the chips), page 5 deals and shows
// the trump card, page 6 makes the player press Check, page 7 stands for the opponents' checks and
// resets the seat displays.
#pragma once

#include <memory>

#include "platform/engine/math.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::model {
class BasicTutorialRemoteDeck;
}

namespace kavrik::tutorial::pages {

class Page4 : public TutorialPageCommand {
 public:
  static constexpr std::int64_t Pot = 75000;
  static constexpr std::int64_t ChipsAfterAnte = 375000;
  static constexpr std::int64_t ChipsBeforeAnte = 400000;

  int Id() const override { return 4; }
  void Execute() override;
  void Undo() override;

 protected:
  virtual bool IsPauseWhenAnte() const { return true; }
};

class Page4Variant final : public Page4 {
 protected:
  bool IsPauseWhenAnte() const override { return false; }
};

class Page5 final : public TutorialPageCommand {
 public:
  static constexpr const char* Text =
      "Last card dealt face up indicates the Trump suit, 2<sprite=\"spritesheet_card_icons\" "
      "name=\"diamond\">.";

  int Id() const override { return 5; }
  void Execute() override;
  void Undo() override;

 protected:
  void OnContinue(UserActionType userAction) override;

 private:
  std::shared_ptr<model::BasicTutorialRemoteDeck> dealerDeck_;
};

class Page6 final : public TutorialPageCommand {
 public:
  static constexpr const char* Text =
      "You have high Trump cards A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, "
      "Q<sprite=\"spritesheet_card_icons\" name=\"diamond\"> press <color=#40EF33><b>Check</b></color> to "
      "play at "
      "this hand.";

  int Id() const override { return 6; }
  void Execute() override;
  void Undo() override;

 protected:
  void OnContinue(UserActionType userAction) override;

 private:
  void Continue();
  platform::Vector3 checkButtonPosition_{};
};

class Page7 final : public TutorialPageCommand {
 public:
  static constexpr float CheckedWaitDuration = 0.1F;

  int Id() const override { return 7; }
  void Execute() override;
  void Undo() override;

 private:
  void OnDirectContinue();
  void Continue();
};

}  // namespace kavrik::tutorial::pages

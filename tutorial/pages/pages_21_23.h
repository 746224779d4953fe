// Pages 21 to 23 play the draw and the first trick of the second scripted round: the player
// presses Stand and keeps the dealt hand (21); each seat tells how many cards it changed (22); the
// opponents lead and follow and the player wins the trick with the trump queen of clubs (23). Their
// bubbles offer no buttons and page 22 opens none, so they advance only by the Stand press, by
// themselves and by the throw of card 24.
//
// OldPage22 is the retired form of page 22, kept for its Id (-1) and in neither page list.
// Before page 23 the player holds no trick in round 2. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/model/card.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::views {
class IBasicTutorialPlayerUiView;
}

namespace kavrik::tutorial::pages {

// The player's Stand completes the page, once.
class Page21 : public TutorialPageCommand {
 public:
  int Id() const override { return 21; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  virtual std::string TextBubble() const;

 private:
  void Continue();
};

class Page21Variant final : public Page21 {
 protected:
  std::string TextBubble() const override;
};

// Seats 0, 1 and 2 show 0, 0 and 2 changed cards, 0.5 s apart; the page ends by itself after 2 s.
class Page22 final : public TutorialPageCommand {
 public:
  static constexpr float CheckedWaitDuration = 0.5F;

  int Id() const override { return 22; }
  void Execute() override;
  void Undo() override;

 private:
  void OnDirectContinue();
  void Continue();

  std::shared_ptr<views::IBasicTutorialPlayerUiView> myPlayerUiView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer1_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer2_;
};

// Seats 1 and 2 throw the nine of clubs and the queen of hearts; the player's trump queen of clubs
// (card 24) takes the trick. Other cards are ignored. The undo takes the trick's cards back off the
// table as well as card 24, so that running the page again throws each card once.
class Page23 : public TutorialPageCommand {
 public:
  static constexpr int ClubsQueenCardId = 24;
  static constexpr int LeadCardId = 21;
  static constexpr int FollowCardId = 37;

  int Id() const override { return 23; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  virtual std::string TextBubble() const;

 private:
  void OnThrowCardEvent(const game::model::Card& card);
  void Continue();

  std::optional<game::model::Card> clubsQueen_;
  CardThrowListener throwListener_;
};

class Page23Variant final : public Page23 {
 protected:
  std::string TextBubble() const override;
};

// The retired page 22: in neither list; it goes on at once and has nothing to undo.
class OldPage22 final : public TutorialPageCommand {
 public:
  int Id() const override { return -1; }
  void Execute() override;
  void Undo() override { OnUndoCompleted(); }
};

}  // namespace kavrik::tutorial::pages

// Pages 24 to 26 finish the second scripted round and the tutorial: three guided tricks, one card
// each, in which seat 2 takes the first two and seat 1 the third (24); the player leads the king of
// hearts and wins (25); the player and seat 2 tie with two tricks each and the pot stays for the
// next hand (26). Page 26 is the last page: its Continue completes the tutorial's page list.
//
// Round-2 trick counts: after page 23 seat 0 holds 1; after page 24 seat 0 1, seat 1 1, seat 2 2;
// after page 25 seat 0 2, seat 1 1, seat 2 2. Pages 24 and 25 offer no bubble buttons, page 26
// Replay and Continue (never Back). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/model/card.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::views {
class CardView;
}

namespace kavrik::tutorial::pages {

// Three guided throws: card 4, then card 20 after seat 2's ten of clubs, then card 33 (card 38 is
// throwable but stays blocked) after seat 2's two of hearts.
class Page24 final : public TutorialPageCommand {
 public:
  int Id() const override { return 24; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 private:
  // Fills the cards and views from the holder's round-2 lists.
  void TakeCards();
  void OnThrowCardEvent(const game::model::Card& card);
  void ThrownDiamondsFiveCommands();
  void TriggerStep2();
  void ThrownClubsEightCommands();
  void TriggerStep3();
  void ThrownHeartsEightCommands();
  void Continue();

  std::optional<game::model::Card> diamondFive_;
  std::optional<game::model::Card> clubsEight_;
  std::optional<game::model::Card> heartsEight_;
  std::optional<game::model::Card> heartsK_;
  std::optional<game::model::Card> clubsTen_;
  std::optional<game::model::Card> heartsTwo_;
  std::optional<game::model::Card> diamondsA_;
  std::optional<game::model::Card> spadesSeven_;
  std::optional<game::model::Card> heartsJ_;
  std::optional<game::model::Card> diamondsJ_;
  kavrik::views::CardView* clubsEightView_ = nullptr;
  kavrik::views::CardView* heartsEightView_ = nullptr;
  CardThrowListener throwListener_;
};

// The player's king of hearts takes the trick; other cards are ignored. Completes 3.1 s after it.
class Page25 final : public TutorialPageCommand {
 public:
  int Id() const override { return 25; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 private:
  void TakeCards();
  void OnThrowCardEvent(const game::model::Card& card);
  void Continue();

  std::optional<game::model::Card> heartsK_;
  kavrik::views::CardView* heartsKView_ = nullptr;
  std::optional<game::model::Card> heartsQ_;
  std::optional<game::model::Card> heartsNine_;
  CardThrowListener throwListener_;
};

// The tie: seats 0 and 2 show Tie; the bubble offers Replay and Continue.
class Page26 : public TutorialPageCommand {
 public:
  int Id() const override { return 26; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  // None: the bubble's own "Continue".
  virtual std::optional<std::string> TextBubbleRightButton() const { return std::nullopt; }
  virtual std::string TextBubble() const;

 private:
  void Continue();
};

class Page26Variant final : public Page26 {
 protected:
  std::optional<std::string> TextBubbleRightButton() const override { return "LET'S GO"; }
  std::string TextBubble() const override;
};

}  // namespace kavrik::tutorial::pages

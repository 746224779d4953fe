// Pages 17 to 20 open the second scripted round: a fourth player sits down and the dealer and
// trump marks go (17); the ante is collected, and the player who went Kavrik pays none, while every
// tween stands frozen for the 3 s the bubble is read (18); the player deals and the queen of clubs
// turns up as trump (19); seat 3 folds and the player presses Check (20). None of them offers the
// bubble's buttons, so their undos run only when the page runner takes them back.
//
// Before page 18 the seats hold 446250 (seat 0), 340000 (seat 1) and 375000 (seat 3) chips with
// 75000 in the pot; before page 19 the jackpot is 28750, the dealer and trump icons are hidden and
// the player holds 421250 chips. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tables/table_view.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::views {
class IBasicTutorialPlayerUiView;
class IBasicTutorialTableView;
}  // namespace kavrik::tutorial::views

namespace kavrik::tutorial::pages {

// Seats "RoundTwoOtherPlayer" at position 1 and hides the dealer and trump icons; 0.2 s.
class Page17 final : public TutorialPageCommand {
 public:
  static constexpr const char* RoundTwoPlayerName = "RoundTwoOtherPlayer";
  static constexpr std::int64_t RoundTwoPlayerChips = 340000;
  static constexpr const char* RoundTwoPlayerAvatar = "Tutorial_Avatar_1";

  int Id() const override { return 17; }
  void Execute() override;
  void Undo() override;
};

// Round 2's ante: seats 0, 1 and 3 pay into the pot hole (421250, 315000, 350000 chips left), seat
// 2 pays nothing; the pot shows 150000 once the hole has opened. About 3.7 s.
class Page18 : public TutorialPageCommand {
 public:
  int Id() const override { return 18; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  virtual std::string TextBubble() const { return "Players who go Kavrik do not pay next round's ante."; }

 private:
  void PayAnte();

  std::shared_ptr<game::tables::ITableView> tableView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> myPlayerUiView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer1UiView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer2UiView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer3UiView_;
  std::vector<std::shared_ptr<views::IBasicTutorialPlayerUiView>> playerUiViews_;
};

class Page18Variant final : public Page18 {
 protected:
  std::string TextBubble() const override { return "Players who go Kavrik do not pay next round's bet."; }
};

// The player deals round 2 and the queen of clubs turns up as trump; about 7.2 s. Its undo folds
// every dealt hand away, the opponents' too, so that dealing again shows each hand once.
class Page19 final : public TutorialPageCommand {
 public:
  static constexpr std::int64_t ChipsAfterAnte = 421250;

  int Id() const override { return 19; }
  void Execute() override;
  void Undo() override;

 private:
  void Deal();
};

// Seat 3 folds; the player's Check completes the page, once.
class Page20 final : public TutorialPageCommand {
 public:
  int Id() const override { return 20; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 private:
  void Continue();
};

}  // namespace kavrik::tutorial::pages

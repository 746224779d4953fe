// Pages 14 to 16 close the first scripted round: the player throws the seven of spades and takes
// the last trick (14), wins the round and collects the pot (15), and the opponent at seat 2, who
// took no trick, goes Kavrik and pays the pot (16). The variant tutorial words page 15 its own way
// and lets the player leave page 16 while its payout still plays.
//
// Before page 14 the player holds 2 tricks; before page 15 3 tricks and 375000 chips with 75000
// in the pot and a jackpot of 25000; before page 16 the pot is empty, seat 2 holds 375000 chips
// and no trick, seat 3 2 tricks. Each undo puts back what its page changed. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/model/card.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::views {
class IBasicTutorialPlayerUiView;
class IBasicTutorialTableView;
class ISmallWomanUiView;
}  // namespace kavrik::tutorial::views
namespace kavrik::tutorial::model {
class BasicTutorialPlayerDeck;
class BasicTutorialRemoteDeck;
}  // namespace kavrik::tutorial::model

namespace kavrik::tutorial::pages {

// The player throws card 45 and takes the trick; no bubble. Any other card ends the turn only.
class Page14 : public TutorialPageCommand {
 public:
  static constexpr int SpadesSevenCardId = 45;

  int Id() const override { return 14; }
  void Execute() override;
  void Undo() override;

 private:
  void OnThrownCard(const game::model::Card& card);
  void Continue();

  std::shared_ptr<model::BasicTutorialRemoteDeck> remoteDeck2_;
  std::shared_ptr<model::BasicTutorialRemoteDeck> remoteDeck3_;
  std::optional<game::model::Card> spadesSevenCard_;
  CardThrowListener throwListener_;
};

// The player wins: the pot goes to seat 0 (jackpot 28750, 446250 chips). Replay, never Back.
class Page15 : public TutorialPageCommand {
 public:
  int Id() const override { return 15; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  virtual std::string TextBubble() const;
  // None: the bubble's own "Continue".
  virtual std::optional<std::string> TextBubbleRightButton() const { return std::nullopt; }

 private:
  void OnOpenedBubble();
  void Continue();

  std::shared_ptr<views::IBasicTutorialPlayerUiView> myPlayerUiView_;
  std::shared_ptr<model::BasicTutorialPlayerDeck> myPlayerDeck_;
  std::shared_ptr<views::ISmallWomanUiView> smallWoman_;
};

class Page15Variant final : public Page15 {
 protected:
  std::string TextBubble() const override;
  std::optional<std::string> TextBubbleRightButton() const override { return "Let's go"; }
};

// Seat 2 goes Kavrik and pays the pot (300000 chips left, pot 75000); its Continue clears the
// table for round 2.
class Page16 : public TutorialPageCommand {
 public:
  int Id() const override { return 16; }
  void Execute() override;
  void Undo() override;
  void OnContinue(UserActionType userAction) override;

 protected:
  virtual std::string TextBubble() const;
  // Opens the bubble; the buttons show once the payout has played.
  virtual void OnOpenBubble();
  // The payout, then `onCompleted` (may be empty).
  void PlayKavrikAnimation(std::function<void()> onCompleted);

  views::IBasicTutorialTableView* TableView = nullptr;
  std::shared_ptr<views::ISmallWomanUiView> SmallWoman;

 private:
  void OnOpenedBubble();
  void Continue();
  void ResetHighLights();

  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer2UiView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayer3UiView_;
  std::shared_ptr<model::BasicTutorialRemoteDeck> otherRemoteDeck2_;
  std::shared_ptr<model::BasicTutorialRemoteDeck> otherRemoteDeck3_;
};

// Shows every button at once and plays the payout beside them.
class Page16Variant final : public Page16 {
 protected:
  void OnOpenBubble() override;
};

}  // namespace kavrik::tutorial::pages

// The first four tricks of the first scripted round. On each page the tutor names the one card
// the player must throw, the pointing hand drags from it towards the table, and only that card can
// be thrown: page 10 wins with the ace of trumps, page 11 loses with the two of hearts, page 12
// follows a trump lead with the ten of diamonds and loses, page 13 trumps a heart lead with the
// queen of diamonds and wins. Each page listens to the player deck's throw from its Execute until
// its Continue, which runs at the end of the page and first in its undo.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/model/card.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::model {
class BasicTutorialRemoteDeck;
}
namespace kavrik::tutorial::views {
class IBasicTutorialPlayerUiView;
}

namespace kavrik::tutorial::pages {

// What pages 10 to 13 share: the throw-card subscription, the first steps of Execute (the hand lit
// up, the turn opened for the named card, the hand dragging from it once the bubble has opened) and
// the undo that puts the thrown card back, forces the trick count the page found and takes the
// trick's cards back off the table, so that a second run throws each of them once.
class TrickPageCommand : public TutorialPageCommand {
 public:
  void Undo() override;

 protected:
  struct TrickScript {
    int card;           // the card the player must throw
    int undoHandIndex;  // its place in the hand when the page started
    int undoTrickSeat;  // whose trick count the undo forces back
    int undoTrickCount;
    std::array<int, 3> trick;  // every card the trick takes, the player's among them
  };
  explicit TrickPageCommand(TrickScript script) : script_(script) {}

  // Takes the remote decks of seats 2 and 3, subscribes to the throw and takes the named card.
  void TakeTable();
  // The hand lit up, the turn opened for `throwable` (default: the named card only).
  void StartTurn(const std::vector<game::model::Card>& throwable);
  // The pointing hand drags from the named card, which is unblocked.
  void OfferCard();
  // The small bubble, without buttons, opens with `text`; `opened` runs once it has opened.
  void OpenBubble(const std::string& text, const PageTrigger& opened);
  // Opens the bubble with `text`; meanwhile the dark layer comes and the turn opens for the named
  // card alone, which is offered once the bubble has opened (pages 10 and 11).
  void OfferNamedCardOnceOpened(const std::string& text);
  // The rest of the trick once the named card is down: the dark layer goes (and the table's card
  // highlights if `resetTableHighlights`), the pointing hand hides and the opponents throw
  // (seat, card); after the trick pause `winnerSeat` takes the trick, and after another the small
  // bubble closes and the page completes through OnContinue.
  void PlayOutTrick(std::vector<std::pair<int, int>> throws, int winnerSeat, bool resetTableHighlights);
  // The opponent of seat 2 or 3 throws that card.
  void ThrowFrom(int seat, int cardId) const;
  void OnContinue(UserActionType userAction) override;
  // What the throw of the named card starts.
  virtual void OnNamedCardThrown() = 0;
  // The clean-up at the end of the page and first in its undo.
  virtual void Continue();

  game::model::Card NamedCard() const { return game::model::Card(script_.card); }

 private:
  void OnThrownCard(const game::model::Card& card);

  TrickScript script_;
  std::shared_ptr<model::BasicTutorialRemoteDeck> remoteDeck2_;
  std::shared_ptr<model::BasicTutorialRemoteDeck> remoteDeck3_;
  CardThrowListener throwListener_;
};

class Page10 : public TrickPageCommand {
 public:
  static constexpr const char* CongratsText =
      "Congrats! You won your first <b>trick</b> (pile of cards, one played by each player).";

  Page10()
      : TrickPageCommand(
            {.card = 0, .undoHandIndex = 0, .undoTrickSeat = 0, .undoTrickCount = 0, .trick = {0, 10, 1}}) {}
  int Id() const override { return 10; }
  void Execute() override;

 protected:
  // None: the right button keeps the bubble's "Continue".
  virtual std::optional<std::string> TextBubbleRightButton() const { return std::nullopt; }
  virtual std::string TextBubble() const {
    return "You can discard trump any time you want. Let's discard the highest trump card, "
           "A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, to win the first trick.";
  }
  void OnNamedCardThrown() override;
  void Continue() override;
};

class Page10Variant final : public Page10 {
 protected:
  std::optional<std::string> TextBubbleRightButton() const override { return "Got it"; }
};

class Page11 final : public TrickPageCommand {
 public:
  static constexpr const char* Text =
      "Now, let's discard, 2<sprite=\"spritesheet_card_icons\" name=\"heart\">!";

  Page11()
      : TrickPageCommand({.card = 27,
                          .undoHandIndex = 3,
                          .undoTrickSeat = 3,
                          .undoTrickCount = 0,
                          .trick = {27, 33, 38}}) {}
  int Id() const override { return 11; }
  void Execute() override;

 protected:
  void OnNamedCardThrown() override;
};

class Page12 final : public TrickPageCommand {
 public:
  static constexpr const char* Text =
      "You opponent has the second highest trump card, K<sprite=\"spritesheet_card_icons\" "
      "name=\"diamond\">. "
      "Since you cannot beat it, discard the lowest card, 10<sprite=\"spritesheet_card_icons\" "
      "name=\"diamond\">.";

  Page12()
      : TrickPageCommand(
            {.card = 9, .undoHandIndex = 1, .undoTrickSeat = 3, .undoTrickCount = 1, .trick = {12, 9, 48}}) {}
  int Id() const override { return 12; }
  void Execute() override;

 protected:
  void OnNamedCardThrown() override;
};

class Page13 final : public TrickPageCommand {
 public:
  static constexpr const char* Text =
      "You cannot follow the suit, so you must discard a trump card, Q<sprite=\"spritesheet_card_icons\" "
      "name=\"diamond\">.";

  Page13()
      : TrickPageCommand({.card = 11,
                          .undoHandIndex = 0,
                          .undoTrickSeat = 0,
                          .undoTrickCount = 1,
                          .trick = {35, 11, 50}}) {}
  int Id() const override { return 13; }
  void Execute() override;

 protected:
  void OnNamedCardThrown() override;
};

}  // namespace kavrik::tutorial::pages

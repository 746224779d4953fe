// BasicTutorialPlayerDeck: the player's own seat in the offline tutorial. The pages deal to it,
// exchange its cards, highlight them and open and close its turn; the player's throw and check or
// fold are carried out here instead of being sent to a server. It never listens to the game
// server, so a stray frame (a hand, a user-info update) cannot move it.
//
// While a page has opened the turn, any card of the hand may be thrown: the pages keep unwanted
// cards out of reach through the view's card blocker, and the page that opened the turn decides
// what follows the throw (OnThrowCardEvent) and ends the turn.
//
// The hand is a copy of the list it was dealt, so the scripted lists stay whole for a replayed
// deal. Ownership: shared, in the decks model like every deck. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/event.h"
#include "game/commands/async_composite_command.h"
#include "game/model/player_deck.h"
#include "tutorial/views/tutorial_scene_views.h"

namespace kavrik::tutorial::model {

using game::model::Card;

class BasicTutorialPlayerDeck : public game::model::PlayerDeck, public views::IBasicTutorialPlayerDeck {
 public:
  static constexpr const char* TutorialSortingLayerName = "Tutorial";

  BasicTutorialPlayerDeck(
      const std::shared_ptr<game::tables::IPlayerDeckView>& playerDeckView,
      std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
      std::unique_ptr<game::model::Player> player,
      std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
      std::shared_ptr<game::controllers::IStandOrDiscardController> discardCardController);

  // Gives `cards` to the deck at `deckPosition` and plays the deal from this deck's view.
  void DealCardsToDeck(const std::vector<Card>& cards, int deckPosition, bool withAnimation);
  // The player's exchange: the view plays the discard of `discardCards` from the hand places
  // `discardCardsIndex`, the cards leave the hand at once, and the cards of `newCardsIds` arrive
  // when the discard has been shown. Called the other way round it undoes an exchange.
  void DiscardCards(const std::vector<Card>& discardCards, const std::vector<int>& discardCardsIndex,
                    const std::vector<int>& newCardsIds);
  // Puts the cards of these ids into the hand: at the end (with the trump glow) without indexes,
  // or at the given hand places, where the view shows them, with indexes.
  void OnNewCardsAdded(const std::vector<int>& newCardsIds,
                       const std::optional<std::vector<int>>& newCardIndexes = std::nullopt);
  void StartDiscard();
  void EndDiscard();
  int GetSelectedCardsCount() const { return static_cast<int>(GetSelectedCards().size()); }
  // The view's report that a tap changed the selection.
  void OnCardViewClicked() override;
  // The deck's view as the tutorial's hand view, through which pages block touches on single
  // cards; none when the view is another kind.
  const std::shared_ptr<views::IBasicTutorialPlayerDeckView>& BasicTutorialPlayerDeckView() const {
    return tutorialView_;
  }
  views::ICardEventsBlocker* CardEventsBlocker() const { return tutorialView_.get(); }
  // Lifts these hand cards and the hand's frame above the dark layer; Reset drops both back.
  void HighLightCards(const Card& card) { HighLightCards(std::vector<Card>{card}); }
  void HighLightCards(const std::vector<Card>& cards);
  void ResetHighLightCards();
  // Opens the player's turn on the hand for `throwableCards`.
  void StartTurn(const std::vector<Card>& throwableCards);
  void EndTurn();
  bool IsTurnStarted() const { return isTurnStarted_; }
  void ForceTrickCount(int count) { SetTrickCount(count); }
  void OpenSkinView();
  void CloseSkinView();
  void OpenSkinViewNeon();
  void CloseSkinViewNeon();
  using PlayerDeck::PlayerDeckSkinView;

  // The player's throw from the hand view; false (and nothing changes) while no turn is open.
  bool TryToThrowCard(const Card& card) override;
  // Online this opens the timed check-or-fold panel; the tutorial's panel belongs to its controller.
  void SetTrumpOnTable() override {}
  // Check as online; a fold only folds the hand away on screen (the pages' undo of a deal).
  void TryToCheckOrFold(bool choice) override;

  core::Event<std::vector<Card>>& OnSelectedCardsFordDiscard() { return onSelectedCardsFordDiscard_; }
  core::Event<Card>& OnThrowCardEvent() { return onThrowCardEvent_; }

  // Also stops the turn's showing on the hand where it still runs.
  void Clear() override;

 private:
  std::shared_ptr<views::IBasicTutorialPlayerDeckView> tutorialView_;
  core::Event<std::vector<Card>> onSelectedCardsFordDiscard_;
  core::Event<Card> onThrowCardEvent_;
  bool isTurnStarted_ = false;
  // The turn's showing on the hand (colours, re-lay, growth) runs outside the table's queue; held
  // here until it ends, since only its re-lay gives the cards back their touches after an exchange.
  std::vector<std::shared_ptr<game::commands::AsyncCompositeCommand>> turnsShown_;
};

}  // namespace kavrik::tutorial::model

/*
 * Plays an opponent's seat on the tutorial's orders: a throw goes through the base deck, while
 * taking back a deal and holding the trump animation go straight to the view.
 */
#include "tutorial/model/basic_tutorial_remote_deck.h"

#include <utility>

namespace kavrik::tutorial::model {

// The base is initialised before the member, so it gets the view pointer before the move empties
// it.
BasicTutorialRemoteDeck::BasicTutorialRemoteDeck(
    std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView> remoteDeckView,
    std::unique_ptr<game::model::Player> player)
    : RemoteDeck(remoteDeckView, std::move(player), game::model::ServerResponses::Ignored),
      remoteDeckView_(std::move(remoteDeckView)) {}

void BasicTutorialRemoteDeck::ThrowCard(int cardId) { Deck::ThrowCard(cardId); }

void BasicTutorialRemoteDeck::FoldAwayDealtCards(const std::vector<Card>& cards) {
  if (remoteDeckView_) remoteDeckView_->OnCardsAreFolded(cards, false);
}

void BasicTutorialRemoteDeck::PauseTrumpAnimation() {
  if (remoteDeckView_) remoteDeckView_->PauseTrumpAnimation();
}

void BasicTutorialRemoteDeck::ResumeTrumpAnimation() {
  if (remoteDeckView_) remoteDeckView_->ResumeTrumpAnimation();
}

}  // namespace kavrik::tutorial::model

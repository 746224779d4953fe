#include "tutorial/model/basic_tutorial_player_deck.h"

#include <algorithm>
#include <utility>

#include "app/reporting/logger.h"
#include "core/util/weak_self.h"
#include "game/commands/async_composite_command.h"
#include "views/cards/card_view.h"

namespace kavrik::tutorial::model {

using app::reporting::Logger;

BasicTutorialPlayerDeck::BasicTutorialPlayerDeck(
    const std::shared_ptr<game::tables::IPlayerDeckView>& playerDeckView,
    std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
    std::unique_ptr<game::model::Player> player,
    std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
    std::shared_ptr<game::controllers::IStandOrDiscardController> discardCardController)
    : PlayerDeck(playerDeckView, std::move(playerDeckSkinView), std::move(player),
                 std::move(checkOrFoldController), std::move(discardCardController),
                 game::model::ServerResponses::Ignored),
      tutorialView_(std::dynamic_pointer_cast<views::IBasicTutorialPlayerDeckView>(playerDeckView)) {
  if (!tutorialView_)
    Logger::Error(
        "[BasicTutorialPlayerDeck]::BasicTutorialPlayerDeck: PlayerDeckView is not the tutorial's.");
  // The base registered itself before this object was a tutorial deck, so the view could not yet
  // see it as one and would drop its selection reports.
  if (PlayerDeckView()) PlayerDeckView()->SetPlayerDeck(this);
}

void BasicTutorialPlayerDeck::DealCardsToDeck(const std::vector<Card>& cards, int deckPosition,
                                              bool withAnimation) {
  Deck::DealCardsToDeck(cards, deckPosition, nullptr, withAnimation);
}

void BasicTutorialPlayerDeck::DiscardCards(const std::vector<Card>& discardCards,
                                           const std::vector<int>& discardCardsIndex,
                                           const std::vector<int>& newCardsIds) {
  // The discards leave the hand at once, before a view that has nothing to move reports at once.
  if (auto& hand = Cards()) {
    std::erase_if(*hand, [&discardCards](const Card& card) {
      return std::find(discardCards.begin(), discardCards.end(), card) != discardCards.end();
    });
  }
  if (!PlayerDeckView()) {
    Logger::Error("[BasicTutorialPlayerDeck]::DiscardCards: PlayerDeckView is null.");
    AddNewCards(newCardsIds);
    return;
  }
  // The arrival waits for the discard clip; the deck may be gone by then (the tutorial closed).
  const auto weak = core::WeakSelf(*this);
  PlayerDeckView()->OnCardsAreDiscarded(discardCards, discardCardsIndex, [weak, newCardsIds]() {
    if (const auto self = weak.lock()) self->AddNewCards(newCardsIds);
  });
}

void BasicTutorialPlayerDeck::OnNewCardsAdded(const std::vector<int>& newCardsIds,
                                              const std::optional<std::vector<int>>& newCardIndexes) {
  if (!newCardIndexes) {
    AddNewCards(newCardsIds);
    return;
  }
  if (newCardIndexes->size() != newCardsIds.size()) {
    Logger::Error("[BasicTutorialPlayerDeck]::OnNewCardsAdded: {0} cards for {1} indexes; nothing is added.",
                  newCardsIds.size(), newCardIndexes->size());
    return;
  }
  auto& hand = Cards();
  if (!hand) hand.emplace();
  std::vector<Card> newCards;
  newCards.reserve(newCardsIds.size());
  // The hand keeps the order the view shows: each card goes to its place, in the order given.
  for (std::size_t i = 0; i < newCardsIds.size(); ++i) {
    newCards.emplace_back(newCardsIds[i]);
    const int index = std::clamp((*newCardIndexes)[i], 0, static_cast<int>(hand->size()));
    hand->insert(hand->begin() + index, newCards.back());
  }
  if (PlayerDeckView()) PlayerDeckView()->OnNewCardsAdded(newCards, *newCardIndexes, GetDealerDeckPosition());
}

void BasicTutorialPlayerDeck::StartDiscard() {
  SetDiscardIsInProgress(true);
  if (PlayerDeckView()) PlayerDeckView()->OnDiscardStarted();
}

void BasicTutorialPlayerDeck::EndDiscard() {
  SetDiscardIsInProgress(false);
  OnDiscardEnded();
}

void BasicTutorialPlayerDeck::OnCardViewClicked() { onSelectedCardsFordDiscard_.Raise(GetSelectedCards()); }

void BasicTutorialPlayerDeck::HighLightCards(const std::vector<Card>& cards) {
  if (tutorialView_) tutorialView_->OnHighLightCards(cards);
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->ChangeFgViewLayer(TutorialSortingLayerName);
}

void BasicTutorialPlayerDeck::ResetHighLightCards() {
  if (tutorialView_) tutorialView_->OnResetHighLightCards();
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->ResetFgViewLayer();
}

// The hand's ordinary turn start: the tutorial keeps the press previews an online turn drops.
void BasicTutorialPlayerDeck::StartTurn(const std::vector<Card>& throwableCards) {
  isTurnStarted_ = true;
  // Every throw here is the player's own, reported once per turn.
  OpenTurnReport(true);
  OpenSkinViewNeon();
  if (!tutorialView_) return;
  const auto turn = tutorialView_->OnScriptedTurnStarted(throwableCards, false);
  if (turn == nullptr) return;
  std::erase_if(turnsShown_, [](const auto& shown) { return shown->IsCompleted(); });
  turnsShown_.push_back(turn);
  turn->Execute();
}

void BasicTutorialPlayerDeck::Clear() {
  const auto shown = std::move(turnsShown_);
  turnsShown_.clear();
  for (const auto& turn : shown)
    if (!turn->IsCompleted()) turn->Terminate();
  PlayerDeck::Clear();
}

void BasicTutorialPlayerDeck::EndTurn() {
  isTurnStarted_ = false;
  CloseSkinViewNeon();
  OnTurnEnded();
}

bool BasicTutorialPlayerDeck::TryToThrowCard(const Card& card) {
  if (!isTurnStarted_) return false;
  // A highlight may have lifted the card; it lands on the table at its own sorting.
  if (tutorialView_) {
    if (auto* cardView = tutorialView_->GetCardView(card)) cardView->ResetCardViewLayer();
  }
  ThrowCard(card.Id());
  onThrowCardEvent_.Raise(card);
  return true;
}

void BasicTutorialPlayerDeck::TryToCheckOrFold(bool choice) {
  if (choice) {
    Deck::TryToCheckOrFold(true);
    return;
  }
  if (DeckView()) DeckView()->OnCardsAreFolded(GetAllCards(), false);
}

void BasicTutorialPlayerDeck::OpenSkinView() {
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->PlayOpenAnimation();
}

void BasicTutorialPlayerDeck::CloseSkinView() {
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->PlayCloseAnimation();
}

void BasicTutorialPlayerDeck::OpenSkinViewNeon() {
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->PlayNeonOpenAnimation();
}

void BasicTutorialPlayerDeck::CloseSkinViewNeon() {
  if (PlayerDeckSkinView()) PlayerDeckSkinView()->PlayNeonCloseAnimation();
}

}  // namespace kavrik::tutorial::model

/*
 * Adapts the practice seat to the coaching by turning the server's recommendation into cards shown
 * on the deck view and by gating the check-or-fold panel. A recommendation arrives through
 * GameService, is reduced to card ids, and is looked up as this deck's cards before the view gets
 * it. The panel's usual opening is blocked while the first-round flag is set, and a separate
 * method opens it regardless of the flag.
 */
#include "tutorial/practice/variant_practice_game_player_deck.h"

#include <utility>
#include <vector>

#include "net/protocol/hand_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::tutorial::practice {

using net::socket::GameService;

// The view is copied into the base and only then moved into this class's field. Bases are
// initialized before members, so the base still receives a valid pointer.
VariantPracticeGamePlayerDeck::VariantPracticeGamePlayerDeck(
    std::shared_ptr<game::tables::IVariantPracticeGamePlayerDeckView> playerDeckView,
    std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
    std::unique_ptr<game::model::Player> player,
    std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
    std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscardController,
    std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController)
    : PracticeGamePlayerDeck(playerDeckView, std::move(playerDeckSkinView), std::move(player),
                             std::move(checkOrFoldController), std::move(standOrDiscardController),
                             std::move(welcomeBonusPopUpController)),
      playerDeckView_(std::move(playerDeckView)) {
  GameService::Instance().RegisterForResponse(this,
                                              &VariantPracticeGamePlayerDeck::OnRecommendedCardsToDiscard);
}

VariantPracticeGamePlayerDeck::~VariantPracticeGamePlayerDeck() {
  // Names the same object and method as the registration, so that the service has no handler left
  // pointing at a destroyed deck.
  GameService::Instance().UnregisterForResponse(this,
                                                &VariantPracticeGamePlayerDeck::OnRecommendedCardsToDiscard);
}

void VariantPracticeGamePlayerDeck::RegisterForResponses() {
  GameService::Instance().RegisterForResponse(this,
                                              &VariantPracticeGamePlayerDeck::OnRecommendedCardsToDiscard);
  PracticeGamePlayerDeck::RegisterForResponses();
}

void VariantPracticeGamePlayerDeck::UnregisterFromResponses() {
  GameService::Instance().UnregisterForResponse(this,
                                                &VariantPracticeGamePlayerDeck::OnRecommendedCardsToDiscard);
  PracticeGamePlayerDeck::UnregisterFromResponses();
}

void VariantPracticeGamePlayerDeck::OnOpenCheckOrFoldController() {
  // In the practice's first round the coaching opens the panel once its first tip has been read.
  if (!firstCheckOrFoldFlow_) PlayerDeck::OnOpenCheckOrFoldController();
}

// The qualified call goes straight to PlayerDeck's version. An unqualified one would dispatch to
// the override above and be held back while firstCheckOrFoldFlow_ is true. The flag itself is left
// unchanged.
void VariantPracticeGamePlayerDeck::OpenCheckOrFoldController() { PlayerDeck::OnOpenCheckOrFoldController(); }

void VariantPracticeGamePlayerDeck::ShowHandOnRecommendedCards() {
  if (playerDeckView_) playerDeckView_->ShowHandOnRecommendedCards();
}

void VariantPracticeGamePlayerDeck::HideHandOnRecommendedCards() {
  if (playerDeckView_) playerDeckView_->HideHandOnRecommendedCards();
}

void VariantPracticeGamePlayerDeck::OnRecommendedCardsToDiscard(
    const std::shared_ptr<net::protocol::RecommendedCardsToDiscardResponse>& response) {
  // A null or failed response, or one without recommended cards, is dropped, so whatever the view
  // shows stays as it was. An empty id list is treated the same way below.
  if (response == nullptr || !response->Success() || !response->RecommendedCards) return;
  const std::vector<int> ids = GetCardIds(response->RecommendedCards->serverCards);
  if (ids.empty() || playerDeckView_ == nullptr) return;
  playerDeckView_->ShowRecommendedCards(GetCards(ids));
}

}  // namespace kavrik::tutorial::practice

// VariantPracticeGamePlayerDeck: the local seat of the coached practice table. On top of the
// practice seat it bounces the cards the server recommends changing (my deck view shows them and
// reports them to the coaching), points at them when the change-cards pointer asks, hands the whole
// hand back at the end of an exchange, and holds the check-or-fold panel of the practice's first
// round back until the coaching opens it (SetFirstCheckOrFoldFlow, OpenCheckOrFoldController).
// Main thread only.
#pragma once

#include <memory>

#include "game/controllers/decision_controllers.h"
#include "game/factories/view_factory.h"
#include "tutorial/practice/practice_game_player_deck.h"

namespace kavrik::tutorial::practice {

class VariantPracticeGamePlayerDeck : public PracticeGamePlayerDeck,
                                      public game::controllers::IVariantPracticeGamePlayerDeck {
 public:
  VariantPracticeGamePlayerDeck(
      std::shared_ptr<game::tables::IVariantPracticeGamePlayerDeckView> playerDeckView,
      std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
      std::unique_ptr<game::model::Player> player,
      std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
      std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscardController,
      std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController);
  ~VariantPracticeGamePlayerDeck() override;

  bool OnAllCardsSelectionCanceled() const override { return true; }
  void ShowHandOnRecommendedCards() override;
  void HideHandOnRecommendedCards() override;
  void SetFirstCheckOrFoldFlow(bool firstCheckOrFoldFlow) { firstCheckOrFoldFlow_ = firstCheckOrFoldFlow; }
  bool FirstCheckOrFoldFlow() const { return firstCheckOrFoldFlow_; }
  // The ordinary opening of the check-or-fold panel, whatever the first-round flow says.
  void OpenCheckOrFoldController();
  void OnRecommendedCardsToDiscard(
      const std::shared_ptr<net::protocol::RecommendedCardsToDiscardResponse>& response);

 protected:
  void RegisterForResponses() override;
  void UnregisterFromResponses() override;
  void OnOpenCheckOrFoldController() override;

 private:
  std::shared_ptr<game::tables::IVariantPracticeGamePlayerDeckView> playerDeckView_;
  bool firstCheckOrFoldFlow_ = false;
};

}  // namespace kavrik::tutorial::practice

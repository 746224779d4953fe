/*
 * Supplies the practice forms of the parts the base factory assembles, and decides when the
 * finished controller reaches the caller. The welcome-bonus popup is made together with the local
 * seat and shared with it, so MakePlayerDeck has to run before OnShowWelcomeBonus finds a popup to
 * open. From there the controller goes out either at once or from the popup's callback.
 */
#include "tutorial/practice/practice_game_factory.h"

#include <utility>

#include "app/prefs/prefs.h"
#include "app/reporting/logger.h"
#include "game/controllers/game_controller_factory.h"
#include "game/model/game_users_positioner.h"
#include "game/model/player.h"
#include "game/model/table.h"
#include "tutorial/practice/practice_game.h"
#include "tutorial/practice/practice_game_player_deck.h"

namespace kavrik::tutorial::practice {

using app::reporting::Logger;
using game::controllers::GameControllerFactory;

std::shared_ptr<game::model::IPracticeGameController> PracticeGameFactory::PracticeGameController() const {
  // Null when there is no controller yet or when it is not a practice controller, so callers must
  // check the result.
  return std::dynamic_pointer_cast<game::model::IPracticeGameController>(GameController());
}

void PracticeGameFactory::OnTableViewLoaded(game::tables::ITableView& tableView) {
  tableView.DisableWaitingOpponentText();
}

std::shared_ptr<game::model::PlayerDeck> PracticeGameFactory::MakePlayerDeck(
    std::unique_ptr<game::model::Player> myPlayer,
    std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFold,
    std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscard) {
  // Kept in the member as well as passed to the seat: the factory opens this popup, and the seat
  // later feeds the wallet into the same object.
  welcomeBonusPopUpController_ = GameControllerFactory::CreateWelcomeBonusPopUpController();
  return std::make_shared<PracticeGamePlayerDeck>(PlayerDeckView(), PlayerDeckSkinView(), std::move(myPlayer),
                                                  std::move(checkOrFold), std::move(standOrDiscard),
                                                  welcomeBonusPopUpController_);
}

std::shared_ptr<game::model::BasicGame> PracticeGameFactory::MakeGame(
    std::shared_ptr<game::model::DecksModel> decks, std::shared_ptr<game::model::Table> table,
    std::shared_ptr<game::model::Jackpot> jackpot,
    std::shared_ptr<game::model::GameUsersPositioner> positioner) {
  return std::make_shared<PracticeGame>(std::move(decks), std::move(table), std::move(jackpot),
                                        std::move(positioner));
}

std::shared_ptr<game::model::IBasicGameController> PracticeGameFactory::MakeGameController(
    std::shared_ptr<game::model::BasicGame> game, game::controllers::BasicGameControllers sub) {
  return GameControllerFactory::CreatePracticeGameController(std::move(game), std::move(sub));
}

void PracticeGameFactory::OnGameControllerOpened(
    const std::shared_ptr<game::model::IBasicGameController>& controller, const OnCreated& onCreated) {
  OnShowWelcomeBonus(controller, onCreated);
}

void PracticeGameFactory::OnShowWelcomeBonus(
    const std::shared_ptr<game::model::IBasicGameController>& controller, const OnCreated& onCreated) {
  app::prefs::Prefs* prefs = app::prefs::Prefs::Instance();
  if (prefs == nullptr) Logger::Error("[PracticeGameFactory]::OnShowWelcomeBonus: there are no preferences.");
  // On a first table the key is missing, GetBool gives false and the popup opens; its callback
  // stores true, so the next table takes this branch and gets its controller at once.
  if (prefs == nullptr || prefs->GetBool(PrefsKeyPracticeGameShowWelcomeBonus, false) ||
      welcomeBonusPopUpController_ == nullptr) {
    if (onCreated) onCreated(controller);
    return;
  }
  // A weak reference keeps the popup's stored callback from holding the table's controller alive
  // if the table goes away first.
  const std::weak_ptr<game::model::IBasicGameController> weak = controller;
  welcomeBonusPopUpController_->Open([weak, onCreated] {
    const auto opened = weak.lock();
    if (opened && onCreated) onCreated(opened);
    // The preferences are fetched again because the callback runs later than the check above. The
    // flag is saved even when the controller is gone, so the popup still counts as shown.
    if (app::prefs::Prefs* store = app::prefs::Prefs::Instance()) {
      store->SetBool(PrefsKeyPracticeGameShowWelcomeBonus, true);
      store->Save();
    }
  });
}

}  // namespace kavrik::tutorial::practice

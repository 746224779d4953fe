// PracticeGameFactory: the table a first-time player is sent to. It is a real server table,
// assembled like the online game's (BasicGameFactory) but without the side games: no high-low
// controller and no in-game chat model (the chat panel stays), the seating tells only the local
// seat, the waiting-for-opponents text is off from the start, the game is a PracticeGame, the
// local seat a PracticeGamePlayerDeck and the controller the practice form, which leaves the
// welcome challenge out.
//
// The factory makes the welcome-bonus popup and hands it to the local seat. The first practice
// table of an installation opens that popup once the screen has opened, and the caller gets the
// controller only when the popup shows; "PracticeGameShowWelcomeBonus" then remembers it, so later
// tables hand the controller over at once. Without a popup (its screen not in the build) or a
// preferences store, the controller is handed over at once.
//
// A factory serves one table and must be held by shared_ptr. Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "game/controllers/welcome_bonus_popup_controller.h"
#include "game/factories/game_factories.h"
#include "game/model/basic_game_controller.h"

namespace kavrik::tutorial::practice {

inline constexpr const char* PrefsKeyPracticeGameShowWelcomeBonus = "PracticeGameShowWelcomeBonus";

class PracticeGameFactory : public game::factories::BasicGameFactory {
 public:
  PracticeGameFactory() : BasicGameFactory(false) {}

  std::shared_ptr<game::model::IPracticeGameController> PracticeGameController() const;
  const std::shared_ptr<game::controllers::IWelcomeBonusPopUpController>& WelcomeBonusPopUpController()
      const {
    return welcomeBonusPopUpController_;
  }

 protected:
  void OnTableViewLoaded(game::tables::ITableView& tableView) override;
  std::shared_ptr<game::model::PlayerDeck> MakePlayerDeck(
      std::unique_ptr<game::model::Player> myPlayer,
      std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFold,
      std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscard) override;
  std::shared_ptr<game::model::BasicGame> MakeGame(
      std::shared_ptr<game::model::DecksModel> decks, std::shared_ptr<game::model::Table> table,
      std::shared_ptr<game::model::Jackpot> jackpot,
      std::shared_ptr<game::model::GameUsersPositioner> positioner) override;
  std::shared_ptr<game::model::IBasicGameController> MakeGameController(
      std::shared_ptr<game::model::BasicGame> game, game::controllers::BasicGameControllers sub) override;
  void OnGameControllerOpened(const std::shared_ptr<game::model::IBasicGameController>& controller,
                              const OnCreated& onCreated) override;
  const char* LogName() const override { return "PracticeGameFactory"; }

  void SetWelcomeBonusPopUpController(
      std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> popup) {
    welcomeBonusPopUpController_ = std::move(popup);
  }
  // Opens the welcome-bonus popup on the installation's first practice table, then hands over.
  void OnShowWelcomeBonus(const std::shared_ptr<game::model::IBasicGameController>& controller,
                          const OnCreated& onCreated);

 private:
  std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController_;
};

}  // namespace kavrik::tutorial::practice

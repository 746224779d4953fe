// The controller factory's operations for the game screen's panels: the in-game options menu (and
// its practice-variant form), the jackpot rules panel and the buy-in panel, each built with the
// process-wide controller factory's listener so that the controllers handler tracks them like
// every other screen. Without a controller factory each operation logs an Error and returns
// nullptr. The exit decision popup is the shell's (ControllerFactory::CreateDecisionPopupController).
// Main thread only.
#pragma once

#include <memory>

#include "game/controllers/game_screen_controllers.h"

namespace kavrik::game::controllers {

class GameScreenControllerFactory {
 public:
  static std::shared_ptr<IInGameOptionsController> CreateInGameOptionsController();
  static std::shared_ptr<IInGameOptionsController> CreateVariantInPracticeGameOptionsController();
  static std::shared_ptr<IJackpotInfoController> CreateJackpotInfoController();
  static std::shared_ptr<IBuyInController> CreateBuyInController();
};

}  // namespace kavrik::game::controllers

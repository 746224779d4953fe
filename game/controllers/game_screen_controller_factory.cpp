/*
 * Maps each panel operation to its concrete controller class and leaves the building to
 * BuildWithFactoryListener. The string handed over is the operation's own name, so it has to be
 * kept in step when an operation is renamed.
 */
#include "game/controllers/game_screen_controller_factory.h"

#include "game/controllers/buy_in_controller.h"
#include "game/controllers/controller_build.h"
#include "game/controllers/in_game_options_controller.h"
#include "game/controllers/jackpot_info_controller.h"

namespace kavrik::game::controllers {

std::shared_ptr<IInGameOptionsController> GameScreenControllerFactory::CreateInGameOptionsController() {
  return BuildWithFactoryListener<InGameOptionsController>("CreateInGameOptionsController");
}

std::shared_ptr<IInGameOptionsController>
GameScreenControllerFactory::CreateVariantInPracticeGameOptionsController() {
  // A different class behind the same interface, so callers use the practice variant's menu
  // exactly like the plain one.
  return BuildWithFactoryListener<VariantInPracticeGameOptionsController>(
      "CreateVariantInPracticeGameOptionsController");
}

std::shared_ptr<IJackpotInfoController> GameScreenControllerFactory::CreateJackpotInfoController() {
  return BuildWithFactoryListener<JackpotInfoController>("CreateJackpotInfoController");
}

std::shared_ptr<IBuyInController> GameScreenControllerFactory::CreateBuyInController() {
  return BuildWithFactoryListener<BuyInController>("CreateBuyInController");
}

}  // namespace kavrik::game::controllers

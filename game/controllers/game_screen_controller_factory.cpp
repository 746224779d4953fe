#include "game/controllers/game_screen_controller_factory.h"

#include <string_view>

#include "app/controllers/controller_factory.h"
#include "game/controllers/buy_in_controller.h"
#include "game/controllers/in_game_options_controller.h"
#include "game/controllers/jackpot_info_controller.h"

namespace kavrik::game::controllers {

namespace {

template <typename T>
std::shared_ptr<T> Build(std::string_view operation) {
  auto* factory = app::controllers::ControllerFactory::Required("ControllerFactory", operation);
  if (factory == nullptr) return nullptr;
  return app::controllers::Controller::Make<T>(factory->Listener());
}

}  // namespace

std::shared_ptr<IInGameOptionsController> GameScreenControllerFactory::CreateInGameOptionsController() {
  return Build<InGameOptionsController>("CreateInGameOptionsController");
}

std::shared_ptr<IInGameOptionsController> GameScreenControllerFactory::CreateVariantInPracticeGameOptionsController() {
  return Build<VariantInPracticeGameOptionsController>("CreateVariantInPracticeGameOptionsController");
}

std::shared_ptr<IJackpotInfoController> GameScreenControllerFactory::CreateJackpotInfoController() {
  return Build<JackpotInfoController>("CreateJackpotInfoController");
}

std::shared_ptr<IBuyInController> GameScreenControllerFactory::CreateBuyInController() {
  return Build<BuyInController>("CreateBuyInController");
}

}  // namespace kavrik::game::controllers

/*
 * Hands the factory one builder for each sub-controller, so the factory can create them without
 * naming their concrete classes.
 */
#include "game/controllers/table_controller_registration.h"

#include "game/controllers/chat_ui_controller.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/gift_controller.h"
#include "game/controllers/high_low_controller.h"
#include "game/controllers/in_game_user_profile_controller.h"

namespace kavrik::game::controllers {

void RegisterTableControllers() {
  // The builders capture nothing and receive their listener when called, so they can be kept after
  // this function returns and used for any listener.
  GameControllerFactory::RegisterHighLowController([](app::controllers::IControllerListener* listener) {
    return app::controllers::Controller::Make<HighLowController>(listener);
  });
  GameControllerFactory::RegisterGiftController([](app::controllers::IControllerListener* listener) {
    return app::controllers::Controller::Make<GiftController>(listener);
  });
  GameControllerFactory::RegisterChatController([](app::controllers::IControllerListener* listener) {
    return app::controllers::Controller::Make<ChatUiController>(listener);
  });
  // Registering creates no controller, which matters here because this one listens to server
  // responses from its construction on.
  GameControllerFactory::RegisterInGameUserProfileController(
      [](app::controllers::IControllerListener* listener) {
        return app::controllers::Controller::Make<InGameUserProfileController>(listener);
      });
}

}  // namespace kavrik::game::controllers

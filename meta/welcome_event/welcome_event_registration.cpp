#include "meta/welcome_event/welcome_event_registration.h"

#include <memory>
#include <utility>

#include "login/controllers/lobby_contracts.h"
#include "meta/views/welcome_challenge_assets.h"
#include "meta/welcome_event/welcome_event_controller.h"

namespace kavrik::meta {

void RegisterWelcomeChallenge(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  login::LobbyControllerBuilders builders = login::LobbyControllerBuilders::Registered();
  builders.welcomeEvent = [](app::controllers::IControllerListener* listener) {
    return std::static_pointer_cast<app::controllers::IWelcomeEventController>(
        app::controllers::Controller::Make<WelcomeEventController>(listener));
  };
  login::LobbyControllerBuilders::Register(std::move(builders));
  RegisterWelcomeChallengeViews(assets, uiViewLoader);
}

}  // namespace kavrik::meta

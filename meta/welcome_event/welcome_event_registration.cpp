#include "meta/welcome_event/welcome_event_registration.h"

#include <memory>
#include <utility>

#include "login/controllers/lobby_contracts.h"
#include "meta/views/welcome_challenge_assets.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

void RegisterWelcomeChallenge(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  login::LobbyControllerBuilders builders = login::LobbyControllerBuilders::Registered();
  builders.welcomeEvent = [](app::controllers::IControllerListener* listener) {
    WelcomeEventController::Reminders reminders;
    reminders.welcome = std::make_unique<services::notifications::OnWelcomeChallengeNotificationNotifier>();
    reminders.almostOver = std::make_unique<services::notifications::OnWelcomeChallengeAlmostOverNotificationIdentifier>();
    return std::static_pointer_cast<app::controllers::IWelcomeEventController>(
        app::controllers::Controller::Make<WelcomeEventController>(listener, std::move(reminders)));
  };
  login::LobbyControllerBuilders::Register(std::move(builders));
  RegisterWelcomeChallengeViews(assets, uiViewLoader);
}

}  // namespace kavrik::meta

#include "meta/lobby/lobby_registration.h"

#include <utility>

#include "login/controllers/lobby_contracts.h"
#include "meta/lobby/lobby_controller.h"
#include "meta/select_table/select_table_controller.h"

namespace kavrik::meta {

void RegisterLobby() {
  login::LobbyControllerBuilders builders = login::LobbyControllerBuilders::Registered();
  builders.lobby = [](app::controllers::IControllerListener* listener, std::shared_ptr<login::ISettingsController> settings,
                      std::shared_ptr<login::IFreeSpinController> freeSpin,
                      std::shared_ptr<login::IDailyBonusController> dailyBonus,
                      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
                      std::shared_ptr<app::controllers::InvitePopupController> invitePopup) {
    return std::static_pointer_cast<login::ILobbyController>(
        LobbyController::Create(listener, std::move(settings), std::move(freeSpin), std::move(dailyBonus),
                                std::move(welcomeEvent), std::move(invitePopup)));
  };
  login::LobbyControllerBuilders::Register(std::move(builders));
  LobbyParts::Registered().selectTable = [](LobbyParts::Listener listener) {
    return std::static_pointer_cast<ISelectTableController>(
        app::controllers::Controller::Make<SelectTableController>(listener));
  };
}

}  // namespace kavrik::meta

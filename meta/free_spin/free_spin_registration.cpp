#include "meta/free_spin/free_spin_registration.h"

#include <memory>
#include <utility>

#include "login/controllers/lobby_contracts.h"
#include "meta/free_spin/free_spin_controller.h"
#include "meta/views/free_spin_assets.h"

namespace kavrik::meta {

void RegisterFreeSpin(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  login::LobbyControllerBuilders builders = login::LobbyControllerBuilders::Registered();
  builders.freeSpin = [](app::controllers::IControllerListener* listener) {
    return std::static_pointer_cast<login::IFreeSpinController>(
        app::controllers::Controller::Make<FreeSpinController>(listener));
  };
  login::LobbyControllerBuilders::Register(std::move(builders));
  RegisterFreeSpinViews(assets, uiViewLoader);
}

}  // namespace kavrik::meta

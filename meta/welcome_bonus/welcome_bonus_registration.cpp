/*
 * Connects the popup to the two places that look it up: the game layer's controller factory, which
 * knows only the interface, and the asset registry, which finds the prefab by name.
 */
#include "meta/welcome_bonus/welcome_bonus_registration.h"

#include <memory>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "game/controllers/game_controller_factory.h"
#include "meta/views/welcome_bonus_assets.h"
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"

namespace kavrik::meta {

void RegisterWelcomeBonusPopUp(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  game::controllers::GameControllerFactory::RegisterWelcomeBonusPopUpController(
      [](app::controllers::IControllerListener* listener) {
        // The cast shares ownership with the controller just made and exposes only the interface
        // the game layer knows. The lambda captures nothing, so it does not depend on this call's
        // arguments.
        return std::static_pointer_cast<game::controllers::IWelcomeBonusPopUpController>(
            app::controllers::Controller::Make<WelcomeBonusPopUpController>(listener));
      });
  const app::views::PanelPrefab prefabs[] = {
      {"WelcomeBonusPopUp", app::views::UiViewName::WelcomeBonusPopUp, BuildWelcomeBonusPopUpView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, prefabs);
}

}  // namespace kavrik::meta

#include "meta/daily_bonus/daily_bonus_registration.h"

#include <memory>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "meta/views/daily_bonus_assets.h"

namespace kavrik::meta {

void RegisterDailyBonus(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  login::LobbyControllerBuilders builders = login::LobbyControllerBuilders::Registered();
  builders.dailyBonus = [](app::controllers::IControllerListener* listener) {
    return std::static_pointer_cast<login::IDailyBonusController>(
        app::controllers::Controller::Make<DailyBonusController>(listener));
  };
  login::LobbyControllerBuilders::Register(std::move(builders));
  const app::views::PanelPrefab prefabs[] = {
      {"DailyBonus", app::views::UiViewName::DailyBonus, BuildDailyBonusView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, prefabs);
}

}  // namespace kavrik::meta

/*
 * Ties the prefab name "DailyBonus" to its view name and builder function, and hands that
 * one-entry table to the shared panel registration.
 */
#include "meta/daily_bonus/daily_bonus_registration.h"

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "meta/views/daily_bonus_assets.h"

namespace kavrik::meta {

void RegisterDailyBonus(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab prefabs[] = {
      {"DailyBonus", app::views::UiViewName::DailyBonus, BuildDailyBonusView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, prefabs);
}

}  // namespace kavrik::meta

/*
 * Hooks the reward center's screen into the asset loader under its prefab and view name, then
 * gives the table's level panel its badge builder.
 */
#include "meta/reward_center/reward_center_registration.h"

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "meta/views/level_reward_ui_view.h"
#include "meta/views/reward_center_assets.h"
#include "views/profile/profile_assets.h"

namespace kavrik::meta {

void RegisterRewardCenter(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  // Each row ties a prefab name to a view name and its builder.
  const app::views::PanelPrefab prefabs[] = {
      {"RewardCenter", app::views::UiViewName::RewardCenter, BuildRewardCenterView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, prefabs);
  views::SetLevelRewardSlotBuilder(BuildLevelRewardSlot);
}

}  // namespace kavrik::meta

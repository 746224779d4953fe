// RegisterRewardCenter: the reward center's views. `assets` gets the "RewardCenter" prefab (listed
// with `uiViewLoader`, when there is one, under the view name RewardCenter), and the table's level
// panel its level badges (views::SetLevelRewardSlotBuilder). The controller comes from the
// controller factory (MetaControllerFactory::CreateRewardCenterController). Called once by the
// composition root with the view registrations. Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::meta {

void RegisterRewardCenter(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::meta

// RegisterRewardCenter: the reward center's one registration. The lobby's parts get the real
// RewardCenterController (in place of the stand-in), `assets` the "RewardCenter" prefab (listed
// with `uiViewLoader`, when there is one, under the view name RewardCenter), and the table's level
// panel its level badges (views::SetLevelRewardSlotBuilder). Called once by the composition root
// with the view registrations; LobbyParts::ResetForTests forgets the builder. Main thread only.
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

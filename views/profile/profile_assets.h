// The in-game profile panel's asset "InGameUserProfile": the player card (background close button,
// sliding holder with name, level, level slider, avatar and the button row: level, statistics,
// buddies, likes, report, customization), the level sub-panel (bar, shine, texts, the ladder of
// level-reward slots and their clones, loader and response holders) and the statistics sub-panel
// (the single and the compared statistics views with their texts), all inside the one prefab. The
// root covers the screen with the shade a tap outside the card lands on; the card is pinned to the
// left of the safe area and the sub-panels beside it, each holder at its panel's origin when open.
//
// The ladder's slots are the lobby's level-reward slot; until the lobby installs its builder with
// SetLevelRewardSlotBuilder, the level panel has no slots (its bar and texts still show).
// RegisterProfilePanels registers the prefab with the asset loader and lists it with the UI view
// loader under the panel name InGameUserProfile. Solid-colour sprites of the headless engine.
// Main thread only.
#pragma once

#include <functional>

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::game::tables {
class ILevelRewardUiView;
}

namespace kavrik::views {

// Makes one level-reward slot on `slot` (an empty child of the ladder, already placed) and returns
// it; the slot lives with that object.
using LevelRewardSlotBuilder = std::function<game::tables::ILevelRewardUiView*(platform::SceneObject& slot)>;

inline constexpr int kLevelRewardSlotCount = 5;  // four rewards and the next level

// Replaces the builder for panels made from now on; an empty one makes no slots.
void SetLevelRewardSlotBuilder(LevelRewardSlotBuilder builder);

// `uiViewLoader` may be none: the prefab is then only registered.
void RegisterProfilePanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::views

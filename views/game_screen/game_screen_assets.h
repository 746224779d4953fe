// The game screen panels' assets: "BasicGame" (the button bar: options, leave, store, jackpot
// rules, chat, high-low and the four debug buttons), "BuyIn" (slider, wallet, two toggles, buy
// button), "InGameOptions" and "VariantInPracticeGameOptions" (the sliding menu with its exit,
// stand-up and new-table rows, feedback, the ante texts, the toggles and the debug buttons) and
// "JackpotInfo" (the two rule texts and a close button). RegisterGameScreenPanels registers the
// prefabs with the asset loader and lists them with the UI view loader under their view names.
// Solid-colour sprites of the headless engine, distinct per part. Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::views {

enum class GameScreenPanelKind { BasicGame, BuyIn, InGameOptions, VariantInPracticeGameOptions, JackpotInfo };

void BuildGameScreenPanel(platform::SceneObject& root, GameScreenPanelKind kind);
// `uiViewLoader` may be none: the prefabs are then only registered.
void RegisterGameScreenPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::views

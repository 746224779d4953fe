// The coached practice table's assets. RegisterPracticeViews, run by RegisterViews:
//   - registers the scene prefabs "VariantPracticeGameTable" (the table's prefab around a
//     VariantPracticeGameTableView), "VariantPracticeGamePlayerDeck" (my hand's prefab around a
//     VariantPracticeGamePlayerDeckView) and "VariantPracticeGameDarkView" (the dark overlay: a
//     translucent black sprite over the whole screen on layer "UI" below the game screen's bar, and
//     its close button at the right edge of the safe area under the bar's buttons), and lists them
//     with the view loader under those object names;
//   - registers the UI prefabs "VariantPracticeGame" (the game screen's bar around a
//     VariantPracticeGameUiView, without the welcome challenge widget; its options button is the
//     transform the coaching points at; the show and hide skip buttons stand in a column under the
//     store button, as the debug buttons stand under the options button, shown like them only while
//     the debug tools are on) and "VariantPracticeGameInGameProfile" (the seat HUD's prefab around a
//     VariantPracticeGamePlayerUiView, its sit holder never shown), and lists them with the UI view
//     loader.
// A loader that is missing is skipped (the prefabs are still registered). Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
class ViewLoader;
}  // namespace kavrik::app::views

namespace kavrik::views {

void RegisterPracticeViews(platform::AssetLoader& assets, app::views::ViewLoader* viewLoader,
                           app::views::UiViewLoader* uiViewLoader);

// The builders, for the registration and for tests that build the assets themselves.
void BuildVariantPracticeGameTableView(platform::SceneObject& root);
void BuildVariantPracticeGamePlayerDeckView(platform::SceneObject& root);
void BuildDarkView(platform::SceneObject& root);
void BuildVariantPracticeGameUiView(platform::SceneObject& root);
void BuildVariantPracticeGamePlayerUiView(platform::SceneObject& root);

}  // namespace kavrik::views

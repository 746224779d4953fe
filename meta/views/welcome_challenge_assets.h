// The welcome challenge's view assets: "WelcomeChallengePopup" (WelcomeChallengePopupUiView: the
// description, countdown and prize texts, the filled bar of games played, play now and close, and
// an opening animation whose end cues OnCompletedProgressBarAnimation) and the table widget built
// into the game screen's button bar (WelcomeChallengeGameUiView: its button with the twirl effect,
// the tooltip with its own canvas, fade group, texts, bar and glow, and the chips of the win).
//
// RegisterWelcomeChallengeViews registers the popup prefab with the asset loader and lists it with
// the UI view loader (none: only registered), and hands the widget's builder to the game screen's
// assets. Solid-colour sprites of the headless engine. Main thread only.
//
// The popup is a modal popup (popup_parts::ModalPanel) whose opaque panel keeps its own colour,
// play now captioned under the bar and the shared close button in its top right corner. The widget's tooltip
// opens beside its button, towards the middle of the screen; the effects take no taps.
#pragma once

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::meta {

class WelcomeChallengeGameUiView;

// The length of the popup's opening animation.
inline constexpr double kWelcomePopupOpenSeconds = 0.5;
inline constexpr int kWelcomeWinChips = 6;

void RegisterWelcomeChallengeViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

void BuildWelcomeChallengePopup(platform::SceneObject& root);
// The widget under `parent`, inactive until the challenge is available.
WelcomeChallengeGameUiView* BuildWelcomeChallengeWidget(platform::SceneObject& parent);

}  // namespace kavrik::meta

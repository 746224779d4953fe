// The lobby's view assets: "Lobby" (LobbyUiView: avatar, chip counter and its landing point,
// level label and bar, free chips button, rewards button, the play-now card row with its overlay
// and hint, and the promotion carousel with its two card templates "WelcomeChallenge" and
// "Invite", its line and page-dot template) and the three covers "TileTransition"
// (TileTransitionUiView: tiles whose "Open" and "Close" clips end on their cues),
// "ImageTransition" (ImageTransitionUiView: a picture under a fade group) and "Transition"
// (TransitionUiView: one black image, clear until it fades in).
//
// RegisterLobbyViews registers the prefabs with the asset loader and lists them with the UI view
// loader under their view names (none: only registered). Every cover starts hidden. Solid-colour
// sprites of the headless engine. Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::meta {

void RegisterLobbyViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

// The builders, for tests that instantiate the assets themselves.
void BuildLobbyView(platform::SceneObject& root);
void BuildTileTransition(platform::SceneObject& root);
void BuildImageTransition(platform::SceneObject& root);
void BuildTransition(platform::SceneObject& root);

}  // namespace kavrik::meta

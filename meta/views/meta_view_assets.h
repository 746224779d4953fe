// The lobby and meta-game's view assets: "Lobby" (LobbyUiView: chip counter and its landing
// point, level label and bar, free chips and rewards buttons, the promotion carousel with its two
// card templates, page dots and separator, the lobby cards and the play-now hint's overlay),
// "SelectTable" (SelectTableUiView: wallet, stakes slider with its five value labels and arrows,
// the two toggles, jackpot panel, buy, close and information buttons), "TableFaq" and
// "JackpotFaq" (header, text areas and the jackpot screen's eight table rows),
// "Settings" (SettingsUiView: the options, the version line and the seven account pages with their
// inputs, the code field and buttons), "FeedBack" (FeedbackUiView: address and message fields, the
// address warning, send and close),
// "TileTransition" (TileTransitionUiView with its open and
// close animations, each ending with its cue), "ImageTransition" (ImageTransitionUiView over a
// fade group and a picture) and "Transition" (TransitionUiView over a black image), all covering
// the screen and hidden until first shown.
//
// RegisterMetaViews registers the prefabs with the asset loader and lists them with the UI view
// loader under their view names (none: only registered). Solid-colour sprites of the headless
// engine. Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::meta {

// The length of the tile cover's open and close animations.
inline constexpr double kTileAnimationSeconds = 0.5;

void RegisterMetaViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

void BuildLobbyView(platform::SceneObject& root);
void BuildSelectTableView(platform::SceneObject& root);
void BuildTableFaqView(platform::SceneObject& root);
void BuildJackpotFaqView(platform::SceneObject& root);
void BuildSettingsView(platform::SceneObject& root);
void BuildFeedbackView(platform::SceneObject& root);
void BuildTileTransition(platform::SceneObject& root);
void BuildImageTransition(platform::SceneObject& root);
void BuildTransition(platform::SceneObject& root);

}  // namespace kavrik::meta

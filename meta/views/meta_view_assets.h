// The lobby and meta-game's view assets: "Lobby" (LobbyUiView: the top bar with the chip counter
// and its landing point, the level label and bar, the store, free chips and rewards buttons; the
// profile and settings buttons under it; the promotion carousel with its two card templates, page
// dots and separator; the lobby cards, the play-now hint's overlay and the free spin button),
// "SelectTable" (SelectTableUiView: wallet, stakes slider with its arrows and its value labels
// (ante, pot limit, buy-in range, and the jackpot limit on the jackpot panel), the two toggles, buy,
// close and information buttons), "TableFaq" and "JackpotFaq" (header, text areas, the jackpot
// screen's eight table rows, and a close button), "Settings" (SettingsUiView: the options, the
// version line and the seven account pages with their inputs, the code field and buttons) and
// "FeedBack" (FeedbackUiView: address and message fields, the address warning, send and close),
// both panels over a dimmer (settings_view_assets.cpp), "TileTransition" (TileTransitionUiView with
// its open and close animations, each ending with its cue), "ImageTransition" (ImageTransitionUiView
// over a fade group and a picture) and "Transition" (TransitionUiView over a black image), the
// covers hidden until first shown.
//
// Laid out in the reference layout (1334 x 750 canvas units): each root covers its canvas and
// carries the screen's backdrop; what the player reads and taps lies in its safe-area frame, bars
// and buttons pinned to the frame's edges and corners, cards and panels at its centre. Every
// button carries its caption.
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

// The game screen panels' assets: "BasicGame" (the button bar: options, leave, store, jackpot
// rules, chat, high-low and the four debug buttons), "BuyIn" (slider, wallet, two toggles, buy
// button), "InGameOptions" and "VariantInPracticeGameOptions" (the sliding menu with its exit,
// stand-up and new-table rows, feedback, the ante texts, the toggles and the debug buttons) and
// "JackpotInfo" (the two rule texts and a close button). RegisterGameScreenPanels registers the
// prefabs with the asset loader and lists them with the UI view loader under their view names.
// Solid-colour sprites of the headless engine, distinct per part. Main thread only.
#pragma once

#include <functional>

namespace kavrik::game::tables {
class IWelcomeChallengeGameUiView;
}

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

class BasicGameUiView;
// The button bar's parts around the bar component `makeView` adds to the root (empty: a
// BasicGameUiView), for screens whose bar is a subclass; the welcome challenge widget only when
// asked for and its builder is set. Returns the bar.
BasicGameUiView* BuildBasicGamePanel(platform::SceneObject& root,
                                     const std::function<BasicGameUiView*(platform::SceneObject&)>& makeView,
                                     bool withWelcomeChallenge);

// Builds the welcome challenge widget (a view of the lobby's subsystem) under the button bar's
// root and returns it; set once at start-up by that subsystem. None: the bar has no widget.
using WelcomeChallengeWidgetBuilder =
    std::function<game::tables::IWelcomeChallengeGameUiView*(platform::SceneObject& parent)>;
void SetWelcomeChallengeWidgetBuilder(WelcomeChallengeWidgetBuilder builder);
// `uiViewLoader` may be none: the prefabs are then only registered.
void RegisterGameScreenPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::views

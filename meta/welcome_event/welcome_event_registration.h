// RegisterWelcomeChallenge: the popup's prefab is registered with `assets` and listed with
// `uiViewLoader` (none: only registered), and the game screen's button bar builds the challenge's
// widget. The controller itself comes from the controller factory
// (MetaControllerFactory::CreateWelcomeEventController), which RegisterLobby hands the sign-in.
// Called once by the composition root at start-up. Main thread only.
#pragma once

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::meta {

void RegisterWelcomeChallenge(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::meta

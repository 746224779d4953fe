// RegisterFreeSpin: the wheel popup's prefab "FreeSpin" is registered with `assets` and listed
// with `uiViewLoader` (none: only registered). The controller itself comes from the controller
// factory (MetaControllerFactory::CreateFreeSpinController), which RegisterLobby hands the
// sign-in. Called once by the composition root at start-up. Main thread only.
#pragma once

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::meta {

void RegisterFreeSpin(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::meta

// RegisterWelcomeBonusPopUp: the welcome bonus popup's one registration. The controller factory's
// welcome-bonus builder makes the real WelcomeBonusPopUpController (the practice tables create it
// and open it at the first one), and the popup's prefab "WelcomeBonusPopUp" is registered with
// `assets` and listed with `uiViewLoader` (none: only registered). Called once by the composition
// root at start-up, after the view loader exists; GameControllerFactory::ResetForTests forgets the
// builder. Main thread only.
#pragma once

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::meta {

void RegisterWelcomeBonusPopUp(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::meta

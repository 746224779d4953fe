// RegisterFreeSpin: the sign-in's free spin builder makes the real FreeSpinController (the login
// screen gives it the web login's free spin status and hands it to the lobby), and the wheel
// popup's prefab "FreeSpin" is registered with `assets` and listed with `uiViewLoader` (none:
// only registered). The other lobby builders are kept as they are, so it may run before or after
// RegisterLobby, but after the sign-in's own registration. Called once by the composition root at
// start-up; LobbyControllerBuilders::ResetForTests forgets the builder. Main thread only.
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

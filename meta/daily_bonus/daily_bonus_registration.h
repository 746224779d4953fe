// RegisterDailyBonus: the daily bonus's one registration. The sign-in's daily bonus builder makes
// the real DailyBonusController (the login screen hands it the web login's status and gives it to
// the lobby), and the popup's prefab "DailyBonus" is registered with `assets` and listed with
// `uiViewLoader` (none: only registered). The other lobby builders are kept as they are, so it may
// run before or after RegisterLobby, but after the sign-in's own registration. Called once by the
// composition root at start-up; LobbyControllerBuilders::ResetForTests forgets the builder. Main
// thread only.
#pragma once

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::meta {

void RegisterDailyBonus(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::meta

// RegisterWelcomeChallenge: the sign-in's welcome challenge builder makes the real
// WelcomeEventController with the two local-notification reminders (the login screen hands it to
// the lobby and calls Start once signed in),
// the popup's prefab is registered with `assets` and listed with `uiViewLoader` (none: only
// registered), and the game screen's button bar builds the challenge's widget. The other lobby
// builders are kept as they are, so it may run before or after RegisterLobby, but after the
// sign-in's own registration. Called once by the composition root at start-up;
// LobbyControllerBuilders::ResetForTests forgets the builder. Main thread only.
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

// RegisterLobby: gives the sign-in the lobby's controller factory operations as its lobby
// builders, so the login screen creates the real lobby, settings screen, free spin, daily bonus
// and welcome challenge through the factory. Called once by the composition root, after the
// sign-in's registration; LobbyControllerBuilders::ResetForTests forgets it. Main thread only.
#pragma once

namespace kavrik::meta {

void RegisterLobby();

}  // namespace kavrik::meta

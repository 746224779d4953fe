// RegisterLobby: registers the lobby with the sign-in's lobby builders, so the login screen's
// controllers get the real LobbyController, and the table selection with the lobby's parts. The
// free spin and daily bonus controllers stay those of their own registrations (none until they
// exist). Called once by the composition root, after the sign-in's registration;
// LobbyControllerBuilders::ResetForTests and LobbyParts::ResetForTests forget it. Main thread only.
#pragma once

namespace kavrik::meta {

void RegisterLobby();

}  // namespace kavrik::meta

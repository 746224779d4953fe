// RegisterStore: gives the lobby the real store (LobbyParts::Registered().store), one
// StoreController made with the lobby's listener. Its view asset "InAppPurchaser" is registered
// with the other meta-game views by RegisterMetaViews. Called once by the composition root, after
// RegisterLobby; LobbyParts::ResetForTests forgets it. Main thread only.
#pragma once

namespace kavrik::meta {

void RegisterStore();

}  // namespace kavrik::meta

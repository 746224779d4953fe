/*
 * Installs a store factory among the lobby's registered parts: called with a listener, it makes a
 * StoreController and returns it as IStoreController.
 */
#include "meta/store/store_registration.h"

#include "meta/lobby/lobby_seams.h"
#include "meta/store/store_controller.h"

namespace kavrik::meta {

void RegisterStore() {
  LobbyParts::Registered().store = [](LobbyParts::Listener listener) {
    return std::static_pointer_cast<app::controllers::IStoreController>(
        app::controllers::Controller::Make<StoreController>(listener));
  };
}

}  // namespace kavrik::meta

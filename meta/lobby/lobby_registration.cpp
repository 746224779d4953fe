/*
 * Fills one LobbyControllerBuilders with the addresses of five MetaControllerFactory operations
 * and moves it into the sign-in's registration; no controller is built here, since each operation
 * runs only when its builder is called.
 */
#include "meta/lobby/lobby_registration.h"

#include <utility>

#include "login/controllers/lobby_contracts.h"
#include "meta/controllers/meta_controller_factory.h"

namespace kavrik::meta {

void RegisterLobby() {
  login::LobbyControllerBuilders builders;
  builders.settings = &MetaControllerFactory::CreateSettingsController;
  builders.freeSpin = &MetaControllerFactory::CreateFreeSpinController;
  builders.dailyBonus = &MetaControllerFactory::CreateDailyBonusController;
  builders.welcomeEvent = &MetaControllerFactory::CreateWelcomeEventController;
  builders.lobby = &MetaControllerFactory::CreateLobbyController;
  login::LobbyControllerBuilders::Register(std::move(builders));
}

}  // namespace kavrik::meta

// The composition root's game-model unit: fills the table models' services (GameServices) at
// start-up, installs the game funnel the lobby opens tables through, and makes the table flow's
// command executor and scene view factory.
//
// The user data is the login's LoggedInUser: its id once a web login named a user, "no user" (an
// id no seat holds) until then. The game data, the game event tracker and the attribution events
// belong to services this build does not carry yet: each is a no-op that says so once in the log,
// the first time it is used (the online game then keeps no statistics and sends no table events).
// The table's trump-animation rule and round presentations are the table's own.
//
// Main thread.
#pragma once

#include <memory>

namespace kavrik::client {

// Replaces every service of GameServices::Instance().
void InstallGameServices();

std::shared_ptr<void> MakeCommandExecutor();

// The table views' prefabs and the card and chip pool handlers (views/view_assets.h), held by the
// start-up for its lifetime.
std::shared_ptr<void> MakePoolHandlers();

// The table's scene view factory (views/mono_view_factory.h), held by the start-up; its
// construction makes it the game's ViewFactory.
std::shared_ptr<void> MakeViewFactory();

void SetFirstInstall(bool firstInstall);

// The game model's stored record classes (the hint rules'), registered before the first
// preferences load.
void RegisterStoredModels();

}  // namespace kavrik::client

// RegisterLoginControllers: registers the sign-in's screens with the controller factory: the
// login screen (LoginController over the given services), the tile and the image transition.
// Creating the login screen (the controllers handler does so at start-up, when the view factory
// exists) also makes the loading overlay and the in-line loading indicator and installs them as
// the shell's ILoadingOverlay and IInLineLoading, so their blocker view exists early.
//
// Called once by the composition root; the factory's ResetForTests forgets the registrations.
// Main thread only.
#pragma once

#include <memory>

#include "login/controllers/login_screen_services.h"
#include "login/game/login_services.h"

namespace kavrik::login {

void RegisterLoginControllers(std::shared_ptr<const LoginServices> services, LoginScreenServices screen);

}  // namespace kavrik::login

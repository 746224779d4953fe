// The seams start-up fills: every slot of ControllerServices, PopupServices, GameServices and
// LoginScreenServices that the composition root must give a production class, and the four
// ClientParameters of every backend URL, values start-up must set. StartUpSeams reads
// them as they stand (the login screen's services from the copy the composition keeps; none when
// the login screen is not registered) and WarnUnsetSeams logs one Warn line per empty one,
// "[Startup]:: seam left unset: <Struct>.<slot>", so that an empty seam never goes unseen.
//
// LoginScreenServices' StartGameLogin and StartPostLoginSteps are not seams: they let a test of
// the screen alone script the game login, and the screen runs its own LoginCommand and post-login
// steps without them. Main thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "login/controllers/login_screen_services.h"

namespace kavrik::client {

struct Seam {
  std::string name;
  bool filled = false;
  // The dynamic class of the object in an object seam; nothing for an empty, a function or a value
  // seam.
  std::optional<std::type_index> type;
};

std::vector<Seam> StartUpSeams(const login::LoginScreenServices* screen);

// Returns how many seams were unset.
std::size_t WarnUnsetSeams(const std::vector<Seam>& seams);

}  // namespace kavrik::client

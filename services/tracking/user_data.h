// The services' name of the logged-in user's record, which lives beside its store interface in the
// game model (game/model/user_data.h) so that the sign-in can fill it.
#pragma once

#include "game/model/user_data.h"

namespace kavrik::services::tracking {

using UserData = game::model::UserData;

}  // namespace kavrik::services::tracking

/*
 * Holds one optional user record for the whole run, made on first use; a login answer without a
 * positive user id empties it, even if a player was held before.
 */
#include "login/game/logged_in_user.h"

#include "core/logging/log.h"

namespace kavrik::login {

LoggedInUser& LoggedInUser::Instance() {
  static LoggedInUser user;
  return user;
}

void LoggedInUser::Set(const net::rest::WebLoginResponse& response) {
  if (response.user.Uid() <= 0) {
    core::Log<LoggedInUser>::Error("[LoggedInUser]::Set: the login answer names no user (uid {0})",
                                   response.user.Uid());
    user_.reset();
    return;
  }
  user_ = response.user;
}

}  // namespace kavrik::login

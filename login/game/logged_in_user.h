// LoggedInUser: the player whom the game's web login answered for in this session, as the game
// model (the local seat) and support read it. The login command chain sets it on a successful web
// login and clears it on logout; until then it is "no user", an id that no seat holds.
//
// One per run; main thread.
#pragma once

#include <cstdint>
#include <optional>

#include "net/rest/rest_models.h"

namespace kavrik::login {

class LoggedInUser {
 public:
  // The server numbers users from 1; -1 is never a seat's user.
  static constexpr std::int64_t kNoUser = -1;

  static LoggedInUser& Instance();

  // Keeps the response's user record; a response without a positive user id is logged and keeps
  // no user.
  void Set(const net::rest::WebLoginResponse& response);
  void Clear() { user_.reset(); }

  std::int64_t UserId() const { return user_ ? user_->Uid() : kNoUser; }
  const std::optional<net::rest::UserInfo>& User() const { return user_; }

 private:
  std::optional<net::rest::UserInfo> user_;
};

}  // namespace kavrik::login

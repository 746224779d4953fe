// LoginHashRule: the proof the game's web backend checks on the web login ("login") and on the
// player summary ("user/summary"): the SHA-256 of the UTF-8 bytes of the identifier immediately
// followed by the login hash salt, as 64 lowercase hexadecimal digits.
//
// The salt is a deployment setting shared with the backend. It stays inside the rule: nothing
// here prints, logs or hands it out. A default rule has an empty salt. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::login {

class LoginHashRule {
 public:
  LoginHashRule() = default;
  explicit LoginHashRule(std::string salt) : salt_(std::move(salt)) {}

  std::string Hash(std::string_view identifier) const;

 private:
  std::string salt_;
};

}  // namespace kavrik::login

/*
 * Hashes the identifier and the salt joined without a separator, so their order and exact bytes
 * matter.
 */
#include "login/game/login_hash.h"

#include "app/util/util.h"

namespace kavrik::login {

std::string LoginHashRule::Hash(std::string_view identifier) const {
  std::string text;
  text.reserve(identifier.size() + salt_.size());
  text.append(identifier).append(salt_);
  return app::Util::ComputeSha256Hash(text);
}

}  // namespace kavrik::login

#include "login/accounts/account_errors.h"

#include <utility>

#include "core/text/format.h"

namespace kavrik::login {

std::optional<AttachConflict> AttachConflict::Create(
    const std::optional<kit::identity::LoginCredentials>& credentials, std::optional<kit::Pid> playerId) {
  if (!credentials) return std::nullopt;
  return AttachConflict(*credentials, playerId);
}

std::string LoginErrorInfo::ToString() const {
  // The credentials' text form masks their secret.
  return core::Format("LoginError: {0}, LoginCredentials: {1}", LoginError,
                      LoginCredentials ? LoginCredentials->ToString() : std::string("null"));
}

}  // namespace kavrik::login

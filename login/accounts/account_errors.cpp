#include "login/accounts/account_errors.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "core/text/format.h"
#include "core/text/to_text.h"

namespace kavrik::login {

std::optional<AttachConflict> AttachConflict::Create(
    const std::optional<kit::identity::LoginCredentials>& credentials, std::optional<kit::Pid> playerId) {
  if (!credentials) return std::nullopt;
  return AttachConflict(*credentials, playerId);
}

std::string MethodName(kit::identity::AuthenticationMethod method) {
  static constexpr const char* kNames[] = {"VarloSso",
                                           "VarloEmailUnverified",
                                           "VarloEmailAuthCode",
                                           "VarloEmailPassword",
                                           "VarloPhone",
                                           "Facebook",
                                           "AppleGameCenter",
                                           "GooglePlayGames",
                                           "LegacyAnon",
                                           "SignInWithApple",
                                           "Line",
                                           "WebSession",
                                           "LinkingSession",
                                           "Steam",
                                           "EmailToken",
                                           "SNUID"};
  const auto index = static_cast<std::int32_t>(method);
  return index >= 0 && index < static_cast<std::int32_t>(std::size(kNames)) ? kNames[index] : "Unknown";
}

std::string CredentialsLogText(const std::optional<kit::identity::LoginCredentials>& credentials) {
  if (!credentials) return "null";
  return core::Format("{0} {1}", MethodName(credentials->Type), credentials->Identifier.value_or(""));
}

std::string AttachConflict::ToString() const {
  return core::Format("AttachConflict: {0}, PlayerId: {1}", CredentialsLogText(loginCredentials_),
                      playerId_ ? playerId_->ToString() : std::string("null"));
}

std::string LoginErrorInfo::ToString() const {
  return core::Format("LoginError: {0}, LoginCredentials: {1}", LoginError,
                      CredentialsLogText(LoginCredentials));
}

}  // namespace kavrik::login

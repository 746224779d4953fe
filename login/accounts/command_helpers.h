// Small helpers the account commands share: category names, the login error of a category and the
// challenge a refusal carries. Internal to the commands' sources.
#pragma once

#include <string>

#include "kit/identity/identity_enums.h"
#include "kit/identity/identity_records.h"
#include "kit/identity/identity_service_error.h"
#include "kit/messaging/messaging_service.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login::commands {

inline std::string CategoryName(kit::identity::IdentityServiceErrorCategory category) {
  return std::string(kit::identity::ToString(category));
}

inline LoginError ToLoginError(kit::identity::IdentityServiceErrorCategory category) {
  return AuthenticationFlowUtils::ToLoginError(category, LoginError::Unknown);
}

// The challenge the identity service sent; an unreadable detail gives an empty challenge, which the
// resolution refuses.
inline kit::identity::SecurityChallengeInfo ChallengeOf(const kit::identity::IdentityServiceError& error) {
  return kit::identity::SecurityChallengeInfo::ParseUnwrapping(error.Detail.value_or(""))
      .value_or(kit::identity::SecurityChallengeInfo{});
}

// The other account's player named by a conflict's detail, when it parses.
inline std::optional<kit::Pid> RemotePlayerOf(const kit::identity::IdentityServiceError& error) {
  if (!error.Detail) return std::nullopt;
  const auto details = kit::identity::AttachConflictDetails::Parse(*error.Detail);
  if (!details) return std::nullopt;
  return details->RemotePlayerId;
}

// Saves the e-mail contact of a new account without anyone waiting; a failure is only logged.
void SaveEmailContact(const std::shared_ptr<kit::messaging::MessagingServiceBase>& messaging,
                      const std::string& locale, const std::string& email, std::optional<bool> optIn);

}  // namespace kavrik::login::commands

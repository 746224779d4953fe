// Small helpers the account commands share: category names, the login error of a category and the
// challenge a refusal carries. Internal to the commands' sources.
#pragma once

#include <exception>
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

// The other account's player named by a conflict's detail, when it parses; `unreadable` tells a
// detail that is there but no conflict record (the service's text is outside input).
inline std::optional<kit::Pid> RemotePlayerOf(const kit::identity::IdentityServiceError& error,
                                              bool* unreadable = nullptr) {
  if (unreadable) *unreadable = false;
  if (!error.Detail) return std::nullopt;
  std::optional<kit::identity::AttachConflictDetails> details;
  try {
    details = kit::identity::AttachConflictDetails::Parse(*error.Detail);
  } catch (const std::exception&) {
    details.reset();
  }
  if (!details) {
    if (unreadable) *unreadable = true;
    return std::nullopt;
  }
  return details->RemotePlayerId;
}

// Saves the e-mail contact of a new account without anyone waiting; a failure is only logged.
void SaveEmailContact(const std::shared_ptr<kit::messaging::MessagingServiceBase>& messaging,
                      const std::string& locale, const std::string& email, std::optional<bool> optIn);

}  // namespace kavrik::login::commands

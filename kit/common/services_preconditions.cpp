#include "kit/common/services_preconditions.h"

namespace kavrik::kit {

using core::Preconditions;
using core::PreconditionsResult;

PreconditionsResult ServicesPreconditions::HasUserAuth(const ClientPtr& serviceClient) {
  return Preconditions::True(serviceClient && serviceClient->HasUserAuth(), "serviceClient has user auth.");
}

PreconditionsResult ServicesPreconditions::HasInternalAuth(const ClientPtr& serviceClient) {
  return Preconditions::True(serviceClient && serviceClient->HasInternalAuth(),
                             "serviceClient has internal auth.");
}

PreconditionsResult ServicesPreconditions::HasUserOrInternalAuth(const ClientPtr& serviceClient) {
  if (auto result = Preconditions::NotNull(serviceClient, "serviceClient"); !result) return result;
  return Preconditions::True(serviceClient->HasUserAuth() || serviceClient->HasInternalAuth(),
                             "serviceClient has user or internal auth.");
}

PreconditionsResult ServicesPreconditions::HasUserOrInternalAuth(const ClientPtr& serviceClient,
                                                                 const std::optional<Pid>& pid) {
  if (auto result = HasUserOrInternalAuth(serviceClient); !result) return result;
  return IdMatchesAuth(*serviceClient, pid.has_value());
}

PreconditionsResult ServicesPreconditions::HasUserOrInternalAuth(const ClientPtr& serviceClient,
                                                                 const std::optional<Vid>& vid) {
  if (auto result = HasUserOrInternalAuth(serviceClient); !result) return result;
  return IdMatchesAuth(*serviceClient, vid.has_value());
}

PreconditionsResult ServicesPreconditions::IdMatchesAuth(const ServiceClientBase& serviceClient, bool hasId) {
  if (serviceClient.HasUserAuth()) {
    return Preconditions::False(hasId, "With user auth the player id must be absent.");
  }
  return Preconditions::True(hasId, "With internal auth the player id must be given.");
}

}  // namespace kavrik::kit

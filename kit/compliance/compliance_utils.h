// ComplianceUtils: what the compliance service and its PIN cache share — the authorisation check
// run before anything is sent or read, the player id a request is made for, and the auto-login
// address of the maker's privacy portal. Stateless; main thread, like the service client.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"
#include "kit/compliance/compliance_records.h"

namespace kavrik::kit {

class ComplianceUtils {
 public:
  static constexpr std::string_view kPortalBaseUrl = "https://privacy.varlo.com";

  // "<portal>/#/app/<appId>/player/<pid><route>?playerPin=<pin>"; a route without a leading "/"
  // gets one, an empty route adds nothing. The PIN is URL-encoded: it comes from the server.
  static std::string PortalUrlAutoLogin(std::int32_t appId, const Pid& pid, std::string_view pin,
                                        std::string_view route = {});

  // A user session must not name a player, application authorisation must. The failure (4998,
  // Precondition, "PreconditionFailure", the collected checks) or nothing.
  static std::optional<ComplianceErrorData> AuthorisationFailure(
      const std::shared_ptr<ServiceClientBase>& client, const std::optional<Pid>& appAuthPlayerId);
  // The given id, else the session's player id (the default Pid without a session).
  static Pid PlayerIdFor(const ServiceClientBase& client, const std::optional<Pid>& appAuthPlayerId);
};

}  // namespace kavrik::kit

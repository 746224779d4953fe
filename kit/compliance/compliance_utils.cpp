/*
 * Holds the steps that need no state of their own: building the portal link, turning failed
 * authorisation checks into an error record, and picking the player id for a request.
 */
#include "kit/compliance/compliance_utils.h"

#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/util/uri_utils.h"
#include "kit/common/services_preconditions.h"

namespace kavrik::kit {

std::string ComplianceUtils::PortalUrlAutoLogin(std::int32_t appId, const Pid& pid, std::string_view pin,
                                                std::string_view route) {
  std::string path(route);
  if (!path.empty() && path.front() != '/') path.insert(path.begin(), '/');
  // The route, argument {4}, stands before the query. App 7, player 42, PIN "a&b" and route "data"
  // give "/#/app/7/player/42/data?playerPin=a%26b" after the base; unencoded, the "&" would end
  // the parameter early.
  return core::Format("{0}/#/app/{1}/player/{2}{4}?playerPin={3}", kPortalBaseUrl, appId, pid.Value(),
                      core::HttpUtility::UrlEncode(pin), path);
}

std::optional<ComplianceErrorData> ComplianceUtils::AuthorisationFailure(
    const std::shared_ptr<ServiceClientBase>& client, const std::optional<Pid>& appAuthPlayerId) {
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, client, appAuthPlayerId);
  if (checks.IsSuccessful()) return std::nullopt;
  return ComplianceErrorData{ComplianceErrorData::kPreconditionsCode,
                             ComplianceServiceErrorCategory::Precondition, "PreconditionFailure",
                             checks.ErrorMessage()};
}

Pid ComplianceUtils::PlayerIdFor(const ServiceClientBase& client, const std::optional<Pid>& appAuthPlayerId) {
  // A given id wins even when a session exists.
  if (appAuthPlayerId) return *appAuthPlayerId;
  const auto session = client.Session();
  return session ? session->PlayerId() : Pid();
}

}  // namespace kavrik::kit

// ComplianceServiceBase and ComplianceService: the client of the maker's compliance service,
// which hands a player a one-time PIN for the privacy portal.
//
// PlayerGeneratePin(appAuthPlayerId) first checks the authorisation (ComplianceUtils): a failure
// answers at once, without a request. Otherwise it POSTs "{}" to
// "compliance/v1/apps/<app id>/players/<player id>/pin" through the service client's session
// request and reads the reply object ("status_code", "data", "error_data"). The result is a
// success only when the reply carries "data" and no "error_data". Every failure is a
// ComplianceErrorData inside the result: the reply's own "error_data" when there is one (a failed
// HTTP reply's body is read too), else 4999 Unknown with the transport's message; error headers
// naming "Compliance.Player.Deleted" make the category PlayerDeleted. Nothing throws.
//
// Main thread; results arrive on the service client's dispatcher. Shares the client.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "kit/common/service_client_base.h"
#include "kit/compliance/compliance_records.h"
#include "platform/tasks/task.h"

namespace kavrik::kit {

class ComplianceServiceBase {
 public:
  using PinResult = core::Result<PlayerGeneratePinResponse, ComplianceErrorData>;

  virtual ~ComplianceServiceBase() = default;
  virtual platform::Task<PinResult> PlayerGeneratePin(
      const std::optional<Pid>& appAuthPlayerId = std::nullopt) = 0;
};

class ComplianceService final : public ComplianceServiceBase {
 public:
  explicit ComplianceService(std::shared_ptr<ServiceClientBase> serviceClient);

  platform::Task<PinResult> PlayerGeneratePin(
      const std::optional<Pid>& appAuthPlayerId = std::nullopt) override;

  // The outcome of a finished PIN request (see the header comment).
  static PinResult ReadReply(const platform::Task<ServiceClientStringResult>& done);

 private:
  std::shared_ptr<ServiceClientBase> serviceClient_;
};

}  // namespace kavrik::kit

// ServicesPreconditions and ServicesMultiPreconditions: the authorisation checks a service runs on
// its client before it sends anything. Each answers a preconditions result (a failure is logged by
// the preconditions layer); the multi forms also record it in the caller's collection.
//
// With a player id (Pid or Vid): user authorisation acts on the player itself, so the id must be
// absent; internal (application) authorisation must name the player, so it must be present.
// Stateless; main thread, like the client.
#pragma once

#include <memory>
#include <optional>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"

namespace kavrik::kit {

class ServicesPreconditions {
 public:
  using ClientPtr = std::shared_ptr<ServiceClientBase>;

  static core::PreconditionsResult HasUserAuth(const ClientPtr& serviceClient);
  static core::PreconditionsResult HasInternalAuth(const ClientPtr& serviceClient);
  static core::PreconditionsResult HasUserOrInternalAuth(const ClientPtr& serviceClient);
  static core::PreconditionsResult HasUserOrInternalAuth(const ClientPtr& serviceClient,
                                                         const std::optional<Pid>& pid);
  static core::PreconditionsResult HasUserOrInternalAuth(const ClientPtr& serviceClient,
                                                         const std::optional<Vid>& vid);

 private:
  static core::PreconditionsResult IdMatchesAuth(const ServiceClientBase& serviceClient, bool hasId);
};

class ServicesMultiPreconditions {
 public:
  using ClientPtr = ServicesPreconditions::ClientPtr;

  static core::PreconditionsResult HasUserAuth(core::MultiPreconditions& checks,
                                               const ClientPtr& serviceClient) {
    return checks.CheckForFailure(ServicesPreconditions::HasUserAuth(serviceClient));
  }
  static core::PreconditionsResult HasInternalAuth(core::MultiPreconditions& checks,
                                                   const ClientPtr& serviceClient) {
    return checks.CheckForFailure(ServicesPreconditions::HasInternalAuth(serviceClient));
  }
  static core::PreconditionsResult HasUserOrInternalAuth(core::MultiPreconditions& checks,
                                                         const ClientPtr& serviceClient) {
    return checks.CheckForFailure(ServicesPreconditions::HasUserOrInternalAuth(serviceClient));
  }
  static core::PreconditionsResult HasUserOrInternalAuth(core::MultiPreconditions& checks,
                                                         const ClientPtr& serviceClient,
                                                         const std::optional<Pid>& pid) {
    return checks.CheckForFailure(ServicesPreconditions::HasUserOrInternalAuth(serviceClient, pid));
  }
  static core::PreconditionsResult HasUserOrInternalAuth(core::MultiPreconditions& checks,
                                                         const ClientPtr& serviceClient,
                                                         const std::optional<Vid>& vid) {
    return checks.CheckForFailure(ServicesPreconditions::HasUserOrInternalAuth(serviceClient, vid));
  }
};

}  // namespace kavrik::kit

// A remote log service over the test's service client with room for a whole analytics batch in one
// request (metrics filed under network 1, client 13), and an interval long enough that only Flush
// sends.
#pragma once

#include <memory>

#include "kit/remotelog/batched_log_service.h"

namespace kavrik::kit::testing {

inline std::shared_ptr<remotelog::BatchedLogService> RoomyRemoteLog(
    std::shared_ptr<ServiceClientBase> client,
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher) {
  return std::make_shared<remotelog::BatchedLogService>(
      std::move(client), "app-1", dispatcher,
      std::make_shared<remotelog::BatchLogSettings>(1000, 1, 1000, 600.0f, 0),
      remotelog::PerformanceFiling{
          1, 13, std::make_shared<remotelog::PerformanceBatchLogSettings>(1000, 1, 1000, 600.0f, 0)});
}

}  // namespace kavrik::kit::testing

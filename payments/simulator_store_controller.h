// The simulator controller: how each simulated purchase of the simulation store ends. A game or a
// test replaces the default through the settings to simulate failures, cancellations, warnings,
// approvals and delayed completions. The default answers Success for a purchase and Unknown for
// an unconsumed-purchase check, at once and with the request's metadata.
//
// Main thread, like the store that asks it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text/date_time.h"
#include "payments/purchase_request.h"
#include "payments/service/additional_purchase_params.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

enum class SimulatorPurchaseStatus : std::int32_t {
  Success = 0,
  Failed = 1,
  Cancelled = 2,
  PurchaseWarning = 3,
  PurchasePendingApproval = 4,
  Unknown = 5,
};

struct SimulatorPurchaseConfig {
  SimulatorPurchaseConfig(SimulatorPurchaseStatus status, bool dropMetadata,
                          std::optional<core::TimeSpan> delayDuration)
      : Status(status), DropMetadata(dropMetadata), DelayDuration(delayDuration) {}

  SimulatorPurchaseStatus Status;
  bool DropMetadata;
  std::optional<core::TimeSpan> DelayDuration;
};

class ISimulatorStoreController {
 public:
  virtual ~ISimulatorStoreController() = default;
  virtual platform::Task<SimulatorPurchaseConfig> OnPurchase(
      const PurchaseRequest& request, const std::optional<AdditionalPurchaseParams>& prePurchaseParams) = 0;
  virtual platform::Task<SimulatorPurchaseConfig> OnUnconsumed(const PurchaseRequest& request) = 0;
};

class SimulatorStoreControllerDefault : public ISimulatorStoreController {
 public:
  platform::Task<SimulatorPurchaseConfig> OnPurchase(
      const PurchaseRequest&, const std::optional<AdditionalPurchaseParams>&) override {
    return platform::Task<SimulatorPurchaseConfig>::FromResult(
        SimulatorPurchaseConfig(SimulatorPurchaseStatus::Success, false, std::nullopt));
  }
  platform::Task<SimulatorPurchaseConfig> OnUnconsumed(const PurchaseRequest&) override {
    return platform::Task<SimulatorPurchaseConfig>::FromResult(
        SimulatorPurchaseConfig(SimulatorPurchaseStatus::Unknown, false, std::nullopt));
  }
};

}  // namespace kavrik::payments

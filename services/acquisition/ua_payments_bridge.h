// The user-acquisition purchase bridge: every completed purchase of the in-app purchaser reaches
// the container's user-acquisition tracker as a purchase in the item's currency and price (an item
// priced in the placeholder currency "XXX" in its catalogue's US dollars), with the transaction id,
// the receipt, the Google Play signature (empty without) and the product id.
//
// VdkDependencyMetricsUserAcquisitionPaymentsIap decorates the container's purchaser with the
// handler and removes it when the container is disposed. The handler fetches the tracker when a
// purchase arrives.
//
// Runs where the purchaser raises its event (the main thread).
#pragma once

#include "core/container/vdk.h"
#include "kit/metrics/acquisition/ua_registration.h"
#include "kit/metrics/acquisition/ua_tracker_base.h"
#include "payments/in_app_purchase_package.h"
#include "payments/purchase_event_args.h"

namespace kavrik::services::acquisition {

// What a completed purchase tells the tracker; false (and an error line) without a purchased item.
bool TrackCompletedPurchase(kit::acquisition::UATrackerBase& tracker,
                            const payments::PurchaseCompleteEventArgs& args);

class VdkDependencyMetricsUserAcquisitionPaymentsIap final
    : public core::Vdk::Dependency<payments::VdkDependencyPaymentsIapMirel,
                                   kit::acquisition::VdkDependencyMetricsUserAcquisition> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::services::acquisition

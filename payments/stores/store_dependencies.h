// StoreDependencies: the collaborators every store is built over — the purchaser it reports to,
// the payments service, the settings, the pending-request repository, the tracker and the
// catalogue service. One record travels from the store choice to StoreCommon, so adding a
// collaborator touches the record, not every store's constructor.
//
// The purchaser is held weakly by the store (it owns the store); the others are shared. A plain
// value, built on the main thread.
#pragma once

#include <memory>

#include "payments/catalog_service.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"
#include "payments/service/in_app_purchase_service_base.h"
#include "payments/service/passthrough_data_repository.h"

namespace kavrik::payments {

struct StoreDependencies {
  std::shared_ptr<InAppPurchaserBase> inAppPurchaser;
  std::shared_ptr<InAppPurchaseServiceBase> inAppPurchaseService;
  std::shared_ptr<InAppPurchaseSettings> settings;
  std::shared_ptr<IPassthroughDataRepository> repository;
  std::shared_ptr<IPurchaseTracker> trackService;
  std::shared_ptr<CatalogServiceBase> catalogService;

  // The given transaction factory, or a new one of the store's kind over these collaborators.
  template <typename Factory>
  std::shared_ptr<Factory> FactoryOr(std::shared_ptr<Factory> given) const {
    if (given) return given;
    return std::make_shared<Factory>(inAppPurchaser, inAppPurchaseService, trackService, settings);
  }
};

}  // namespace kavrik::payments

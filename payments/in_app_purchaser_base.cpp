/*
 * Raises the catalogue event for derived purchasers and contains whatever its listeners throw.
 */
#include "payments/in_app_purchaser_base.h"

#include <exception>

#include "core/logging/log.h"

namespace kavrik::payments {

void InAppPurchaserBase::RaiseCatalogUpdated(const CatalogEventArgs& args) {
  try {
    catalogUpdated_.Raise(*this, args);
  } catch (...) {
    // The catch-all names no exception, so current_exception must be read inside this handler.
    core::Log<InAppPurchaserBase>::Error(std::current_exception(),
                                         "Exception in catalog updated event listener.");
  }
}

}  // namespace kavrik::payments

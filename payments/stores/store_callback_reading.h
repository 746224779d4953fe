// Reading helpers the store adapters share for their plugins' answers, and the country-of-purchase
// path of the web store data that Google Play and Amazon have in common.
//
// Main thread; pure except for the log lines (on the calling store's logger) and the service call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <functional>

#include "core/json/json_value.h"
#include "core/logging/logger_base.h"
#include "core/threading/v_task_extensions.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/map_fields.h"
#include "payments/service/in_app_purchase_service_base.h"
#include "payments/stores/fetch_store_products_result.h"

namespace kavrik::payments {

// The member's text (numbers and booleans in their invariant text); none when missing or null.
Text OptionalString(const core::JsonObject& map, std::string_view key);

// A decimal text in the invariant number format (a dot as separator, whatever the device's
// culture); 0 with "Could not convert {0} to decimal" at Error when it does not parse.
double ParseInvariantDecimal(const std::string& text, core::logging::LoggerBase& log);

// Asks the payments service for the country of purchase in the currency of the purchaser's first
// item: "Catalog is empty. Unable to get currency." without an item, "Task faulted or cancelled."
// when the service task does not run to completion. An empty preferred country sends none.
platform::Task<VStoreDataResult> CountryOfPurchaseForFirstItem(
    const InAppPurchaserBase* purchaser, const std::shared_ptr<InAppPurchaseServiceBase>& service,
    const std::string& preferredCountry, core::logging::LoggerBase& log);

// A store's listing request: `parse` turns the native step's outcome into the result (errors of
// the native step are logged under "FetchProducts" on `log`); the returned task is cancelled
// when `timeout` on `dispatcher` comes first, and then `warning` is logged and `onTimeout` runs.
template <typename N, typename Parse>
platform::Task<FetchStoreProductsResult> ParseWithinTimeout(
    const platform::Task<N>& native, Parse parse, core::TimeSpan timeout,
    std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher, core::logging::LoggerBase& log,
    std::string warning, std::function<void()> onTimeout = {}) {
  using core::threading::VTaskExtensions;
  auto parsed = VTaskExtensions::CallbackOrLogErrors(native, &log, "FetchProducts", std::move(parse));
  auto timed = VTaskExtensions::Timeout(parsed, timeout, std::move(dispatcher));
  core::logging::LoggerBase* logger = &log;
  // It only warns on a time-out; the caller is given the unwrapped task below.
  (void)timed.ContinueWith([logger, warning = std::move(warning), onTimeout = std::move(onTimeout)](
                               const platform::Task<platform::Task<FetchStoreProductsResult>>& done) {
    if (!done.IsCanceled()) return;
    logger->Warn("{0}", warning);
    if (onTimeout) onTimeout();
  });
  return VTaskExtensions::SynchronousUnwrap(timed);
}

// The three-letter ISO code of a two-letter region ("DE" gives "DEU"); empty when the region is unknown.
std::string ThreeLetterRegionCode(std::string_view region);

}  // namespace kavrik::payments

/*
 * Readers that turn doubtful plugin or service answers into ordinary values: a missing member
 * becomes none, a decimal that does not parse becomes 0, an unknown region becomes an empty
 * string. The country lookup does the same for its task, so a faulted or cancelled service call
 * reaches the caller as an error result.
 */
#include "payments/stores/store_callback_reading.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cctype>

#include "core/text/convert_invariant.h"

namespace kavrik::payments {

Text OptionalString(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue* value = map.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  return core::ConvertInvariant::ToString(*value);
}

double ParseInvariantDecimal(const std::string& text, core::logging::LoggerBase& log) {
  try {
    return core::ConvertInvariant::To<double>(std::string_view(text));
  } catch (...) {
    log.Error("Could not convert {0} to decimal", text);
    return 0;
  }
}

platform::Task<VStoreDataResult> CountryOfPurchaseForFirstItem(
    const InAppPurchaserBase* purchaser, const std::shared_ptr<InAppPurchaseServiceBase>& service,
    const std::string& preferredCountry, core::logging::LoggerBase& log) {
  const auto failed = [](const char* message) {
    return VStoreDataResult(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(message)));
  };
  const auto items = purchaser ? purchaser->PurchasableItems() : InAppPurchaserBase::Items();
  if (items.empty() || !items.front()) {
    log.Error("Catalog is empty. Unable to get currency.");
    return platform::Task<VStoreDataResult>::FromResult(failed("Catalog is empty. Unable to get currency."));
  }
  // The continuation can run after this function has returned, so it keeps the logger's address;
  // the logger must outlive the service task.
  core::logging::LoggerBase* logger = &log;
  return service->GetCountryOfPurchase(items.front()->Currency.value_or(""), preferredCountry)
      .ContinueWith([logger, failed](const platform::Task<VStoreDataResult>& done) {
        if (done.IsCompletedSuccessfully()) return done.Result();
        // The exception is replaced by an error result here, so it is marked as observed before it
        // is dropped.
        if (done.IsFaulted()) done.MarkExceptionObserved();
        logger->Error("Could not get country of purchase. Task faulted or cancelled.");
        return failed("Task faulted or cancelled.");
      });
}

std::string ThreeLetterRegionCode(std::string_view region) {
  // "de" passes and is looked up as "DE"; "DEU" and "4A" give an empty string before ICU is asked.
  if (region.size() != 2 ||
      !std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); }))
    return std::string();
  std::string upper(region);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const icu::Locale locale("", upper.c_str());
  const char* code = locale.getISO3Country();
  return code ? std::string(code) : std::string();
}

}  // namespace kavrik::payments

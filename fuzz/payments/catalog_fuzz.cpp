// Fuzzes the readers of the catalogue file, the catalogue cache and the payments service's
// direct-pay answers: any text is parsed as a downloaded catalogue document (digest checked under
// a fixed key) and loaded as the cached catalogue (through in-memory preferences); when it is a
// JSON object it is also read as direct-pay purchase parameters and merged as a plugin callback's
// data. Nothing may crash, leak or throw out of a reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "fuzz/quiet_logging.h"
#include "payments/catalog_cache.h"
#include "payments/catalog_service.h"
#include "payments/service/additional_purchase_params.h"
#include "payments/stores/store_common.h"

namespace {

using namespace kavrik;

payments::CatalogService& Service() {
  static auto settings =
      std::make_shared<payments::InAppPurchaseSettings>(payments::InAppPurchaseSettings::Builder().Build());
  static payments::CatalogService service(nullptr, "https://catalog.test/GOOGLE_PLAY.json",
                                          std::chrono::seconds(1), payments::Text("fuzz-key"), settings);
  return service;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const net::WebResult web(nullptr, nullptr);
  (void)Service().ParseProducts(text, web).IsSuccessful();

  auto preferences = std::make_shared<core::InMemoryPreferences>();
  preferences->SetString("IAPCatalogCache", text);
  payments::PrefsCatalogSerializer cache(preferences, "IAPCatalogCache");
  const auto loaded = cache.Load();
  if (loaded.IsSuccessful()) (void)cache.Save(loaded.SuccessValue());

  const core::JsonValue value = core::Json::Deserialize(text);
  if (const auto* map = value.GetIf<core::JsonObject>()) {
    const payments::AdditionalPurchaseParams params(std::nullopt, *map);
    for (const auto& vendor : params.Vendors) (void)vendor.ToDictionary();
  }
  const core::PluginCallbackResult callback("1", text, text);
  (void)payments::StoreCommon::GetMergedDataErrorDictionaryAsString(&callback);
  return 0;
}

// The catalogue service: downloads the maker's signed catalogue file for this application and
// store, retrying failed requests with back-off, checks its HMAC-SHA256 digest under the client's
// shared key, and reads the valid catalogue products.
//
// The digest covers the "catalog" array written back as compact JSON (members in document order),
// not the raw document. Expected failures are FetchCatalogProductsError results; the shared key is
// never logged. Each FetchProducts makes a new RetryHelper and keeps it as the current one, so that
// a disposed web client stops the retries of the fetch in progress.
//
// Requests and retry waits run on the settings' thread dispatcher; the parse runs in the download
// task's continuation. Holds the web client and the settings shared.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "net/foundation/web_client_base.h"
#include "net/foundation/web_result.h"
#include "payments/fetch_catalog_products_result.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/retry_helper.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

class CatalogServiceBase {
 public:
  virtual ~CatalogServiceBase() = default;
  virtual platform::Task<FetchCatalogProductsResult> FetchProducts() = 0;
  virtual FetchCatalogProductsResult ParseProducts(const std::optional<std::string>& strResponse,
                                                   const net::WebResult& result) = 0;
  // Ends the download in progress at once (as failed) and makes no further request.
  virtual void Dispose() {}
};

class CatalogService : public CatalogServiceBase {
 public:
  CatalogService(std::shared_ptr<net::WebClientBase> webClient, std::string catalogUrl,
                 core::TimeSpan timeout, Text sharedKey, std::shared_ptr<InAppPurchaseSettings> settings);

  platform::Task<FetchCatalogProductsResult> FetchProducts() override;
  FetchCatalogProductsResult ParseProducts(const std::optional<std::string>& strResponse,
                                           const net::WebResult& result) override;
  void Dispose() override;

  // Success when `digest` is the HMAC-SHA256 of `data` under `key`, in either letter case.
  static core::Result<FetchCatalogProductsError> VerifyCatalog(const std::optional<std::string>& data,
                                                               const Text& digest, const Text& key);

 private:
  struct Shared;
  // The fetch's continuation works on the shared state, never on the service, so a fetch that
  // completes after the service is gone still finishes on live objects.
  static FetchCatalogProductsResult Parse(const Shared& shared, const std::optional<std::string>& strResponse,
                                          const net::WebResult& result);
  static FetchCatalogProductsResult ReadProducts(const core::JsonValue::List& catalog,
                                                 const std::string& catalogText, core::DateTime timestamp);

  std::shared_ptr<Shared> shared_;
};

}  // namespace kavrik::payments

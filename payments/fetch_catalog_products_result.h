// FetchCatalogProductsResult: the outcome of a catalogue download or look-up — the valid catalogue
// products with the time they were read, or a FetchCatalogProductsError with its message.
//
// A value; copies share the error info. Not synchronized.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "payments/catalog_product.h"

namespace kavrik::payments {

// Catalogue failures by stage. EmptyResponse covers both a body without text and a document
// without a catalog list; InvalidDigest also covers a digest or key that is not set. The numbers
// are explicit, so reordering the entries does not change them.
enum class FetchCatalogProductsError : std::int32_t {
  RequestFailed = -2100,
  EmptyResponse = -2110,
  InvalidResponse = -2120,
  InvalidDigest = -2130,
  NoProducts = -2140,
};
// Written out by hand, so a new enumerator needs a row here too.
inline constexpr auto kFetchCatalogProductsErrorNames = core::MakeEnumTable<FetchCatalogProductsError>(
    {{FetchCatalogProductsError::RequestFailed, "RequestFailed"},
     {FetchCatalogProductsError::EmptyResponse, "EmptyResponse"},
     {FetchCatalogProductsError::InvalidResponse, "InvalidResponse"},
     {FetchCatalogProductsError::InvalidDigest, "InvalidDigest"},
     {FetchCatalogProductsError::NoProducts, "NoProducts"}});
// The argument only selects this overload by its type; its value is not read.
constexpr const auto& EnumNamesOf(FetchCatalogProductsError) { return kFetchCatalogProductsErrorNames; }

class FetchCatalogProductsResult : public core::Result<FetchCatalogProductsError> {
 public:
  // Success: the base is default-constructed, which stands for no error.
  FetchCatalogProductsResult(std::vector<CatalogProduct> products, core::DateTime timestamp)
      : catalogProducts_(std::move(products)), catalogTimestamp_(timestamp) {}
  // Failure: the product list stays empty and the timestamp keeps its default, so test
  // IsSuccessful before reading either.
  FetchCatalogProductsResult(FetchCatalogProductsError error, std::optional<std::string> message,
                             std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                             std::exception_ptr exception = nullptr)
      : core::Result<FetchCatalogProductsError>(std::make_shared<core::ErrorInfo<FetchCatalogProductsError>>(
            error, std::move(message), std::move(innerError), std::move(exception))) {}

  const std::vector<CatalogProduct>& CatalogProducts() const { return catalogProducts_; }
  core::DateTime CatalogTimestamp() const { return catalogTimestamp_; }

 private:
  std::vector<CatalogProduct> catalogProducts_;
  core::DateTime catalogTimestamp_{};
};

}  // namespace kavrik::payments

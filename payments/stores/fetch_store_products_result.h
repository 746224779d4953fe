// The answer of a store asked for its listings: on success the valid listings and those that
// failed IsValid, on failure the error (and no lists). The map form keyed by product id exists for
// stores that answer so; no store of this system does.
//
// Plain values; not synchronized.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "payments/stores/store_product.h"

namespace kavrik::payments {

enum class FetchStoreProductsError : std::int32_t {
  EmptyResponse = -2210,
  InvalidResponse = -2220,
  CouldNotReachStore = -2230,
  InvalidRequest = -2240,
};
inline constexpr auto kFetchStoreProductsErrorNames = core::MakeEnumTable<FetchStoreProductsError>(
    {{FetchStoreProductsError::EmptyResponse, "EmptyResponse"},
     {FetchStoreProductsError::InvalidResponse, "InvalidResponse"},
     {FetchStoreProductsError::CouldNotReachStore, "CouldNotReachStore"},
     {FetchStoreProductsError::InvalidRequest, "InvalidRequest"}});
constexpr const auto& EnumNamesOf(FetchStoreProductsError) { return kFetchStoreProductsErrorNames; }

template <typename Listings>
class BasicFetchStoreProductsResult : public core::Result<FetchStoreProductsError> {
 public:
  BasicFetchStoreProductsResult(Listings storeProducts, Listings invalidStoreProducts)
      : storeProducts_(std::move(storeProducts)), invalidStoreProducts_(std::move(invalidStoreProducts)) {}
  BasicFetchStoreProductsResult(FetchStoreProductsError error, std::optional<std::string> message,
                                std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                                std::exception_ptr exception = nullptr)
      : core::Result<FetchStoreProductsError>(std::make_shared<core::ErrorInfo<FetchStoreProductsError>>(
            error, std::move(message), std::move(innerError), std::move(exception))) {}

  // Absent on a failure.
  const std::optional<Listings>& StoreProducts() const { return storeProducts_; }
  const std::optional<Listings>& InvalidStoreProducts() const { return invalidStoreProducts_; }

 private:
  std::optional<Listings> storeProducts_;
  std::optional<Listings> invalidStoreProducts_;
};

class FetchStoreProductsResult : public BasicFetchStoreProductsResult<std::vector<StoreProduct>> {
 public:
  using BasicFetchStoreProductsResult::BasicFetchStoreProductsResult;
  std::string ToString() const override;
};

using FetchDictionaryStoreProductsResult = BasicFetchStoreProductsResult<std::map<std::string, StoreProduct>>;

}  // namespace kavrik::payments

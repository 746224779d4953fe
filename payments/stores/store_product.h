// StoreProduct: a store's listing of one product (id, name, description, the price text as the
// store shows it, currency, price amount), and its map form under a key schema: the library's own
// schema, or another store's keys for the same six fields.
//
// A listing without a currency gets "XXX", the code for "no currency". Reading a map never
// rejects a listing; the store fetches sort listings by IsValid and log why one is invalid.
// Derived listings (a store's own kind) may replace IsValid; equality compares the six fields of
// any kind.
//
// Plain value; not synchronized.
#pragma once

#include <cstdint>
#include <string>

#include "core/json/json_value.h"
#include "core/result/error_info.h"
#include "payments/map_fields.h"

namespace kavrik::payments {

struct StoreProductKeySchema {
  StoreProductKeySchema(std::string productIdKey, std::string nameKey, std::string descriptionKey,
                        std::string displayPriceKey, std::string currencyKey, std::string priceAmountKey)
      : ProductIdKey(std::move(productIdKey)),
        NameKey(std::move(nameKey)),
        DescriptionKey(std::move(descriptionKey)),
        DisplayPriceKey(std::move(displayPriceKey)),
        CurrencyKey(std::move(currencyKey)),
        PriceAmountKey(std::move(priceAmountKey)) {}

  std::string ProductIdKey;
  std::string NameKey;
  std::string DescriptionKey;
  std::string DisplayPriceKey;
  std::string CurrencyKey;
  std::string PriceAmountKey;
};

class StoreProduct {
 public:
  static const StoreProductKeySchema DefaultKeySchema;

  StoreProduct() : StoreProduct(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0) {}
  StoreProduct(Text productId, Text name, Text description, Text displayPrice, Text currency,
               double priceAmount);
  StoreProduct(const StoreProduct&) = default;
  StoreProduct& operator=(const StoreProduct&) = default;
  virtual ~StoreProduct() = default;

  Text ProductId;
  Text Name;
  Text Description;
  Text DisplayPrice;
  Text Currency;
  double PriceAmount = 0;

  // Id, name, description and price text present (empty texts count as present).
  virtual bool IsValid() const;
  // One line per missing field, each ended by "\n"; no error value.
  virtual core::ErrorInfo<> ValidationErrorInfo() const;
  std::string GetErrorReasonString() const;

  core::JsonObject ToDictionary(const StoreProductKeySchema& schema = DefaultKeySchema) const;
  // Missing texts stay absent, a missing amount is 0, a missing currency becomes "XXX".
  static StoreProduct FromDictionary(const core::JsonObject& map,
                                     const StoreProductKeySchema& schema = DefaultKeySchema);

  friend bool operator==(const StoreProduct& a, const StoreProduct& b) {
    return a.ProductId == b.ProductId && a.Name == b.Name && a.Description == b.Description &&
           a.DisplayPrice == b.DisplayPrice && a.Currency == b.Currency && a.PriceAmount == b.PriceAmount;
  }
  // FNV-1 over the six fields' hashes.
  std::uint32_t GetHashCode() const;
  std::string ToString() const;
};

}  // namespace kavrik::payments

// A purchasable item: a catalogue entry joined with the store's listing of it, as the store
// screens show it. Its snake_case map form is what the catalogue cache and the saved purchase
// requests store; FromDictionary gives none (with a logged reason) instead of throwing, since the
// map comes from files and earlier runs.
//
// Equality compares the fields a player sees and pays for (not Description, Category or the
// source records); the hash is that of ProductId, so equal items hash alike.
//
// Plain value; not synchronized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "payments/catalog_product.h"
#include "payments/map_fields.h"
#include "payments/stores/store_product.h"

namespace kavrik::payments {

class PurchasableItem {
 public:
  PurchasableItem() = default;
  explicit PurchasableItem(Text productId);
  // Catalogue values priced in USD; a store listing, when given, replaces the names and prices.
  PurchasableItem(const CatalogProduct& catalogProduct, const std::optional<StoreProduct>& storeProduct);

  Text ProductCode;
  std::int32_t GameSkuId = 0;
  Text Name;
  Text Description;
  Text DisplayPrice;
  double PriceAmount = 0;
  Text Currency;
  Text ProductId;
  Text Type;
  std::optional<TagList> Tags;
  std::optional<core::JsonObject> Metadata;
  std::optional<AdjustmentList> Adjustments;
  bool Subscription = false;
  std::optional<payments::BillingPeriod> BillingPeriod;
  std::optional<StoreProduct> StoreInfo;
  std::optional<CatalogProduct> CatalogInfo;

  const Text& Id() const { return ProductCode; }
  const Text& Category() const { return category_; }
  std::int32_t Priority() const { return priority_; }

  bool Validate() const { return ProductCode.has_value() && ProductId.has_value(); }
  core::JsonObject ToDictionary() const;
  static std::shared_ptr<PurchasableItem> FromDictionary(const core::JsonObject* itemMap);

  bool Equals(const PurchasableItem& other) const;
  friend bool operator==(const PurchasableItem& a, const PurchasableItem& b) { return a.Equals(b); }
  std::size_t GetHashCode() const;

  // The map form as compact JSON, for log lines.
  std::string ToString() const;

  // The USD amount as the "en-US" culture writes currency: "$4.99", "-$4.99", "$1,000.00".
  static std::string FormatUsd(double amount);

 private:
  void ReadCatalogFields(const core::JsonObject& map);

  Text category_;
  std::int32_t priority_ = 0;
};

}  // namespace kavrik::payments

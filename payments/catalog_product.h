// The maker's catalogue entry of one product and its subscription period, with their snake_case
// map forms. Items the store screens show are built from these (PurchasableItem). Reading never
// throws: mistyped values fall back to their defaults, a missing or empty period map gives none.
// The introductory pricing of a period is carried by the store listing model and is not kept here.
//
// Plain values; not synchronized.
#pragma once

#include <cstdint>
#include <optional>

#include "core/json/json_value.h"
#include "core/util/enum_names.h"
#include "payments/map_fields.h"
#include "payments/stores/subscription_info.h"
#include "payments/unit_of_time.h"

namespace kavrik::payments {

struct BillingPeriod {
  UnitOfTimeTypes UnitOfTime = UnitOfTimeTypes::Day;
  std::int32_t Duration = 0;
  std::optional<IntroductoryPricing> IntroPricing;

  // The unit is read by name in any letter case, or by value; an unknown or missing unit is logged
  // as an error naming `productCode` and gives no period. So is an unreadable introductory offer,
  // which leaves the period without one.
  static std::optional<BillingPeriod> FromDictionary(const core::JsonObject* map,
                                                     std::string_view productCode = {});
  // "unit_of_time" (the unit's name), "duration", and "introductory_pricing" when there is an offer.
  core::JsonObject AsDictionary() const;
  // Equal in unit, duration and offer (both without one, or equal offers).
  friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
  // Duration plus the unit's value plus the offer's hash (0 without one).
  std::size_t GetHashCode() const;
};

struct CatalogProduct {
  Text ProductCode;
  Text Name;
  double UsdAmount = 0;
  std::int32_t GameSkuId = 0;
  Text ProductId;
  Text Type;
  Text Category;
  Text ImageUrl;
  std::int32_t Priority = 0;
  std::optional<TagList> Tags;
  std::optional<core::JsonObject> Metadata;
  std::optional<AdjustmentList> Adjustments;
  bool Subscription = false;
  std::optional<payments::BillingPeriod> BillingPeriod;

  const Text& Id() const { return ProductCode; }
  bool IsValid() const { return ProductCode.has_value() && ProductId.has_value(); }

  // Reads "product_code", or "id" when that is missing or null; kept only when it is text.
  static std::optional<CatalogProduct> FromDictionary(const core::JsonObject* map);
  // "name", "usd_amount", "game_sku_id", "product_id", "type", "category", "icon_url", "priority",
  // "product_code", "subscription", then "tags", "metadata", "adjustments" and "billing_period" when
  // present.
  core::JsonObject AsDictionary() const;
  friend bool operator==(const CatalogProduct&, const CatalogProduct&) = default;
};

}  // namespace kavrik::payments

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

namespace kavrik::payments {

enum class UnitOfTimeTypes : std::int32_t { Day = 0, Week = 1, Month = 2, Year = 3 };
inline constexpr auto kUnitOfTimeTypesNames =
    core::MakeEnumTable<UnitOfTimeTypes>({{UnitOfTimeTypes::Day, "Day"},
                                          {UnitOfTimeTypes::Week, "Week"},
                                          {UnitOfTimeTypes::Month, "Month"},
                                          {UnitOfTimeTypes::Year, "Year"}});
constexpr const auto& EnumNamesOf(UnitOfTimeTypes) { return kUnitOfTimeTypesNames; }

struct BillingPeriod {
  UnitOfTimeTypes UnitOfTime = UnitOfTimeTypes::Day;
  std::int32_t Duration = 0;

  // The unit is read by name in any letter case, or by value; an unknown or missing unit is logged
  // as an error naming `productCode` and gives no period.
  static std::optional<BillingPeriod> FromDictionary(const core::JsonObject* map,
                                                     std::string_view productCode = {});
  core::JsonObject AsDictionary() const;
  friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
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

  // Reads "product_code", or "id" when that is missing or null.
  static std::optional<CatalogProduct> FromDictionary(const core::JsonObject* map);
  core::JsonObject AsDictionary() const;
  friend bool operator==(const CatalogProduct&, const CatalogProduct&) = default;
};

}  // namespace kavrik::payments

#include "payments/catalog_product.h"

#include "core/logging/log.h"
#include "core/util/collections_util.h"
#include "core/util/enum_names.h"

namespace kavrik::payments {

using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;

std::optional<BillingPeriod> BillingPeriod::FromDictionary(const JsonObject* map,
                                                           std::string_view productCode) {
  if (map == nullptr || map->empty()) return std::nullopt;
  // The catalogue names the unit ("MONTH", "year"); the cached form holds its value.
  const Text text = ReadText(*map, "unit_of_time");
  const std::optional<UnitOfTimeTypes> unit =
      text ? core::EnumParse<UnitOfTimeTypes>(*text, true) : std::nullopt;
  if (!unit || kUnitOfTimeTypesNames.Name(*unit).empty()) {
    core::Log<CatalogProduct>::Error(
        "Unknown billing period unit {0} of product {1}; the product has no period", text.value_or("(none)"),
        productCode);
    return std::nullopt;
  }
  BillingPeriod period;
  period.UnitOfTime = *unit;
  period.Duration = CollectionsUtil::GetInt(*map, "duration", 0);
  return period;
}

JsonObject BillingPeriod::AsDictionary() const {
  return JsonObject{{"unit_of_time", static_cast<std::int32_t>(UnitOfTime)}, {"duration", Duration}};
}

std::optional<CatalogProduct> CatalogProduct::FromDictionary(const JsonObject* map) {
  if (map == nullptr) return std::nullopt;
  auto& log = core::Log<CatalogProduct>::Instance();
  CatalogProduct product;
  product.ProductCode = ReadText(*map, "product_code");
  if (!product.ProductCode) product.ProductCode = ReadText(*map, "id");
  product.Name = ReadText(*map, "name");
  product.UsdAmount = ReadDecimal(*map, "usd_amount", log);
  product.GameSkuId = CollectionsUtil::GetInt(*map, "game_sku_id", 0);
  product.ProductId = ReadText(*map, "product_id");
  product.Type = ReadText(*map, "type");
  product.Category = ReadText(*map, "category");
  product.ImageUrl = ReadText(*map, "icon_url");
  product.Priority = CollectionsUtil::GetInt(*map, "priority", 0);
  product.Tags = ReadTags(*map, "tags");
  if (const JsonObject* metadata = CollectionsUtil::GetDictionary(*map, "metadata"))
    product.Metadata = *metadata;
  product.Adjustments = ReadAdjustments(*map, "adjustments", log);
  product.Subscription = CollectionsUtil::GetBool(*map, "subscription", false);
  product.BillingPeriod = payments::BillingPeriod::FromDictionary(
      CollectionsUtil::GetDictionary(*map, "billing_period"), product.ProductCode.value_or(""));
  return product;
}

JsonObject CatalogProduct::AsDictionary() const {
  JsonObject map{{"product_code", TextValue(ProductCode)},
                 {"name", TextValue(Name)},
                 {"usd_amount", UsdAmount},
                 {"game_sku_id", GameSkuId},
                 {"product_id", TextValue(ProductId)},
                 {"type", TextValue(Type)},
                 {"category", TextValue(Category)},
                 {"icon_url", TextValue(ImageUrl)},
                 {"priority", Priority},
                 {"tags", TagsValue(Tags)},
                 {"metadata", Metadata ? JsonValue(*Metadata) : JsonValue()},
                 {"adjustments", AdjustmentsValue(Adjustments)},
                 {"subscription", Subscription}};
  if (BillingPeriod) map.Set("billing_period", BillingPeriod->AsDictionary());
  return map;
}

}  // namespace kavrik::payments

/*
 * Translates catalogue products and their billing periods between map form and structs.
 * CatalogProduct::FromDictionary reads the flat fields first and then hands the nested period map
 * to BillingPeriod::FromDictionary, along with the product code for its log lines. An unusable
 * part costs as little as possible: a bad offer leaves the period without one, and a bad period
 * leaves the product without one. The AsDictionary methods write under the keys that the readers
 * look for.
 */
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
  // An absent or empty map simply means there is no period, so nothing is logged, unlike the
  // unknown unit below.
  if (map == nullptr || map->empty()) return std::nullopt;
  // The catalogue names the unit ("MONTH", "year"); the cached form holds its value.
  const Text text = ReadText(*map, "unit_of_time");
  const std::optional<UnitOfTimeTypes> unit =
      text ? core::EnumParse<UnitOfTimeTypes>(*text, true) : std::nullopt;
  // The name lookup also rejects a parsed value that has no entry in the table. A returned period
  // therefore has one of the four listed units, and AsDictionary can always write a name for it.
  if (!unit || kUnitOfTimeTypesNames.Name(*unit).empty()) {
    core::Log<CatalogProduct>::Error(
        "Unknown billing period unit {0} of product {1}; the product has no period", text.value_or("(none)"),
        productCode);
    return std::nullopt;
  }
  BillingPeriod period;
  period.UnitOfTime = *unit;
  // A missing duration becomes 0 and does not reject the period.
  period.Duration = CollectionsUtil::GetInt(*map, "duration", 0);
  try {
    period.IntroPricing =
        IntroductoryPricing::FromDictionary(CollectionsUtil::GetDictionary(*map, "introductory_pricing"));
  } catch (const std::exception& error) {
    // One broken offer must not cost the product its period (or the catalogue its products).
    core::Log<CatalogProduct>::Error(
        "Unreadable introductory pricing of product {0}: {1}; the period has none", productCode,
        error.what());
  }
  return period;
}

JsonObject BillingPeriod::AsDictionary() const {
  // The unit is written under its table name, such as "Month", which the case-insensitive parse in
  // FromDictionary reads back.
  JsonObject map{{"unit_of_time", std::string(kUnitOfTimeTypesNames.Name(UnitOfTime))},
                 {"duration", Duration}};
  if (IntroPricing) map.Set("introductory_pricing", IntroPricing->AsDictionary());
  return map;
}

std::size_t BillingPeriod::GetHashCode() const {
  // Equal periods get equal hashes, but a plain sum lets different ones collide: 3 days gives 3 +
  // 0 and 1 month gives 1 + 2, both 3 without an offer. Equality still has to be compared after a
  // hash match.
  return static_cast<std::size_t>(Duration) + static_cast<std::size_t>(UnitOfTime) +
         (IntroPricing ? IntroPricing->GetHashCode() : 0);
}

std::optional<CatalogProduct> CatalogProduct::FromDictionary(const JsonObject* map) {
  // Null gives no product, whereas an empty map gives one with default fields, for which IsValid
  // is false.
  if (map == nullptr) return std::nullopt;
  auto& log = core::Log<CatalogProduct>::Instance();
  CatalogProduct product;
  const JsonValue* code = map->Find("product_code");
  // The fallback to "id" depends on a missing or null "product_code". One of the wrong type, say
  // the number 7, does not trigger it and leaves ProductCode unset.
  if (code == nullptr || code->IsNull()) code = map->Find("id");
  if (code != nullptr && code->GetIf<std::string>() != nullptr)
    product.ProductCode = *code->GetIf<std::string>();
  product.Name = ReadText(*map, "name");
  product.UsdAmount = ReadDecimal(*map, "usd_amount", log);
  product.GameSkuId = CollectionsUtil::GetInt(*map, "game_sku_id", 0);
  product.ProductId = ReadText(*map, "product_id");
  product.Type = ReadText(*map, "type");
  product.Category = ReadText(*map, "category");
  // The map key for ImageUrl is "icon_url", here and in AsDictionary.
  product.ImageUrl = ReadText(*map, "icon_url");
  product.Priority = CollectionsUtil::GetInt(*map, "priority", 0);
  product.Tags = ReadTags(*map, "tags");
  if (const JsonObject* metadata = CollectionsUtil::GetDictionary(*map, "metadata"))
    product.Metadata = *metadata;
  product.Adjustments = ReadAdjustments(*map, "adjustments", log);
  product.Subscription = CollectionsUtil::GetBool(*map, "subscription", false);
  // This must come after ProductCode is set, since the code is passed on for error messages. The
  // payments:: prefix is needed because the member BillingPeriod hides the type of the same name.
  product.BillingPeriod = payments::BillingPeriod::FromDictionary(
      CollectionsUtil::GetDictionary(*map, "billing_period"), product.ProductCode.value_or(""));
  return product;
}

JsonObject CatalogProduct::AsDictionary() const {
  // These ten keys are written for every product, set or not. The code goes out as "product_code"
  // even if it was read from "id".
  JsonObject map{{"name", TextValue(Name)},
                 {"usd_amount", UsdAmount},
                 {"game_sku_id", GameSkuId},
                 {"product_id", TextValue(ProductId)},
                 {"type", TextValue(Type)},
                 {"category", TextValue(Category)},
                 {"icon_url", TextValue(ImageUrl)},
                 {"priority", Priority},
                 {"product_code", TextValue(ProductCode)},
                 {"subscription", Subscription}};
  // The optional parts are left out when unset, while a tag list that is set but empty is still
  // written, so the two cases remain distinct in the map.
  if (Tags) map.Set("tags", TagsValue(Tags));
  if (Metadata) map.Set("metadata", *Metadata);
  if (Adjustments) map.Set("adjustments", AdjustmentsValue(Adjustments));
  if (BillingPeriod) {
    JsonObject period = BillingPeriod->AsDictionary();
    if (!period.empty()) map.Set("billing_period", std::move(period));
  }
  return map;
}

}  // namespace kavrik::payments

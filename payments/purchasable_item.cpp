/*
 * Builds a purchasable item either from a catalog product with an optional store product or from
 * its JSON map, and writes it back to the same keys. FromDictionary fills the plain fields first,
 * then the nested catalog, store and billing parts, and returns the item only if Validate accepts
 * it. ToDictionary also feeds ToString, so logged items show the same map.
 */
#include "payments/purchasable_item.h"

#include <cmath>
#include <functional>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/text/number_format.h"
#include "core/util/collections_util.h"

namespace kavrik::payments {

using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;

namespace {

// "product_code" wins when present and not null, even when it is not text; "id" is the older key.
Text ReadProductCode(const JsonObject& map) {
  const JsonValue* code = map.Find("product_code");
  // With {"product_code": 7, "id": "a"} the item gets no code: the number selects the first key,
  // and ReadStringOnly then refuses it. With a null product_code the result is "a".
  return code != nullptr && !code->IsNull() ? ReadStringOnly(map, "product_code") : ReadStringOnly(map, "id");
}

}  // namespace

PurchasableItem::PurchasableItem(Text productId) : ProductId(std::move(productId)) {}

// Starts from the catalog values, priced in US dollars, and lets the store product override some
// of them. Absent metadata and adjustments become empty ones here.
PurchasableItem::PurchasableItem(const CatalogProduct& catalogProduct,
                                 const std::optional<StoreProduct>& storeProduct)
    : ProductCode(catalogProduct.ProductCode),
      GameSkuId(catalogProduct.GameSkuId),
      Name(catalogProduct.Name),
      DisplayPrice(FormatUsd(catalogProduct.UsdAmount)),
      PriceAmount(catalogProduct.UsdAmount),
      Currency("USD"),
      ProductId(catalogProduct.ProductId),
      Type(catalogProduct.Type),
      Tags(catalogProduct.Tags),
      Metadata(catalogProduct.Metadata.value_or(JsonObject())),
      Adjustments(catalogProduct.Adjustments.value_or(AdjustmentList())),
      Subscription(catalogProduct.Subscription),
      BillingPeriod(catalogProduct.BillingPeriod),
      StoreInfo(storeProduct),
      CatalogInfo(catalogProduct),
      category_(catalogProduct.Category),
      priority_(catalogProduct.Priority) {
  // Without a store product the catalog's dollar price stands. With one, display price, amount and
  // currency are replaced together so that they describe the same price; code, type, tags and the
  // other fields remain the catalog's.
  if (!storeProduct) return;
  Name = storeProduct->Name;
  Description = storeProduct->Description;
  DisplayPrice = storeProduct->DisplayPrice;
  PriceAmount = storeProduct->PriceAmount;
  Currency = storeProduct->Currency;
  ProductId = storeProduct->ProductId;
}

// Puts the sign before the dollar, so -4.5 becomes "-$4.50". The number is formatted from its
// absolute value, otherwise a second minus would follow the "$".
std::string PurchasableItem::FormatUsd(double amount) {
  std::string text = amount < 0 ? "-$" : "$";
  core::NumberValue value;
  value.kind = core::NumberValue::Kind::Floating;
  value.d = std::fabs(amount);
  core::AppendNumber(text, value, "N2");
  return text;
}

// The plain fields are written even when absent, as null or an empty object. The billing period,
// catalog and store parts get a key only when they are set.
JsonObject PurchasableItem::ToDictionary() const {
  JsonObject map{{"product_code", TextValue(ProductCode)},
                 {"product_id", TextValue(ProductId)},
                 {"type", TextValue(Type)},
                 {"game_sku_id", GameSkuId},
                 {"name", TextValue(Name)},
                 {"description", TextValue(Description)},
                 {"display_price", TextValue(DisplayPrice)},
                 {"price_amount", PriceAmount},
                 {"currency", TextValue(Currency)},
                 {"category", TextValue(category_)},
                 {"priority", priority_},
                 {"subscription", Subscription},
                 {"adjustments", AdjustmentsValue(Adjustments)},
                 {"metadata", Metadata ? JsonValue(*Metadata) : JsonValue()},
                 {"tags", TagsValue(Tags)}};
  if (BillingPeriod) {
    // A period that yields no entries is left out and not written as an empty object.
    JsonObject period = BillingPeriod->AsDictionary();
    if (!period.empty()) map.Set("billing_period", std::move(period));
  }
  if (CatalogInfo) map.Set("catalog_info", CatalogInfo->AsDictionary());
  if (StoreInfo) map.Set("store_info", StoreInfo->ToDictionary());
  return map;
}

// Never rejects anything itself: missing numbers become 0, a missing flag false and missing texts
// absent. Whether the item is usable is left to Validate.
void PurchasableItem::ReadCatalogFields(const JsonObject& map) {
  auto& log = core::Log<PurchasableItem>::Instance();
  ProductCode = ReadProductCode(map);
  ProductId = ReadText(map, "product_id");
  Type = ReadText(map, "type");
  Name = ReadText(map, "name");
  Description = ReadText(map, "description");
  DisplayPrice = ReadText(map, "display_price");
  Currency = ReadText(map, "currency");
  category_ = ReadText(map, "category");
  GameSkuId = CollectionsUtil::GetInt(map, "game_sku_id", 0);
  priority_ = CollectionsUtil::GetInt(map, "priority", 0);
  Subscription = CollectionsUtil::GetBool(map, "subscription", false);
  PriceAmount = ReadDecimal(map, "price_amount", log);
  Adjustments = ReadAdjustments(map, "adjustments", log);
  // Assigned only when the map holds an object, so otherwise the member keeps the value it had.
  if (const JsonObject* metadata = CollectionsUtil::GetDictionary(map, "metadata")) Metadata = *metadata;
  Tags = ReadTags(map, "tags");
}

// Returns null both for a null map and for an item that fails validation, so callers must test the
// result.
std::shared_ptr<PurchasableItem> PurchasableItem::FromDictionary(const JsonObject* itemMap) {
  auto& log = core::Log<PurchasableItem>::Instance();
  log.Trace("Entered PurchasableItem.FromDictionary() itemMap = {0}",
            itemMap != nullptr ? core::Json::Serialize(JsonValue(*itemMap)) : std::string("null"));
  if (itemMap == nullptr) return nullptr;
  auto item = std::make_shared<PurchasableItem>();
  item->ReadCatalogFields(*itemMap);
  item->CatalogInfo =
      CatalogProduct::FromDictionary(CollectionsUtil::GetDictionary(*itemMap, "catalog_info"));
  if (const JsonObject* store = CollectionsUtil::GetDictionary(*itemMap, "store_info")) {
    item->StoreInfo = StoreProduct::FromDictionary(*store);
  }
  // Qualified with the namespace because inside the class the member BillingPeriod hides the type
  // of the same name.
  item->BillingPeriod =
      payments::BillingPeriod::FromDictionary(CollectionsUtil::GetDictionary(*itemMap, "billing_period"));
  // Comes last so that validation sees the nested parts too.
  if (item->Validate()) return item;
  log.Warn("PurchasableItem is not valid. PurchasableItem={0}", item->ToString());
  return nullptr;
}

// Description, category, CatalogInfo and StoreInfo take no part, so items differing only there are
// equal. Prices are compared exactly, and adjustments in order: the same entries in another order
// make the items unequal.
bool PurchasableItem::Equals(const PurchasableItem& other) const {
  if (!BillingPeriod && other.BillingPeriod) return false;
  return ProductCode == other.ProductCode && Name == other.Name && DisplayPrice == other.DisplayPrice &&
         Currency == other.Currency && ProductId == other.ProductId && Type == other.Type &&
         GameSkuId == other.GameSkuId && priority_ == other.priority_ && Subscription == other.Subscription &&
         PriceAmount == other.PriceAmount && Tags == other.Tags && Metadata == other.Metadata &&
         Adjustments == other.Adjustments && BillingPeriod == other.BillingPeriod;
}

// Hashing the product id alone is enough to agree with Equals, which compares it too. Items that
// share an id, or have none and hash to 0, land in the same bucket and are told apart by Equals.
std::size_t PurchasableItem::GetHashCode() const {
  return ProductId ? std::hash<std::string>()(*ProductId) : 0;
}

std::string PurchasableItem::ToString() const { return core::Json::Serialize(JsonValue(ToDictionary())); }

}  // namespace kavrik::payments

#include "payments/service/additional_purchase_params.h"

#include "core/result/preconditions.h"
#include "core/util/collections_util.h"

namespace kavrik::payments {

namespace {

using core::CollectionsUtil;

core::JsonObject MapOrEmpty(const core::JsonObject& map, std::string_view key) {
  const core::JsonObject* value = CollectionsUtil::GetDictionary(map, key);
  return value ? *value : core::JsonObject();
}

// The JSON objects of the list under `key`; other elements are skipped.
std::vector<const core::JsonObject*> ObjectsOf(const core::JsonObject& map, std::string_view key) {
  std::vector<const core::JsonObject*> objects;
  if (const auto* list = CollectionsUtil::GetList(map, key)) {
    for (const auto& element : *list) {
      if (const auto* object = element.GetIf<core::JsonObject>()) objects.push_back(object);
    }
  }
  return objects;
}

}  // namespace

const WebStoreCardInfo::WebStoreCardInfoKeySchema WebStoreCardInfo::JsKeySchema{"id", "brand", "cardNumber"};
const WebStoreCardInfo::WebStoreCardInfoKeySchema WebStoreCardInfo::ServerKeySchema{"id", "brand",
                                                                                    "card_number"};

WebStoreCardInfo WebStoreCardInfo::FromDictionary(const core::JsonObject& map,
                                                  const WebStoreCardInfoKeySchema& schema) {
  return WebStoreCardInfo(CollectionsUtil::GetString(map, schema.IdKey, ""),
                          CollectionsUtil::GetString(map, schema.BrandKey, ""),
                          CollectionsUtil::GetString(map, schema.CardNumber, ""));
}

core::JsonObject WebStoreCardInfo::ToDictionary(const WebStoreCardInfoKeySchema& schema) const {
  return core::JsonObject{{schema.IdKey, Id}, {schema.BrandKey, Brand}, {schema.CardNumber, CardNumber}};
}

StripeDisplayParameters::StripeDisplayParameters(CardList savedCards, std::string email)
    : savedCards_(std::move(savedCards)), email_(std::move(email)) {
  core::Preconditions::NotNull(savedCards_, "StripeDisplayParameters: input saved cards cannot be null");
}

std::optional<StripeDisplayParameters> StripeDisplayParameters::FromDictionary(
    const core::JsonObject* answer) {
  if (!core::Preconditions::NotNull(
          answer, "StripeDisplayParameters.FromDictionary: Input dictionary cannot be null")) {
    return std::nullopt;
  }
  const core::JsonObject playerData = MapOrEmpty(*answer, "player_data");
  auto cards = std::make_shared<std::vector<WebStoreCardInfo>>();
  for (const auto* card : ObjectsOf(playerData, "saved_cards")) {
    cards->push_back(WebStoreCardInfo::FromDictionary(*card, WebStoreCardInfo::ServerKeySchema));
  }
  return StripeDisplayParameters(std::move(cards),
                                 CollectionsUtil::GetString(playerData, "receipt_email", ""));
}

core::JsonObject Vendor::ToDictionary() const {
  return core::JsonObject{{"name", Name},
                          {"preferred", Preferred},
                          {"metadata", Metadata},
                          {"attributes", Attributes},
                          {"product_pricing", ProductPricing}};
}

AdditionalPurchaseParams::AdditionalPurchaseParams(std::optional<std::string> userHash,
                                                   const core::JsonObject& answer)
    : UserHash(std::move(userHash)), StripeDisplayParams(StripeDisplayParameters::FromDictionary(&answer)) {
  ParseVendors(answer);
}

void AdditionalPurchaseParams::ParseVendors(const core::JsonObject& answer) {
  Vendors.clear();
  for (const auto* vendor : ObjectsOf(answer, "vendors")) {
    Vendors.emplace_back(CollectionsUtil::GetString(*vendor, "name", ""),
                         CollectionsUtil::GetBool(*vendor, "preferred", false),
                         MapOrEmpty(*vendor, "metadata"), MapOrEmpty(*vendor, "attributes"),
                         MapOrEmpty(*vendor, "product_pricing"));
  }
}

}  // namespace kavrik::payments

/*
 * Reads the payments service's subscription objects and converts introductory pricing to and from
 * its map form. Most subscription values fall back to a default when they are missing or
 * unreadable, while the cancellation date and the pricing's unit and type are strict and throw.
 * Hashing uses the same fields as equality and adds their hashes, so field order does not matter.
 */
#include "payments/stores/subscription_info.h"

#include <cmath>
#include <functional>

#include "core/text/convert_invariant.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "payments/iso_date.h"

namespace kavrik::payments {
namespace {

using core::CollectionsUtil;

// The strict date read. Absent and null give the minimum date, the same as no cancellation, so an
// unreadable value throws instead of passing for a subscription that was not cancelled.
core::DateTime ReadCancelledAt(const core::JsonObject& map) {
  const core::JsonValue* value = map.Find("cancelled_at");
  if (value == nullptr || value->IsNull()) return core::kMinDateTime;
  const std::string* text = value->GetIf<std::string>();
  // Only ISO 8601 is accepted here, without ToDate's second attempt; a value of another type, such
  // as a number, gives no text and ends in the same exception.
  const std::optional<core::DateTime> parsed = text != nullptr ? ParseIso8601(*text) : std::nullopt;
  if (!parsed) throw core::FormatException("String was not recognized as a valid DateTime: cancelled_at");
  return *parsed;
}

// Absent, null, non-text and unparsable values all give the minimum date, so a caller cannot tell
// them apart.
core::DateTime LenientDate(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue* value = map.Find(key);
  const std::string* text = value != nullptr ? value->GetIf<std::string>() : nullptr;
  return text != nullptr ? SubscriptionInfo::ToDate(*text) : core::kMinDateTime;
}

// A member name in any letter case, or its number (the map form writes numbers).
template <typename E>
E ParseMember(const core::JsonObject& map, std::string_view key) {
  // A missing value and an unknown name end in the same exception, which carries the key so the
  // caller can see which entry failed.
  const Text text = ReadText(map, key);
  const std::optional<E> member = text ? core::EnumParse<E>(*text, true) : std::nullopt;
  if (!member) throw core::ArgumentException("Requested value was not found.", std::string(key));
  return *member;
}

}  // namespace

// ISO 8601 is tried first; the invariant forms only get texts that it refused.
core::DateTime SubscriptionInfo::ToDate(std::string_view text) {
  if (const auto iso = ParseIso8601(text)) return *iso;
  return core::ConvertInvariant::TryParseDateTime(text).value_or(core::kMinDateTime);
}

// The keys mix camel case and underscores and have to match the service's object exactly. A throw
// from the cancellation date abandons the whole record, so no half-filled one is returned.
SubscriptionInfo SubscriptionInfo::FromDictionary(const core::JsonObject& map) {
  SubscriptionInfo info;
  info.GameSkuId = CollectionsUtil::GetLong(map, "appId", -1);
  info.CancelledAt = ReadCancelledAt(map);
  info.CreatedAt = LenientDate(map, "created_at");
  info.ExpiresAt = LenientDate(map, "expires_at");
  info.RenewedAt = LenientDate(map, "renewed_at");
  info.StartedAt = LenientDate(map, "started_at");
  info.UpdatedAt = LenientDate(map, "updatedAt");
  info.OriginalTransactionIdentifier = CollectionsUtil::GetString(map, "original_transaction_id", "");
  info.PlayerId = CollectionsUtil::GetString(map, "playerId", "");
  info.Vid = CollectionsUtil::GetString(map, "vid", "");
  info.ProductId = CollectionsUtil::GetString(map, "product_id", "");
  info.VendorId = CollectionsUtil::GetString(map, "vendor_id", "");
  return info;
}

// Leaves out the dates as equality does, so a renewed or cancelled state of the same subscription
// keeps its hash. The sum may wrap, which is harmless for unsigned values.
std::size_t SubscriptionInfo::GetHashCode() const {
  const std::hash<std::string> hash;
  return hash(ProductId) + hash(OriginalTransactionIdentifier) + hash(VendorId) + hash(PlayerId);
}

// Unit and type are written as their numbers, not their names, so renumbering either enum changes
// the meaning of maps already stored.
core::JsonObject IntroductoryPricing::AsDictionary() const {
  return core::JsonObject{{"unit_of_time", static_cast<std::int32_t>(UnitOfTime)},
                          {"duration", Duration},
                          {"type", static_cast<std::int32_t>(IntroductoryType)},
                          {"price", Price}};
}

// Once the map has any entry, unit and type are required, while duration and price fall back to 0.
// A map with only a valid unit therefore throws, naming "type"; with both missing, the exception
// names "unit_of_time", which is read first.
std::optional<IntroductoryPricing> IntroductoryPricing::FromDictionary(const core::JsonObject* map) {
  if (map == nullptr || map->empty()) return std::nullopt;
  const auto unit = ParseMember<UnitOfTimeTypes>(*map, "unit_of_time");
  const auto type = ParseMember<IntroductoryTypes>(*map, "type");
  return IntroductoryPricing(type, unit, CollectionsUtil::GetInt(*map, "duration", 0),
                             CollectionsUtil::GetDouble(*map, "price", 0));
}

bool operator==(const IntroductoryPricing& a, const IntroductoryPricing& b) {
  // NaN is unequal even to itself under ==, so without the second test a record with a NaN price
  // would not equal its own copy.
  const bool samePrice = a.Price == b.Price || (std::isnan(a.Price) && std::isnan(b.Price));
  return a.UnitOfTime == b.UnitOfTime && a.Duration == b.Duration && samePrice &&
         a.IntroductoryType == b.IntroductoryType;
}

// Since the parts are added, duration 1 with unit number 2 hashes like duration 2 with unit number
// 1; equality still tells them apart.
std::size_t IntroductoryPricing::GetHashCode() const {
  return std::hash<std::int32_t>()(Duration) +
         std::hash<std::int32_t>()(static_cast<std::int32_t>(UnitOfTime)) + std::hash<double>()(Price) +
         std::hash<std::int32_t>()(static_cast<std::int32_t>(IntroductoryType));
}

}  // namespace kavrik::payments

/*
 * Converts the record of a pending purchase to and from JSON, and gives its age, hash and text
 * form. Writing and reading take their key names from a schema, and a record must be read with the
 * schema it was written with. While reading, a missing required value throws internally and leaves
 * as an error result, whereas a bad start time or an absent item is tolerated. Both constructors
 * replace absent metadata with an empty map, on which the writer relies when it dereferences the
 * pointer unchecked.
 */
#include "payments/service/passthrough_data.h"

#include <chrono>
#include <functional>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/util/collections_util.h"
#include "core/util/time_util.h"
#include "payments/iso_date.h"

namespace kavrik::payments {
namespace {

using core::CollectionsUtil;

// Cuts the library hash to 32 bits, with 0 for an empty text. std::hash is only guaranteed to be
// stable within one run, so the number must not be stored.
std::int32_t TextHash(const std::string& text) {
  return text.empty() ? 0 : static_cast<std::int32_t>(std::hash<std::string>()(text));
}

}  // namespace

// These names are in documents already saved. Renaming any of the first four would make old
// records fail to load; renaming the last would lose their items.
const PassthroughDataKeySchema PassthroughData::DefaultKeySchema{"request_id", "product_id", "start_time",
                                                                 "metadata", "item"};

PassthroughData::PassthroughData() : Metadata(std::make_shared<const core::JsonObject>()) {}

PassthroughData::PassthroughData(std::string purchaseRequestId, std::string productId,
                                 core::DateTime startTime, ReadOnlyMap metadata,
                                 std::shared_ptr<const payments::PurchasableItem> purchasableItem)
    : PurchaseRequestId(std::move(purchaseRequestId)),
      ProductId(std::move(productId)),
      StartTime(startTime),
      Metadata(metadata ? std::move(metadata) : std::make_shared<const core::JsonObject>()),
      PurchasableItem(std::move(purchasableItem)) {
  // Tests the member because the parameter has been moved from by now. Records read by
  // FromJsonDict pass through here too, so a stored record without an item is reported as well.
  core::Preconditions::NotNull(
      PurchasableItem, "PurchasableItem is null when constructing PassthroughData. ProductId={0}", ProductId);
}

PurchaseRequestInfo PassthroughData::ToPurchaseRequestInfo() const {
  return payments::PurchaseRequestInfo(PurchaseRequestId, Metadata, PurchasableItem);
}

// Negative when StartTime lies ahead of the clock, for example after the device clock was set
// back. The 32-bit count spans about 24.8 days either way.
std::int32_t PassthroughData::MillsecondsSinceStartTime() const {
  const auto elapsed = core::TimeUtil::CurrentDateTime() - StartTime;
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

core::Result<PassthroughData, std::exception_ptr> PassthroughData::FromJsonDict(
    const core::JsonObject& map, const PassthroughDataKeySchema* schema) {
  const PassthroughDataKeySchema& keys = schema != nullptr ? *schema : DefaultKeySchema;
  try {
    // Request id, product id, start time and metadata must be present: the OrThrow look-ups jump
    // to the handler below, which turns the exception into the error result.
    std::string requestId = CollectionsUtil::GetStringOrThrow(map, keys.PurchaseRequestIdKey);
    std::string productId = CollectionsUtil::GetStringOrThrow(map, keys.ProductIdKey);
    const core::DateTime startTime =
        ParseStartTime(CollectionsUtil::GetStringOrThrow(map, keys.StartTimeKey));
    auto metadata = std::make_shared<const core::JsonObject>(
        CollectionsUtil::GetDictionaryOrThrow(map, keys.MetadataKey));
    // A missing item reads as an empty dictionary, from which no item is built, so the record
    // still loads.
    const core::JsonObject item = CollectionsUtil::GetDictionaryOrDefault(map, keys.PurchasableItemKey);
    return PassthroughData(std::move(requestId), std::move(productId), startTime, std::move(metadata),
                           PurchasableItem::FromDictionary(&item));
  } catch (...) {
    // The message carries the whole source map, and the repository logs that message for a record
    // it drops.
    return core::Result<PassthroughData, std::exception_ptr>::Error(
        std::current_exception(),
        core::Format("PassthroughData JSON parsing. Unable to create an object from json. json={0}",
                     core::Json::Serialize(core::JsonValue(map))),
        nullptr, std::current_exception());
  }
}

core::DateTime PassthroughData::ParseStartTime(const std::string& startTime) {
  auto& log = core::Log<PassthroughData>::Instance();
  log.Trace("Entered PassthroughData.ParseStartTime() startTimeStr = {0}", startTime);
  if (const std::optional<core::DateTime> parsed = ParseRoundTrip(startTime)) return *parsed;
  log.Warn("Cannot parse date for PassthroughData. StartTime={0}, code=purchase_requests_load_failed",
           startTime);
  // Keeps the record usable at the price of its age, which then counts from this load. The next
  // save writes the substitute time in readable form.
  return core::TimeUtil::CurrentDateTime();
}

core::JsonObject PassthroughData::ToJsonDictionary(const PassthroughDataKeySchema* schema) const {
  const PassthroughDataKeySchema& keys = schema != nullptr ? *schema : DefaultKeySchema;
  // FormatRoundTrip writes what ParseRoundTrip reads. A null item is written as {} and comes back
  // as none.
  return core::JsonObject{
      {keys.PurchaseRequestIdKey, PurchaseRequestId},
      {keys.ProductIdKey, ProductId},
      {keys.StartTimeKey, FormatRoundTrip(StartTime)},
      {keys.MetadataKey, *Metadata},
      {keys.PurchasableItemKey, PurchasableItem ? PurchasableItem->ToDictionary() : core::JsonObject()}};
}

// Uses the two fields that operator== compares, so equal records hash alike. The multiplication is
// unsigned because it may overflow, which is undefined for signed numbers. Text hashes of 2 and 3
// give 2 * 397 = 794, and 794 ^ 3 = 793.
std::int32_t PassthroughData::GetHashCode() const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TextHash(PurchaseRequestId)) * 397u) ^
         TextHash(ProductId);
}

std::string PassthroughData::ToString() const {
  return core::Format(
      "PurchaseRequestId: {0}, ProductId: {1}, StartTime: {2}, Metadata: {3}, PurchasableItem: {4}",
      PurchaseRequestId, ProductId, FormatRoundTrip(StartTime), MapText(Metadata.get()),
      ItemText(PurchasableItem));
}

}  // namespace kavrik::payments

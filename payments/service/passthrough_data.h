// PassthroughData: a saved pending purchase request — what the library keeps of the game's
// request while the store and the payments service finish the purchase, so that a transaction the
// store reports later, even after a restart, carries its request id, metadata and item.
//
// Its JSON form is read back by FromJsonDict, which gives an error result (never throws) for a
// map that lacks a required value; an unreadable start time becomes the current time, an
// incomplete item becomes none. Records are equal by request id and product id.
//
// Plain value; not synchronized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <exception>
#include "core/json/json_value.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "payments/purchase_request.h"

namespace kavrik::payments {

struct PassthroughDataKeySchema {
  std::string PurchaseRequestIdKey;
  std::string ProductIdKey;
  std::string StartTimeKey;
  std::string MetadataKey;
  std::string PurchasableItemKey;
};

class PassthroughData {
 public:
  static constexpr const char* ISO8601_DATE_FORMAT = "o";
  static const PassthroughDataKeySchema DefaultKeySchema;

  PassthroughData();
  // An absent item is reported through the precondition check; the record is still built.
  PassthroughData(std::string purchaseRequestId, std::string productId, core::DateTime startTime,
                  ReadOnlyMap metadata, std::shared_ptr<const payments::PurchasableItem> purchasableItem);

  std::string PurchaseRequestId;
  std::string ProductId;
  core::DateTime StartTime;
  ReadOnlyMap Metadata;  // never null
  std::shared_ptr<const payments::PurchasableItem> PurchasableItem;

  payments::PurchaseRequestInfo ToPurchaseRequestInfo() const;
  // Milliseconds from StartTime to now (UTC), truncated toward zero.
  std::int32_t MillsecondsSinceStartTime() const;

  // A null schema means DefaultKeySchema.
  static core::Result<PassthroughData, std::exception_ptr> FromJsonDict(
      const core::JsonObject& map, const PassthroughDataKeySchema* schema);
  // The "o" form, a text without zone read as UTC; anything else logs and gives the current time.
  static core::DateTime ParseStartTime(const std::string& startTime);
  core::JsonObject ToJsonDictionary(const PassthroughDataKeySchema* schema) const;

  friend bool operator==(const PassthroughData& a, const PassthroughData& b) {
    return a.PurchaseRequestId == b.PurchaseRequestId && a.ProductId == b.ProductId;
  }
  std::int32_t GetHashCode() const;
  std::string ToString() const;
};

}  // namespace kavrik::payments

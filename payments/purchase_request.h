// One purchase the game asks for (PurchaseRequest), and what a purchase event tells about the
// request behind it (PurchaseRequestInfo).
//
// A request gets a random version-4 GUID as its id and the current UTC time (TimeUtil's clock) as
// its start; it is processing until a store transaction id is attached and expires more than
// 30 days after its start. Its metadata is a read-only view shared with the caller's map, never
// copied, and never absent. Requests are equal by RequestId.
//
// Plain values; created and read on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "payments/map_fields.h"
#include "payments/purchasable_item.h"

namespace kavrik::payments {

using ReadOnlyMap = std::shared_ptr<const core::JsonObject>;

class PurchaseRequest {
 public:
  static constexpr int REQUEST_EXPIRATION_IN_DAYS = 30;

  explicit PurchaseRequest(Text productId, ReadOnlyMap metadata = nullptr);
  explicit PurchaseRequest(std::shared_ptr<const payments::PurchasableItem> item,
                           ReadOnlyMap metadata = nullptr);

  core::TimeSpan Expires() const { return expires_; }
  const std::string& RequestId() const { return requestId_; }
  const Text& TransactionId() const { return transactionId_; }
  void SetTransactionId(Text transactionId) { transactionId_ = std::move(transactionId); }
  const std::shared_ptr<const payments::PurchasableItem>& PurchasableItem() const { return item_; }
  // The purchaser fills in the catalogue item of a request made by product id alone.
  void SetPurchasableItem(std::shared_ptr<const payments::PurchasableItem> item) { item_ = std::move(item); }
  const Text& ProductId() const { return productId_; }
  const Text& ProductUrl() const { return productUrl_; }
  void SetProductUrl(Text url) { productUrl_ = std::move(url); }
  const Text& MicrosoftCollectionsToken() const { return microsoftCollectionsToken_; }
  void SetMicrosoftCollectionsToken(Text token) { microsoftCollectionsToken_ = std::move(token); }
  const core::JsonObject& ReadOnlyMetadata() const { return *metadata_; }
  const ReadOnlyMap& ReadOnlyMetadataPtr() const { return metadata_; }
  core::DateTime StartTime() const { return startTime_; }

  bool IsProcessing() const { return !transactionId_.has_value(); }
  bool HasExpired() const;

  friend bool operator==(const PurchaseRequest& a, const PurchaseRequest& b) {
    return a.requestId_ == b.requestId_;
  }
  std::size_t GetHashCode() const;
  std::string ToString() const;

 private:
  core::TimeSpan expires_ = std::chrono::days(REQUEST_EXPIRATION_IN_DAYS);
  std::string requestId_;
  Text transactionId_;
  std::shared_ptr<const payments::PurchasableItem> item_;
  Text productId_;
  Text productUrl_;
  Text microsoftCollectionsToken_;
  ReadOnlyMap metadata_;
  core::DateTime startTime_;
};

class PurchaseRequestInfo {
 public:
  PurchaseRequestInfo() = default;
  // An absent item is reported through the precondition check and kept as absent.
  PurchaseRequestInfo(std::string requestId, ReadOnlyMap metadata,
                      std::shared_ptr<const payments::PurchasableItem> item);

  const std::string& RequestId() const { return requestId_; }
  const ReadOnlyMap& Metadata() const { return metadata_; }
  const std::shared_ptr<const payments::PurchasableItem>& PurchasableItem() const { return item_; }

  std::string ToString() const;

 private:
  std::string requestId_;
  ReadOnlyMap metadata_;
  std::shared_ptr<const payments::PurchasableItem> item_;
};

// Log text of an optional item or map: "null" when absent.
std::string ItemText(const std::shared_ptr<const PurchasableItem>& item);
std::string MapText(const core::JsonObject* map);

}  // namespace kavrik::payments

#include "payments/purchase_request.h"

#include <functional>
#include <utility>

#include "core/device/device_info_engine_common.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/util/collections_util.h"
#include "core/util/time_util.h"

namespace kavrik::payments {

std::string ItemText(const std::shared_ptr<const PurchasableItem>& item) {
  return item ? item->ToString() : std::string("null");
}

std::string MapText(const core::JsonObject* map) {
  return map ? core::CollectionsUtil::GetContentsAsString(*map) : std::string("null");
}

PurchaseRequest::PurchaseRequest(Text productId, ReadOnlyMap metadata)
    : requestId_(core::DeviceInfoEngineCommon::NewGuid()),
      productId_(std::move(productId)),
      metadata_(metadata ? std::move(metadata) : std::make_shared<const core::JsonObject>()),
      startTime_(core::TimeUtil::CurrentDateTime()) {}

PurchaseRequest::PurchaseRequest(std::shared_ptr<const payments::PurchasableItem> item, ReadOnlyMap metadata)
    : PurchaseRequest(item ? item->ProductId : Text(), std::move(metadata)) {
  item_ = std::move(item);
}

bool PurchaseRequest::HasExpired() const { return core::TimeUtil::CurrentDateTime() - startTime_ > expires_; }

std::size_t PurchaseRequest::GetHashCode() const { return std::hash<std::string>()(requestId_); }

std::string PurchaseRequest::ToString() const {
  std::string expires;
  core::AppendTimeSpan(expires, expires_);
  return core::Format(
      "[RequestId={0}, PurchasableItem={1}, ProductId={2}, StartTime={3}, Metadata={4}, "
      "Expires={5}, ProductUrl={6}]",
      requestId_, ItemText(item_), productId_, core::FormatDateTime(startTime_, "o").value_or(""),
      MapText(metadata_.get()), expires, productUrl_);
}

PurchaseRequestInfo::PurchaseRequestInfo(std::string requestId, ReadOnlyMap metadata,
                                         std::shared_ptr<const payments::PurchasableItem> item)
    : requestId_(std::move(requestId)), metadata_(std::move(metadata)), item_(std::move(item)) {
  core::Preconditions::NotNull(
      item_, "PurchasableItem is null when constructing PurchaseRequestInfo. RequestId={0}", requestId_);
}

std::string PurchaseRequestInfo::ToString() const {
  return core::Format("RequestId: {0}, Metadata: {1}, PurchasableItem: {2}", requestId_,
                      MapText(metadata_.get()), ItemText(item_));
}

}  // namespace kavrik::payments

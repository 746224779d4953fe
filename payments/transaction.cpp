/*
 * Answers questions about one store transaction from two sources fixed at construction: the
 * record, whose purchase and failed parts may be absent, and the optional saved request data. Each
 * accessor tests for its part before reading it, so a caller can ask anything in any state. The
 * shortened product id is worked out on the first request and kept; the other answers are built
 * anew on each call.
 */
#include "payments/transaction.h"

#include <functional>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/text/utf16.h"
#include "payments/purchase_request.h"

namespace kavrik::payments {
namespace {

// Counted in UTF-16 units, not in the bytes that std::string::size() reports.
constexpr std::size_t kSanitizedProductIdMaxUnits = 45;

// Two failure kinds fold into RiskScreenFailed, so the original kind can only be read from the
// record. A kind not listed here gives no value, which means Error() can be empty even when the
// record has a failed part.
std::optional<TransactionError> ErrorOf(TransactionData::FailedData::ErrorType type) {
  using E = TransactionData::FailedData::ErrorType;
  switch (type) {
    case E::NotInitialized: return TransactionError::NotInitialized;
    case E::RiskScreenFailed:
    case E::PrePurchaseAuthFailed: return TransactionError::RiskScreenFailed;
    case E::PurchaseAlreadyInProgress: return TransactionError::PurchaseAlreadyInProgress;
    case E::ReceiptValidationError: return TransactionError::ReceiptValidationError;
    case E::PurchaseError: return TransactionError::PurchaseError;
    case E::FinishRetryExceeded: return TransactionError::FinishRetryExceeded;
    default: return std::nullopt;
  }
}

}  // namespace

Transaction::Transaction(TransactionData data, std::optional<PassthroughData> passthoughData)
    : data_(std::move(data)), passthoughData_(std::move(passthoughData)) {}

std::string Transaction::RequestId() const {
  return passthoughData_ ? passthoughData_->PurchaseRequestId : std::string();
}

std::shared_ptr<const PurchasableItem> Transaction::PurchasableItem() const {
  return passthoughData_ ? passthoughData_->PurchasableItem : nullptr;
}

const std::string& Transaction::SanitizedProductId() const {
  // The cache needs no reset because the record never changes after construction. The dereference
  // below is valid since an id is passed in, and only a missing id yields no value.
  if (!sanitizedProductId_) sanitizedProductId_ = GetSanitizedProductId(data_.ProductId());
  return *sanitizedProductId_;
}

std::string Transaction::TransactionId() const {
  return data_.Purchase() ? data_.Purchase()->TransactionId : "";
}
std::string Transaction::ReceiptData() const { return data_.Purchase() ? data_.Purchase()->ReceiptData : ""; }
std::string Transaction::Date() const { return data_.Purchase() ? data_.Purchase()->Date : ""; }

core::JsonObject Transaction::Metadata() const {
  // Both the saved request and its metadata may be absent; either case gives an empty object.
  return passthoughData_ && passthoughData_->Metadata ? *passthoughData_->Metadata : core::JsonObject();
}

std::optional<TransactionError> Transaction::Error() const {
  return data_.Failed() ? ErrorOf(data_.Failed()->Error) : std::nullopt;
}

std::string Transaction::ErrorMessage() const { return data_.Failed() ? data_.Failed()->ErrorMessage : ""; }

std::optional<std::string> Transaction::GetSanitizedProductId(const std::optional<std::string>& productId) {
  if (!productId) return std::nullopt;
  // The parts are views into productId, so they hold only while the caller's argument lives; the
  // text is copied into reversed before returning.
  std::vector<std::string_view> parts;
  std::string_view rest = *productId;
  for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    parts.push_back(rest.substr(0, dot));
    rest.remove_prefix(dot + 1);
  }
  // The text after the last dot, or the whole id when it has no dot. Thus "com.acme.coins" gives
  // com, acme, coins and comes out as "coins.acme.com"; an empty id stays empty.
  parts.push_back(rest);
  std::string reversed;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (part != parts.rbegin()) reversed += '.';
    reversed += *part;
  }
  // Cutting after the reversal keeps the most specific part and drops the leading parts of a long
  // id first.
  return std::string(core::Utf16Cut(reversed, kSanitizedProductIdMaxUnits));
}

void Transaction::SetPurchaseRequest(const PurchaseRequest& request) {
  auto& log = core::Log<Transaction>::Instance();
  log.Trace("Entered Transaction.SetPurchaseRequest() request = {0}", request.ToString());
  log.Warn("Transaction is no longer Mutable. SetPurchaseRequest is now Obsolete.");
}

std::size_t Transaction::GetHashCode() const {
  const std::string id = TransactionId();
  // Hashes the same id that operator== compares, so equal transactions hash alike; those without
  // an id are all equal and share 0.
  return id.empty() ? 0 : std::hash<std::string>()(id);
}

std::string Transaction::ToString() const {
  return core::Format("[RequestId={0}, PurchasableItem={1}, ProductId={2}, TransactionId={3}, State={4}]",
                      RequestId(), ItemText(PurchasableItem()), ProductId(), TransactionId(), State());
}

}  // namespace kavrik::payments

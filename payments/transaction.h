// Transaction: the read-only public view of one store transaction, built from its record and the
// saved request data when there is any. Store adapters may derive their own kinds. Texts of a
// missing purchase part, failed part or saved request read as the empty text; the error is
// derived from the failed part by value. Transactions are equal by TransactionId.
//
// Not synchronized; created and read on the main thread. RetryCount is the only mutable value
// (besides the lazily computed sanitized product id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "core/util/enum_names.h"
#include "payments/purchasable_item.h"
#include "payments/service/passthrough_data.h"
#include "payments/stores/transaction_data.h"

namespace kavrik::payments {

class PurchaseRequest;

enum class TransactionError : std::int32_t {
  NotInitialized = -1000,
  RiskScreenFailed = -3000,
  PurchaseAlreadyInProgress = -3100,
  ReceiptValidationError = -4000,
  PurchaseError = -5000,
  FinishRetryExceeded = -6000,
};
inline constexpr auto kTransactionErrorNames = core::MakeEnumTable<TransactionError>(
    {{TransactionError::NotInitialized, "NotInitialized"},
     {TransactionError::RiskScreenFailed, "RiskScreenFailed"},
     {TransactionError::PurchaseAlreadyInProgress, "PurchaseAlreadyInProgress"},
     {TransactionError::ReceiptValidationError, "ReceiptValidationError"},
     {TransactionError::PurchaseError, "PurchaseError"},
     {TransactionError::FinishRetryExceeded, "FinishRetryExceeded"}});
constexpr const auto& EnumNamesOf(TransactionError) { return kTransactionErrorNames; }

class Transaction {
 public:
  using TransactionState = payments::TransactionState;
  using TransactionError = payments::TransactionError;

  Transaction(TransactionData data, std::optional<PassthroughData> passthoughData);
  virtual ~Transaction() = default;

  const TransactionData& Data() const { return data_; }
  const std::optional<PassthroughData>& PassthoughData() const { return passthoughData_; }
  std::int32_t RetryCount() const { return retryCount_; }
  void SetRetryCount(std::int32_t count) { retryCount_ = count; }

  std::string RequestId() const;
  std::shared_ptr<const payments::PurchasableItem> PurchasableItem() const;
  const std::string& ProductId() const { return data_.ProductId(); }
  const std::string& SanitizedProductId() const;
  std::string TransactionId() const;
  std::string ReceiptData() const;
  std::string Date() const;
  payments::TransactionState State() const { return data_.State(); }
  core::JsonObject Metadata() const;
  std::optional<payments::TransactionError> Error() const;
  std::string ErrorMessage() const;
  std::string RecoveryMessage() const { return std::string(); }

  // The id's dot-separated parts in reverse order, cut to 45 UTF-16 units; none for none.
  static std::optional<std::string> GetSanitizedProductId(const std::optional<std::string>& productId);
  // Kept for old callers: a transaction no longer takes a request; this only warns.
  void SetPurchaseRequest(const PurchaseRequest& request);

  friend bool operator==(const Transaction& a, const Transaction& b) {
    return a.TransactionId() == b.TransactionId();
  }
  std::size_t GetHashCode() const;
  std::string ToString() const;

 private:
  TransactionData data_;
  std::optional<PassthroughData> passthoughData_;
  mutable std::optional<std::string> sanitizedProductId_;
  std::int32_t retryCount_ = 0;
};

}  // namespace kavrik::payments

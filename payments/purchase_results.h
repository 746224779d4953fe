// Results and small records of the purchaser's asynchronous operations: the products fetch, the
// transaction history and its request, and the diagnostic snapshot.
//
// Plain values; not synchronized.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "core/text/date_time.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_enums.h"

namespace kavrik::payments {

class FetchProductsResult : public core::Result<FetchProductsError> {
 public:
  using Items = std::vector<std::shared_ptr<const PurchasableItem>>;

  // A success; absent invalid ids read as an empty list.
  FetchProductsResult(Items purchasableItems, std::optional<std::vector<std::string>> invalidProductIds,
                      PurchasableItemsStatus status);
  // A failure; the items, ids and status stay unset.
  FetchProductsResult(FetchProductsError error, std::optional<std::string> message,
                      std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                      std::exception_ptr exception = nullptr);

  const Items& PurchasableItems() const { return items_; }
  const std::vector<std::string>& InvalidProductIds() const { return invalidProductIds_; }
  PurchasableItemsStatus Status() const { return status_; }

 private:
  Items items_;
  std::vector<std::string> invalidProductIds_;
  PurchasableItemsStatus status_ = PurchasableItemsStatus::CatalogAndStoreProductsNotFetched;
};

struct TransactionHistory {
  Text TransactionId;
  Text ProductId;
  Text os;
  core::LocalDateTime TransactionDateTimeOffset;

  // The clock time at the offset, without the offset.
  core::DateTime TransactionDate() const {
    return TransactionDateTimeOffset.instant + TransactionDateTimeOffset.offset;
  }
};

class FetchTransactionHistoryResult : public core::Result<> {
 public:
  explicit FetchTransactionHistoryResult(std::vector<TransactionHistory> history)
      : history_(std::move(history)) {}
  explicit FetchTransactionHistoryResult(std::shared_ptr<core::ErrorInfo<>> errorInfo)
      : core::Result<>(std::move(errorInfo)) {}

  const std::vector<TransactionHistory>& TransactionsHistory() const { return history_; }

 private:
  std::vector<TransactionHistory> history_;
};

struct TransactionHistoryRequest {
  std::int32_t Page = 1;
  std::int32_t PerPage = 100;
  std::string ToString() const;
};

struct DiagnosticInfo {
  std::string ActiveStoreName;
  bool IsActiveStoreMobile = false;
  bool IsStoreInitialized = false;
  std::int32_t PendingSave = 0;
  std::int32_t PendingComplete = 0;
  friend bool operator==(const DiagnosticInfo&, const DiagnosticInfo&) = default;
  std::string ToString() const;
};

}  // namespace kavrik::payments

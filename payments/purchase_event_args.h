// The arguments of the purchaser's events: one purchase's outcome (failed, cancelled, warning,
// completed, pending, pending approval), a restore, a transaction and a catalogue change. Each
// purchase kind has a one-line text form for log lines; a failed purchase's error uses the same
// numbers as the failed part of a transaction record, so it converts by value.
//
// Plain values; created and raised on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/option.h"
#include "core/util/enum_names.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_enums.h"
#include "payments/purchase_error_type.h"
#include "payments/purchase_request.h"
#include "payments/transaction.h"

namespace kavrik::payments {

// The common base of every event's arguments.
class EventArgs {
 public:
  virtual ~EventArgs() = default;
};

class PurchaseEventArgs : public EventArgs {
 public:
  const Text& ProductId() const { return productId_; }
  const core::Option<payments::PurchaseRequestInfo>& PurchaseRequestInfo() const { return info_; }
  virtual std::string ToString() const;

 protected:
  PurchaseEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info)
      : productId_(std::move(productId)), info_(std::move(info)) {}

 private:
  Text productId_;
  core::Option<payments::PurchaseRequestInfo> info_;
};

class PurchaseFailedEventArgs : public PurchaseEventArgs {
 public:
  using ErrorType = PurchaseFailedErrorType;

  PurchaseFailedEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info, ErrorType error,
                          std::string errorMessage)
      : PurchaseEventArgs(std::move(productId), std::move(info)),
        error_(error),
        errorMessage_(std::move(errorMessage)) {}

  ErrorType Error() const { return error_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  std::string ToString() const override;

 private:
  ErrorType error_;
  std::string errorMessage_;
};

class PurchaseCanceledEventArgs : public PurchaseEventArgs {
 public:
  PurchaseCanceledEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info)
      : PurchaseEventArgs(std::move(productId), std::move(info)) {}
};

class PurchaseWarningEventArgs : public PurchaseEventArgs {
 public:
  PurchaseWarningEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info)
      : PurchaseEventArgs(std::move(productId), std::move(info)) {}
};

struct GooglePlayData {
  std::string Signature;
  std::string ToString() const;
};

class PurchaseCompleteEventArgs : public PurchaseEventArgs {
 public:
  // An absent or empty signature leaves GooglePlay empty.
  PurchaseCompleteEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info,
                            std::string transactionId, std::string receiptData, std::string date,
                            const Text& signature);

  const std::string& TransactionId() const { return transactionId_; }
  const std::string& ReceiptData() const { return receiptData_; }
  const std::string& Date() const { return date_; }
  const core::Option<GooglePlayData>& GooglePlay() const { return googlePlay_; }
  std::string ToString() const override;

 private:
  std::string transactionId_;
  std::string receiptData_;
  std::string date_;
  core::Option<GooglePlayData> googlePlay_;
};

class PurchasePendingEventArgs : public PurchaseCompleteEventArgs {
 public:
  PurchasePendingEventArgs(Text productId, core::Option<payments::PurchaseRequestInfo> info,
                           std::string transactionId, std::string receiptData, std::string date,
                           const Text& signature, bool willComplete)
      : PurchaseCompleteEventArgs(std::move(productId), std::move(info), std::move(transactionId),
                                  std::move(receiptData), std::move(date), signature),
        willComplete_(willComplete) {}

  bool WillComplete() const { return willComplete_; }

 private:
  bool willComplete_;
};

class PurchasePendingApprovalEventArgs : public PurchaseCompleteEventArgs {
 public:
  using PurchaseCompleteEventArgs::PurchaseCompleteEventArgs;
};

struct PurchaseRestored {
  Text ProductId;
  Text Type;
  Text TransactionId;
  friend bool operator==(const PurchaseRestored&, const PurchaseRestored&) = default;
};

class PurchaseRestoredEventArgs : public EventArgs {
 public:
  PurchaseRestoredEventArgs(bool restored, std::vector<PurchaseRestored> restoredProductIds)
      : restored_(restored), restoredProductIds_(std::move(restoredProductIds)) {}

  bool Restored() const { return restored_; }
  const std::vector<PurchaseRestored>& RestoredProductIds() const { return restoredProductIds_; }

 private:
  bool restored_;
  std::vector<PurchaseRestored> restoredProductIds_;
};

class TransactionEventArgs : public EventArgs {
 public:
  explicit TransactionEventArgs(std::shared_ptr<const payments::Transaction> transaction)
      : transaction_(std::move(transaction)) {}
  const std::shared_ptr<const payments::Transaction>& Transaction() const { return transaction_; }

 private:
  std::shared_ptr<const payments::Transaction> transaction_;
};

using ItemList = std::vector<std::shared_ptr<const PurchasableItem>>;

class CatalogEventArgs : public EventArgs {
 public:
  CatalogEventArgs(ItemList oldItems, ItemList newItems, PurchasableItemsStatus status)
      : old_(std::move(oldItems)), new_(std::move(newItems)), status_(status) {}

  const ItemList& OldPurchasableItems() const { return old_; }
  const ItemList& NewPurchasableItems() const { return new_; }
  PurchasableItemsStatus Status() const { return status_; }

 private:
  ItemList old_;
  ItemList new_;
  PurchasableItemsStatus status_;
};

}  // namespace kavrik::payments

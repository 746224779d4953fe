// TransactionFactoryBase: each store's builder and validator of transaction records. It builds
// the record for each state, wraps a record and the saved request into the store's kind of
// Transaction, and saves records: a Pending or Completed purchase is sent to the payments service
// for receipt validation, retried with exponential back-off (the settings' Transaction* values)
// until the service gives a final answer, and every outcome reaches the purchaser through its
// matching On...Event operation. With the DirectPay store a record is handed on unvalidated.
//
// Outcomes of one save: the completed event after a successful validation (a Pending record is
// reported as Completed); a failed event with ReceiptValidationError when the service rejects the
// receipt (final); a warning event after each attempt that faulted, was cancelled, met a network
// failure or threw, and a pending event (willComplete) for each Pending answer, both retried; a
// failed event with FinishRetryExceeded when the retries run out. Other records go straight to
// their event.
//
// Ownership and threads: the factory lives as long as its store. A save in progress keeps what it
// needs alive, so it may outlive the factory; it reaches the purchaser through a weak handle and
// drops the outcome once the purchaser is gone. Dispose stops every save after the attempt now
// running (or the one after the current wait). No locks: keep every use on the main thread; the
// service's continuations run where its tasks complete, the retry waits on the settings'
// dispatcher.
//
// A derived factory that overrides Create brings the request overload back with
// `using TransactionFactoryBase::Create;`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"
#include "payments/retry_helper.h"
#include "payments/service/in_app_purchase_service_base.h"
#include "payments/service/passthrough_data.h"
#include "payments/stores/transaction_data.h"
#include "payments/transaction.h"

namespace kavrik::payments {

class TransactionFactoryBase {
 public:
  using TaskDelayer = RetryHelper<core::Result<>>::TaskDelayer;
  using ErrorType = TransactionData::FailedData::ErrorType;

  // A missing argument is logged and leaves the factory unusable (its saves are refused).
  // An empty delayer means the core library's default delay.
  TransactionFactoryBase(const std::shared_ptr<InAppPurchaserBase>& inAppPurchaser,
                         std::shared_ptr<InAppPurchaseServiceBase> service,
                         std::shared_ptr<IPurchaseTracker> trackService,
                         std::shared_ptr<InAppPurchaseSettings> inAppPurchaseSettings,
                         TaskDelayer taskDelayer = {});
  TransactionFactoryBase(const TransactionFactoryBase&) = delete;
  TransactionFactoryBase& operator=(const TransactionFactoryBase&) = delete;
  virtual ~TransactionFactoryBase();

  // The store's kind of Transaction.
  virtual std::shared_ptr<Transaction> Create(const TransactionData& data,
                                              const std::optional<PassthroughData>& passthroughData) = 0;
  std::shared_ptr<Transaction> Create(const TransactionData& data, const PurchaseRequest* request);

  virtual TransactionData CreateCancelled(const std::string& productId);
  virtual TransactionData CreateUnknown(const std::string& productId);
  virtual TransactionData CreateFailed(const std::string& productId, ErrorType error,
                                       const std::string& message);
  virtual TransactionData CreateFailed(const std::string& productId, ErrorType error,
                                       const std::string& message, TransactionData::PurchasePart purchase);
  virtual TransactionData CreateComplete(const std::string& productId, const std::string& transactionId,
                                         const std::string& receipt, const std::string& date);
  virtual TransactionData CreatePending(const std::string& productId, const std::string& transactionId,
                                        const std::string& receipt, const std::string& date);
  virtual TransactionData CreatePendingApproval(const std::string& productId,
                                                const std::string& transactionId, const std::string& receipt,
                                                const std::string& date);
  virtual TransactionData CreateWarning(const std::string& productId, const std::string& transactionId,
                                        const std::string& receipt, const std::string& date);
  virtual TransactionData CreateWarning(const std::string& productId, TransactionData::PurchasePart purchase);

  // Starts the save and returns at once; `warning` is the text a Warning record's event carries.
  virtual void Save(const TransactionData& data, const std::optional<PassthroughData>& passthroughData,
                    const std::string& warning);
  // Saves from Save until their end handling has run.
  virtual std::int32_t GetSaveRetryingCount() const;
  virtual void Dispose();

  // None without a request.
  static std::optional<PassthroughData> CreatePassthroughData(const PurchaseRequest* request);

 protected:
  void PostSave(const TransactionData& data, const std::optional<PassthroughData>& passthroughData,
                const std::string& warning);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace kavrik::payments

/*
 * Builds purchase records and saves them, which means having the payments service validate them
 * and then telling the purchaser the outcome. Save wraps each record in a retry helper whose
 * attempts run InternalSave; HandleValidation and HandleAnswer turn the service's reply into a
 * purchaser event and a result, and EndSave reports a failure when the helper gives up. Direct-pay
 * records outside production skip all that and go straight to an event. Everything the
 * asynchronous steps need lives in a shared state object that they keep alive, so a running save
 * can outlast the factory, while the purchaser is held only weakly.
 */
#include "payments/stores/transaction_factory_base.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "payments/task_errors.h"

namespace kavrik::payments {
namespace {

using SaveResult = core::Result<>;
using SaveHelper = RetryHelper<SaveResult>;
using CreateTask = platform::Task<CreateTransactionResult>;

constexpr const char* kCounter = "inAppPurchase";

core::logging::LoggerBase& Logger() { return core::Log<TransactionFactoryBase>::Instance(); }

std::string PassthroughText(const std::optional<PassthroughData>& data) {
  return data ? data->ToString() : std::string("None");
}

// Each call makes a new part, and records compare parts by address, so two records built from the
// same ids and receipt are not equal.
TransactionData::PurchasePart NewPurchase(const std::string& id, const std::string& receipt,
                                          const std::string& date) {
  return std::make_shared<TransactionData::PurchaseData>(id, receipt, date);
}

// Keeps the purchase part, which may be null, so the receiver of the failure can still find the
// transaction it belongs to.
TransactionData Failed(const std::string& productId, TransactionErrorType error, const std::string& message,
                       TransactionData::PurchasePart purchase) {
  return TransactionData(productId, TransactionState::Failed,
                         std::make_shared<TransactionData::FailedData>(error, message), std::move(purchase));
}

// The record has no room for the warning text; that travels beside it as a separate argument of
// PostSave.
TransactionData Warning(const std::string& productId, TransactionData::PurchasePart purchase) {
  return TransactionData(productId, TransactionState::Warning, nullptr, std::move(purchase));
}

// What one validation attempt keeps of its record, for its logs and counts.
struct AttemptIds {
  // Empty when the save came without passthrough data.
  std::string requestId;
  // Starts as the store's id; if that is empty, a successful answer replaces it with the service's
  // id.
  std::string transactionId;
  // Holds the sanitized product id, not the raw one the record carries.
  std::string productId;
};

}  // namespace

// Continuations capture this object by shared pointer, so it must not refer back to the factory,
// which may be gone when they run.
struct TransactionFactoryBase::Shared : std::enable_shared_from_this<Shared> {
  // Weak, so a pending save does not keep the purchaser alive; each use has to lock it and cope
  // with null.
  std::weak_ptr<InAppPurchaserBase> purchaser;
  std::shared_ptr<InAppPurchaseServiceBase> service;
  std::shared_ptr<IPurchaseTracker> tracker;
  std::shared_ptr<InAppPurchaseSettings> settings;
  TaskDelayer taskDelayer;
  // One entry per unfinished save. The list keeps the helpers reachable for Dispose, and its size
  // is the number GetSaveRetryingCount reports.
  std::vector<std::shared_ptr<SaveHelper>> saveRetriers;

  // A direct-pay record is handed on unvalidated only outside production: there the choice ends in
  // the simulation store, and nothing may complete without the payments service's validation.
  bool IsDirectPay() const {
    return settings->Store() == payments::Store::DirectPay &&
           settings->Environment() != Environment::Production;
  }

  void Track(const char* kingdom, const char* phylum, const std::string& clazz, Text family,
             std::optional<std::int64_t> value, const Text& attribute) const {
    tracker->LogCount(kCounter, value, Taxonomy{kingdom, phylum, clazz, std::move(family), std::nullopt},
                      attribute);
  }

  // Turns a record's state into at most one purchaser event. The warning text reaches only the
  // Warning event; for other states it is ignored.
  void PostSave(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                const std::string& warning) const {
    // The locked pointer is held through the call, so the purchaser cannot be destroyed in the
    // middle of its own event handler.
    const std::shared_ptr<InAppPurchaserBase> target = purchaser.lock();
    if (!target) {
      Logger().Warn("PostSave - the purchaser is gone; dropped transactionData={0}", data.ToString());
      return;
    }
    switch (data.State()) {
      case TransactionState::Failed: target->OnPurchaseFailedEvent(data, passthrough); break;
      case TransactionState::Pending:
        // Only direct pay announces Pending from here, with false as the last argument. For other
        // stores the announcement comes from HandleAnswer, with true, once the service itself
        // answers that the transaction is pending.
        if (IsDirectPay()) target->OnPurchasePendingEvent(data, passthrough, false);
        break;
      case TransactionState::PendingApproval:
        target->OnPurchasePendingApprovalEvent(data, passthrough);
        break;
      case TransactionState::Cancelled: target->OnPurchaseCancelledEvent(data, passthrough); break;
      case TransactionState::Warning: target->OnPurchaseWarningEvent(data, passthrough, warning); break;
      case TransactionState::Completed: target->OnPurchaseCompletedEvent(data, passthrough); break;
      default: Logger().Error("PostSave - Unknown TransactionState:{0}", data.ToString()); break;
    }
  }

  // One attempt, run afresh by the retry helper each time. Success means the save needs no more
  // work, even if the purchase itself failed; an error result means the outcome is still open.
  static platform::Task<SaveResult> InternalSave(const std::shared_ptr<Shared>& self,
                                                 const TransactionData& data,
                                                 const std::optional<PassthroughData>& passthrough,
                                                 const std::string& warning) {
    Logger().Info("Saving Transaction. transactionData={0}, request={1}", data.ToString(),
                  PassthroughText(passthrough));
    // Validation needs a purchase part to send. Failed, Cancelled, Warning and PendingApproval
    // records have nothing to validate and go straight to their event, which ends the save on its
    // first attempt.
    const bool validate = data.Purchase() && (data.State() == TransactionState::Pending ||
                                              data.State() == TransactionState::Completed);
    if (!validate) {
      self->PostSave(data, passthrough, data.Purchase() ? warning : std::string());
      return platform::Task<SaveResult>::FromResult(SaveResult::Success());
    }
    // The transaction id is read from the shared purchase part at every attempt, so an id filled
    // in during an earlier attempt is used by the next one.
    AttemptIds ids{passthrough ? passthrough->PurchaseRequestId : std::string(),
                   data.Purchase()->TransactionId, data.SanitizedProductId()};
    // Counted once per attempt, so a purchase that is retried adds several starts.
    self->Track("purchase", "validation_started", ids.productId, std::nullopt, 1, ids.requestId);
    CreateTask call;
    // A service that throws at once or returns no task is turned into a faulted task, so that
    // every failure takes the same path through HandleValidation.
    try {
      call = self->service->CreateTransaction(data, passthrough);
      if (!call) throw core::InvalidOperationException("The payments service returned no task.");
    } catch (...) {
      call = CreateTask::FromException(std::current_exception());
    }
    // The continuation may run after the caller's references are gone, so it owns copies. The
    // record copy still points to the same purchase part, and the lambda is mutable because
    // handling may fill in the transaction id.
    return call.ContinueWith(
        [self, record = TransactionData(data), passthrough, ids](const CreateTask& done) mutable {
          return self->HandleValidation(done, record, passthrough, ids);
        });
  }

  // Faults and cancellation are ruled out before the result is read. Both end in a Warning event
  // and an error result, since neither says whether the purchase is valid.
  SaveResult HandleValidation(const CreateTask& done, TransactionData& data,
                              const std::optional<PassthroughData>& passthrough, AttemptIds& ids) const {
    if (done.IsFaulted()) {
      const std::exception_ptr error = FirstError(done);
      // The error is reported through the log, the count and the returned result, so the task's
      // own exception is marked as dealt with.
      done.MarkExceptionObserved();
      Track("save_transaction", "failed", ids.productId, MessageOf(error), 1, ids.requestId);
      const std::string text = core::Format(
          "Exception during validation, code=validating_transaction_exception, request_id={0} "
          "transaction_id={1} "
          "product_id={2}",
          ids.requestId, ids.transactionId, ids.productId);
      Logger().Warn(error, text);
      return WarningEnd(data, passthrough, "Exception during validation.", text, error);
    }
    if (done.IsCanceled()) {
      Track("save_transaction", "canceled", ids.productId, "validate_transaction_canceled", 1, ids.requestId);
      const std::string text = core::Format(
          "Validate transaction canceled, code=validating_transaction_canceled request_id={0} "
          "transaction_id={1} "
          "product_id={2}",
          ids.requestId, ids.transactionId, ids.productId);
      Logger().Info(text);
      return WarningEnd(data, passthrough, "Validation canceled.", text, nullptr);
    }
    // Also covers exceptions thrown by the purchaser's event handlers, because HandleAnswer raises
    // the events itself. Such a throw after a good validation still posts a Warning and returns an
    // error result.
    try {
      return HandleAnswer(done.Result(), data, passthrough, ids);
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      Track("save_transaction", "failed", ids.productId, MessageOf(error), 1, std::nullopt);
      const std::string text = core::Format(
          "Error saving transaction, code=saving_transaction_failure request_id={0} transaction_id={1} "
          "product_id={2}",
          ids.requestId, ids.transactionId, ids.productId);
      Logger().Error(error, text);
      return WarningEnd(data, passthrough, "Exception during saving transaction.", text, error);
    }
  }

  // The results returned here steer the save. A confirmed or a rejected receipt is final and
  // returns Success; a pending answer, a network failure and any other error return an error
  // result and leave the outcome open.
  SaveResult HandleAnswer(const CreateTransactionResult& result, TransactionData& data,
                          const std::optional<PassthroughData>& passthrough, AttemptIds& ids) const {
    if (result.IsSuccessful()) {
      // If the store gave no id and the service answers "T1", "T1" goes into the shared purchase
      // part and so reaches the completed record, the counts and the log. An id from the store is
      // kept.
      if (ids.transactionId.empty()) {
        ids.transactionId = result.TransactionId();
        data.SetTransactionId(ids.transactionId);
      }
      // The success count carries the milliseconds since the request started; without passthrough
      // data there is no start time and the value is left out.
      const std::optional<std::int64_t> elapsed =
          passthrough ? std::optional<std::int64_t>(passthrough->MillsecondsSinceStartTime()) : std::nullopt;
      Track("purchase", "validation_success", ids.productId, ids.transactionId, elapsed, ids.requestId);
      Logger().Info("Receipt validated transactionId={0}, RequestId={1}", ids.transactionId, ids.requestId);
      // The service may answer with the request's metadata as it recorded it; that is what the game sees.
      if (passthrough && result.RequestMetadata()) {
        // Changes a copy, so the passthrough data that later attempts and EndSave use stays as the
        // request made it.
        PassthroughData updated = *passthrough;
        updated.Metadata = result.RequestMetadata();
        PostSave(data.ToCompleted(), updated, std::string());
        return SaveResult::Success();
      }
      PostSave(data.ToCompleted(), passthrough, std::string());
      return SaveResult::Success();
    }
    switch (result.ErrorValue()) {
      case CreateTransactionError::Pending:
        // Raised directly because PostSave stays silent on Pending for stores other than direct
        // pay. The error result keeps the save open, so each attempt answered this way raises the
        // event again.
        if (const auto target = purchaser.lock()) target->OnPurchasePendingEvent(data, passthrough, true);
        return SaveResult::Error(core::AnyValue(), std::string("Validate Transaction Pending."));
      case CreateTransactionError::InvalidTransaction:
        Track("purchase", "validation_failed", data.SanitizedProductId(), std::nullopt, 1, ids.requestId);
        Logger().Info("Receipt validation failed. (this is likely a hacking attempt) transactionId={0}.",
                      ids.transactionId);
        PostSave(Failed(data.ProductId(), TransactionErrorType::ReceiptValidationError,
                        "Server receipt validation failed", data.Purchase()),
                 passthrough, std::string());
        // The rejection has been delivered as a Failed event, so the save is finished. An error
        // result here could lead to EndSave posting a second failure for the same purchase.
        return SaveResult::Success();
      case CreateTransactionError::NetworkFailure: {
        // Posted on each attempt that ends this way. If a save makes three attempts, all with
        // network failures, the purchaser gets three Warning events and then one Failed event from
        // EndSave.
        PostSave(Warning(data.ProductId(), data.Purchase()), passthrough, "Validation failed.");
        const std::string text = core::Format(
            "Validate transaction failed, code=validating_transaction_failed, request_id={0} "
            "transaction_id={1} "
            "product_id={2}",
            ids.requestId, ids.transactionId, ids.productId);
        Logger().Warn(text);
        return SaveResult::Error(core::AnyValue(), text);
      }
      default:
        // No event is raised for other errors; the purchaser hears of them only through EndSave,
        // if the save ends without success.
        return SaveResult::Error(core::AnyValue(), std::string("Unhandled Create Transaction Request."));
    }
  }

  // The short warning goes to the purchaser's event, while the longer text with the ids goes into
  // the result together with the exception, if there is one.
  SaveResult WarningEnd(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                        const std::string& warning, const std::string& text, std::exception_ptr error) const {
    PostSave(Warning(data.ProductId(), data.Purchase()), passthrough, warning);
    return SaveResult::Error(core::AnyValue(), text, nullptr, std::move(error));
  }

  // Runs when the helper's task has ended, after all attempts. A successful save returns without
  // an event because the attempt already posted it; the other endings post one Failed event with
  // FinishRetryExceeded and the original purchase part.
  void EndSave(const platform::Task<SaveResult>& done, const TransactionData& data,
               const std::optional<PassthroughData>& passthrough) const {
    std::string text;
    if (done.IsFaulted()) {
      done.MarkExceptionObserved();
      text =
          core::Format("Validate Transaction Retry Task has faulted. transactionData={0}", data.ToString());
    } else if (done.IsCanceled()) {
      text =
          core::Format("Validate Transaction Retry Task was canceled. transactionData={0}", data.ToString());
    } else if (!done.Result().IsSuccessful()) {
      text =
          core::Format("Validate Transaction Retry Task was unsuccessful. errorInfo={0}, transactionData={1}",
                       done.Result().ErrorInfo(), data.ToString());
    } else {
      return;
    }
    Logger().Info(text);
    PostSave(Failed(data.ProductId(), TransactionErrorType::FinishRetryExceeded, text, data.Purchase()),
             passthrough, std::string());
  }

  // The pointer serves only to find the entry and is not dereferenced; a helper that is no longer
  // listed changes nothing.
  void Forget(const SaveHelper* helper) {
    std::erase_if(saveRetriers, [helper](const auto& listed) { return listed.get() == helper; });
  }
};

TransactionFactoryBase::TransactionFactoryBase(const std::shared_ptr<InAppPurchaserBase>& inAppPurchaser,
                                               std::shared_ptr<InAppPurchaseServiceBase> service,
                                               std::shared_ptr<IPurchaseTracker> trackService,
                                               std::shared_ptr<InAppPurchaseSettings> inAppPurchaseSettings,
                                               TaskDelayer taskDelayer)
    : shared_(std::make_shared<Shared>()) {
  core::MultiPreconditions checks;
  checks.NotNull(inAppPurchaser, "inAppPurchaser");
  checks.NotNull(service, "service");
  checks.NotNull(trackService, "trackService");
  checks.NotNull(inAppPurchaseSettings, "inAppPurchaseSettings");
  // It is all or nothing: if one argument is missing, none is stored. Save and PostSave rely on
  // this when they test only the settings to learn whether the factory is usable.
  if (!checks.IsSuccessful()) return;
  shared_->purchaser = inAppPurchaser;
  shared_->service = std::move(service);
  shared_->tracker = std::move(trackService);
  shared_->settings = std::move(inAppPurchaseSettings);
  shared_->taskDelayer = std::move(taskDelayer);
}

// Stops the helpers but does not wait for them; continuations that are still to come work on the
// shared state they hold.
TransactionFactoryBase::~TransactionFactoryBase() { Dispose(); }

std::shared_ptr<Transaction> TransactionFactoryBase::Create(const TransactionData& data,
                                                            const PurchaseRequest* request) {
  return Create(data, CreatePassthroughData(request));
}

// With neither part present, saving this record leads straight to the cancelled event without
// asking the service.
TransactionData TransactionFactoryBase::CreateCancelled(const std::string& productId) {
  return TransactionData(productId, TransactionState::Cancelled);
}

TransactionData TransactionFactoryBase::CreateUnknown(const std::string& productId) {
  return TransactionData(productId, TransactionState::Unknown);
}

// For failures before the store produced a purchase; the overload below keeps the purchase part
// when there is one.
TransactionData TransactionFactoryBase::CreateFailed(const std::string& productId, ErrorType error,
                                                     const std::string& message) {
  return Failed(productId, error, message, nullptr);
}

TransactionData TransactionFactoryBase::CreateFailed(const std::string& productId, ErrorType error,
                                                     const std::string& message,
                                                     TransactionData::PurchasePart purchase) {
  return Failed(productId, error, message, std::move(purchase));
}

// Completed is the store's view only: Save still sends this record for validation unless direct
// pay applies.
TransactionData TransactionFactoryBase::CreateComplete(const std::string& productId,
                                                       const std::string& transactionId,
                                                       const std::string& receipt, const std::string& date) {
  return TransactionData(productId, TransactionState::Completed, nullptr,
                         NewPurchase(transactionId, receipt, date));
}

// Becomes Completed only in HandleAnswer, through ToCompleted, after the service has accepted it.
TransactionData TransactionFactoryBase::CreatePending(const std::string& productId,
                                                      const std::string& transactionId,
                                                      const std::string& receipt, const std::string& date) {
  return TransactionData(productId, TransactionState::Pending, nullptr,
                         NewPurchase(transactionId, receipt, date));
}

// Carries a purchase part but is not validated; Save only passes on the approval event.
TransactionData TransactionFactoryBase::CreatePendingApproval(const std::string& productId,
                                                              const std::string& transactionId,
                                                              const std::string& receipt,
                                                              const std::string& date) {
  return TransactionData(productId, TransactionState::PendingApproval, nullptr,
                         NewPurchase(transactionId, receipt, date));
}

TransactionData TransactionFactoryBase::CreateWarning(const std::string& productId,
                                                      const std::string& transactionId,
                                                      const std::string& receipt, const std::string& date) {
  return Warning(productId, NewPurchase(transactionId, receipt, date));
}

// Shares the caller's purchase part, while the overload above creates a new one that equals no
// other record's part.
TransactionData TransactionFactoryBase::CreateWarning(const std::string& productId,
                                                      TransactionData::PurchasePart purchase) {
  return Warning(productId, std::move(purchase));
}

// Returns without waiting for validation, and the outcome arrives as a purchaser event. Direct pay
// is the exception: its event is raised before this returns.
void TransactionFactoryBase::Save(const TransactionData& data,
                                  const std::optional<PassthroughData>& passthroughData,
                                  const std::string& warning) {
  if (!core::Preconditions::NotNull(shared_->settings,
                                    "TransactionFactoryBase was built without its services")) {
    return;
  }
  // Posts at once with an empty warning text, and is never listed or counted as a retrying save.
  if (shared_->IsDirectPay()) {
    shared_->PostSave(data, passthroughData, std::string());
    return;
  }
  const InAppPurchaseSettings& settings = *shared_->settings;
  // The operation holds the shared state and the shared state lists the helper, so the two keep
  // each other alive until Forget removes the entry. All attempts work from the same captured
  // record and so from the same purchase part.
  auto helper = std::make_shared<SaveHelper>(
      RetryOperation<SaveResult>{"TransactionFactoryBase", "InternalSave",
                                 [self = shared_, data, passthroughData, warning] {
                                   return Shared::InternalSave(self, data, passthroughData, warning);
                                 }},
      settings.TransactionMaxRetries(), settings.TransactionRetryInitialDelay(),
      settings.TransactionRetryIntervalMultiplier(), settings.TransactionMaxRetryDelay(), &Logger(),
      settings.ThreadDispatcher(), shared_->taskDelayer);
  // Listed before it starts: a save that ends at once must not stay counted.
  shared_->saveRetriers.push_back(helper);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)helper->RunTask().ContinueWith(
      [self = shared_, raw = helper.get(), data, passthroughData](const platform::Task<SaveResult>& done) {
        // The failure is posted before the entry is removed, so a handler of that event still
        // finds this save in GetSaveRetryingCount.
        self->EndSave(done, data, passthroughData);
        self->Forget(raw);
      });
}

// Counts saves in their first attempt too, since a helper is listed before it starts.
std::int32_t TransactionFactoryBase::GetSaveRetryingCount() const {
  return static_cast<std::int32_t>(shared_->saveRetriers.size());
}

// Does not clear the list; an entry leaves it through Forget when its helper's task ends.
void TransactionFactoryBase::Dispose() {
  for (const auto& helper : shared_->saveRetriers) helper->Stop();
}

// Without a request there is no passthrough data: logs then show "None", the request id in counts
// is empty and no elapsed time is reported. A request without a product id gets an empty one.
std::optional<PassthroughData> TransactionFactoryBase::CreatePassthroughData(const PurchaseRequest* request) {
  if (request == nullptr) return std::nullopt;
  return PassthroughData(request->RequestId(), request->ProductId().value_or(""), request->StartTime(),
                         request->ReadOnlyMetadataPtr(), request->PurchasableItem());
}

// Raises the event for a record directly, with no validation and no retry, so the state given is
// the outcome the purchaser sees. Does nothing if the factory was built without its services.
void TransactionFactoryBase::PostSave(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData,
                                      const std::string& warning) {
  if (shared_->settings) shared_->PostSave(data, passthroughData, warning);
}

}  // namespace kavrik::payments

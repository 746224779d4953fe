// The purchase flow: screening, store readiness, the pending request saved before the store is
// asked, the store's purchase, and the outcome notifications that become the public events.
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/util/collections_util.h"
#include "core/util/crypto_util.h"
#include "core/util/enum_names.h"
#include "payments/in_app_purchaser.h"
#include "payments/service/additional_purchase_params.h"
#include "payments/task_errors.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchaser>;
using core::JsonObject;
using core::JsonValue;
using VoidTask = platform::Task<void>;

// Gives null both for a missing key and for a value that is not an object. The pointer leads into
// the map, so it may be used only while the map is alive.
const JsonObject* ObjectAt(const JsonObject& map, std::string_view key) {
  const JsonValue* value = map.Find(key);
  return value ? value->GetIf<JsonObject>() : nullptr;
}

// Anything but a boolean true counts as no success: a missing flag, false, or the text "true". The
// screening methods therefore treat a section that is present but has no usable flag as failed.
bool SuccessOf(const JsonObject& map) {
  const JsonValue* value = map.Find("success");
  const bool* flag = value ? value->GetIf<bool>() : nullptr;
  return flag != nullptr && *flag;
}

// The fallback is used when the error is missing or is not text, so the log lines always have a
// message.
std::string ErrorOf(const JsonObject& map, std::string_view fallback) {
  const JsonValue* value = map.Find("error");
  const std::string* text = value ? value->GetIf<std::string>() : nullptr;
  return text ? *text : std::string(fallback);
}

// Flattens an absent sanitized ID to an empty string, because the tracking and log calls below
// take plain text.
std::string Sanitized(const Text& productId) {
  return Transaction::GetSanitizedProductId(productId).value_or(std::string());
}

}  // namespace

// --- InAppPurchaserUtil ---

std::optional<std::string> InAppPurchaserUtil::GetProductUrl(const InAppPurchaseServiceResult* result) {
  Log::Trace("InAppPurchaser: GetProductUrl() result={0}", result ? result->ToString() : std::string("null"));
  // The result's success flag is not looked at; a response that holds the URL is enough.
  if (result == nullptr || !result->Response()) return std::nullopt;
  const JsonValue* url = result->Response()->Find(ProductUrlKey);
  if (url == nullptr) return std::nullopt;
  const std::string* text = url->GetIf<std::string>();
  // A value that is not text is treated like a missing URL. An empty text is returned as it is,
  // and AfterInitializePurchase filters it out.
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Builds the hash in two guarded steps, first the client and then its session, and gives nullopt
// when either is missing.
std::optional<std::string> InAppPurchaserUtil::ComputeUserHash(const kit::ServiceClientBase* client) {
  core::MultiPreconditions checks;
  checks.NotNull(client, "Invalid service client input - service client cannot be null");
  // This has to be tested before the next line, which dereferences the client.
  if (!checks.IsSuccessful()) return std::nullopt;
  const auto session = client->Session();
  checks.NotNull(session.get(), "Invalid service client input - session cannot be null");
  if (!checks.IsSuccessful()) return std::nullopt;
  // The hash is taken over the decimal text of the number and not over its binary form: 1234 is
  // hashed as the four characters "1234". The result is the prefix followed by the 40 hex digits
  // of the SHA-1.
  const std::string vid = std::to_string(session->Vid().Value());
  return std::string(UserHashPrefix) +
         core::CryptoUtil::ToHex(core::CryptoUtil::ComputeSHA1Hash(core::CryptoUtil::AsBytes(vid)));
}

std::optional<std::string> InAppPurchaserUtil::ProductToId(const CatalogProduct* product) {
  // A null product is handled by the precondition check and gives nullopt, so callers can pass a
  // lookup result without testing it first.
  if (!core::Preconditions::NotNull(
          product, "InAppPurchaserUtil.ProductToId - Invalid CatalogProduct provided. Value is null"))
    return std::nullopt;
  return product->ProductId;
}

// --- screening ---

bool InAppPurchaser::IsRiskPurchaseRejected(const InAppPurchaseServiceResult* result) {
  // The screening lets the purchase through when there is no usable answer: a missing result, a
  // failed one or one without a response is logged and does not block the player. A rejection
  // needs an explicit screen section.
  if (result == nullptr || !result->PeekSuccessful() || !result->Response()) {
    Log::Info(
        "Risk Check - Initialize purchase task was unsuccessful. Moving forward with purchase. "
        "initialize_purchase_task=unsuccessful");
    return false;
  }
  const JsonObject& answer = *result->Response();
  // The location and custom attribute sections are only logged when they failed; neither has a say
  // in the decision, which rests on the screen section alone.
  if (const JsonObject* location = ObjectAt(answer, "location_result"); location && !SuccessOf(*location)) {
    Log::Info("Initialize Purchase Location - Failed msg={0}",
              ErrorOf(*location, "location result not present in initialize purchase result"));
  }
  if (const JsonObject* metadata = ObjectAt(answer, "custom_attributes_result");
      metadata && !SuccessOf(*metadata)) {
    Log::Info("Initialize Purchase Metadata - Failed msg={0}",
              ErrorOf(*metadata, "metadata result not present in initialize purchase result"));
  }
  const JsonObject* screen = ObjectAt(answer, "screen_result");
  // A missing section means not rejected, but a section without a success flag is rejected below:
  // an answer without "screen_result" passes, while an empty "screen_result" object does not.
  if (screen == nullptr) {
    Log::Info(
        "Initialize Purchase Screen - Warning msg=screen result not present in initialize purchase result");
    return false;
  }
  if (SuccessOf(*screen)) return false;
  Log::Error("Risk rejected transactions. code=risk_rejected_transaction method=purchase message={0}",
             ErrorOf(*screen, "screen error message not present in initialize purchase result"));
  return true;
}

// The second screening, asked only after the risk check has let the purchase through. Like that
// check, it does not block a purchase when there is no usable answer.
bool InAppPurchaser::IsPrePurchaseRejected(const InAppPurchaseServiceResult* result) {
  if (result == nullptr || !result->PeekSuccessful() || !result->Response()) {
    Log::Info(
        "PrePurhcase Check - Initialize purchase task was unsuccessful. Moving forward with purchase. "
        "initialize_purchase_task=unsuccessful");
    return false;
  }
  const JsonObject& answer = *result->Response();
  // The vendor list is read before the authorization result because it can overrule it: if one of
  // the two names below is in the list, the method returns false and "auth_result" is not looked
  // at.
  if (const JsonValue* vendors = answer.Find("vendors")) {
    if (const auto* list = vendors->GetIf<JsonValue::List>()) {
      for (const JsonValue& element : *list) {
        const JsonObject* vendor = element.GetIf<JsonObject>();
        // The exception does not reach the caller of Purchase: AfterInitializePurchase catches and
        // logs it, and the purchase goes on.
        if (vendor == nullptr)
          throw std::invalid_argument("A vendor of the initialize purchase result is not an object");
        const std::string name = core::CollectionsUtil::GetString(*vendor, "name", "");
        if (name == "BRAINTREE" || name == "STRIPE") return false;
      }
    }
  }
  const JsonObject* auth = ObjectAt(answer, "auth_result");
  // Only a section that is present and not successful rejects the purchase; an answer without
  // "auth_result" is let through.
  if (auth == nullptr || SuccessOf(*auth)) return false;
  Log::Error("Unauthorized transaction. code=unauthorized_transaction method=purchase message={0}",
             ErrorOf(*auth, "auth error message not present in initialize purchase result"));
  return true;
}

// --- the flow ---

platform::Task<void> InAppPurchaser::Purchase(const PurchaseRequest& given) {
  Log::Trace("Entered InAppPurchaser.Purchase() purchaseRequest = {0}", given.ToString());
  // The returned task tells when the flow has ended, not whether the purchase succeeded; outcomes
  // reach the game through the events. A call before initialization is only logged and raises no
  // event.
  if (!storeInitTask_) {
    Log::Error(kNotInitialized);
    return VoidTask::CompletedTask();
  }
  // The checks are collected so that the warning can report them together. The flow relies on them
  // later: the product ID is dereferenced without another test here and in PurchaseWhenStoreReady.
  core::MultiPreconditions checks;
  // The product ID is optional, so an absent one is passed as a null pointer and refused in the
  // same way as an empty one.
  checks.NotNullOrEmpty(given.ProductId() ? given.ProductId()->c_str() : nullptr, "productId");
  checks.NotNullOrEmpty(given.RequestId().c_str(), "requestId");
  checks.NotNull(inAppPurchaseService_.get(), "inAppPurchaseService");
  checks.False(isDisposed_, "isDisposed");
  if (!checks.IsSuccessful()) {
    Log::Warn("Purchase refused: {0}", checks.ErrorMessage());
    return VoidTask::CompletedTask();
  }
  // A shared copy, because the continuations run after the caller's reference may have ended and
  // because the flow adds the catalog item, the product URL and the collections token to it. The
  // caller's own request stays unchanged.
  auto request = std::make_shared<PurchaseRequest>(given);
  // An item set by the caller wins; otherwise it is looked up by product ID. An unknown product
  // leaves the item null and does not stop the purchase.
  if (!request->PurchasableItem()) {
    const auto found = purchasableItemsByProductId_.find(*request->ProductId());
    request->SetPurchasableItem(found == purchasableItemsByProductId_.end() ? nullptr : found->second);
  }
  const std::string pid = Sanitized(request->ProductId());
  // Tested before the "initiated" tracking and before any call to the store, so a refused purchase
  // shows up only as a failed one.
  if (RefusesSimulatedPurchases()) {
    // A simulated purchase grants goods without any store: never in production.
    Log::Error(
        "Simulated purchases are refused in production. product_id={0} request_id={1} "
        "code=simulated_purchase_refused",
        pid, request->RequestId());
    FailPurchase(*request, TransactionErrorType::PurchaseError, kSimulatedRefused);
    return VoidTask::CompletedTask();
  }
  Track(Taxonomy{"purchase", "initiated", pid, settings_->GameVersion(), std::nullopt}, request->RequestId());
  Track(Taxonomy{"purchase", "initiated_detail", pid, request->RequestId(), std::nullopt}, sessionId_);
  Log::Info("purchasing productId={0} requestId={1} sessionId={2}", pid, request->RequestId(), sessionId_);
  // The continuation holds the purchaser weakly, so a pending purchase does not keep it alive; if
  // it has gone by then, the returned task is cancelled.
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  return store_->InitializePurchase(request).ContinueWithUnwrap(
      [weak, request](const platform::Task<InAppPurchaseServiceResult>& done) -> VoidTask {
        const auto self = weak.lock();
        if (!self) return VoidTask::FromCanceled();
        return self->AfterInitializePurchase(request, done);
      });
}

platform::Task<void> InAppPurchaser::AfterInitializePurchase(
    const std::shared_ptr<PurchaseRequest>& request, const platform::Task<InAppPurchaseServiceResult>& done) {
  // A task that faulted or was cancelled has no result to read, so this case must be settled
  // before Result() is called. The purchase then goes on without screening and with no result.
  if (done.IsFaulted() || done.IsCanceled()) {
    // The error stays null for a cancelled task, and the test below uses that to tell a
    // cancellation from a fault.
    const std::exception_ptr error = done.IsFaulted() ? TakeFirstError(done) : std::exception_ptr();
    if (error) {
      Log::Warn(error,
                "InitializePurchase task encountered an exception. initialize_purchase_task=exception");
    } else {
      Log::Info(
          "InitializePurchase task was cancelled. Moving forward with purchase. "
          "initialize_purchase_task=cancelled");
    }
    Log::Warn(error,
              "An exception occurred while handling initialize purchase result. "
              "code=initialize_purchase_handle_exception method=purchase");
    return PurchaseInternal(request, std::nullopt);
  }
  const InAppPurchaseServiceResult& result = done.Result();
  const std::string pid = Sanitized(request->ProductId());
  // The whole evaluation is guarded because a malformed answer can throw, for example on a vendor
  // that is not an object. Such an error is logged and the purchase continues below with what was
  // set on the request so far.
  try {
    // The risk check comes first, so an answer that fails both screenings is reported as
    // RiskScreenFailed. Either rejection ends the flow before the store is asked or a pending
    // request is saved.
    if (IsRiskPurchaseRejected(&result)) {
      Track(Taxonomy{"purchase", "risk_rejected", pid, "risk_rejected", std::nullopt}, request->RequestId());
      FailPurchase(*request, TransactionErrorType::RiskScreenFailed, "Risk rejected transactions");
      return VoidTask::CompletedTask();
    }
    if (IsPrePurchaseRejected(&result)) {
      Track(Taxonomy{"purchase", "risk_rejected", pid, "pre_purchase_unauthorized", std::nullopt},
            request->RequestId());
      FailPurchase(*request, TransactionErrorType::PrePurchaseAuthFailed, "Pre-Purchase Unauthorized");
      return VoidTask::CompletedTask();
    }
    // The URL is written to the shared request, which is the same object that
    // PurchaseWhenStoreReady later hands to the store. An empty URL is ignored, so a value already
    // on the request is kept.
    if (const auto url = InAppPurchaserUtil::GetProductUrl(&result); url && !url->empty())
      request->SetProductUrl(*url);
    if (result.Response()) {
      // The section is optional; when it or its token is missing the token stays empty, and the
      // request is left as it was.
      const JsonObject* microsoft = ObjectAt(*result.Response(), "microsoft");
      const std::string token =
          microsoft ? core::CollectionsUtil::GetString(*microsoft, "collection_access_token", "")
                    : std::string();
      if (!token.empty()) request->SetMicrosoftCollectionsToken(token);
    }
  } catch (...) {
    Log::Warn(std::current_exception(),
              "An exception occurred while handling initialize purchase result. "
              "code=initialize_purchase_handle_exception method=purchase");
  }
  // The result travels on because PurchaseWhenStoreReady gives its response to the store as
  // additional parameters.
  return PurchaseInternal(request, result);
}

platform::Task<void> InAppPurchaser::PurchaseInternal(const std::shared_ptr<PurchaseRequest>& request,
                                                      std::optional<InAppPurchaseServiceResult> result) {
  Log::Trace("Entered InAppPurchaser.PurchaseInternal() purchaseRequest = {0}", request->ToString());
  // A purchase is a good moment to stop waiting for the next scheduled store initialization
  // attempt. The retry is forced when there is no service client or the client has user
  // authorization; with a client that lacks it, the normal schedule is kept.
  if (!serviceClient_ || serviceClient_->HasUserAuth()) storeInitRetryer_->ForceRetryNow();
  // The request pointer and the result are moved or copied into the callback, since this method
  // returns before the store wait is over.
  return AfterStoreWait<void>([request, result = std::move(result)](InAppPurchaser& self,
                                                                    StoreWait wait) -> VoidTask {
    // Each branch ends the flow in one way: a timeout and a failed store both raise PurchaseFailed
    // with NotInitialized and differ in the message, and a ready store leads to
    // PurchaseWhenStoreReady. Nothing has been saved at this point, so there is nothing to clean
    // up.
    if (wait == StoreWait::TimedOut) {
      Log::Warn("Timed out after {0}s waiting for store to initialize during purchase.",
                std::chrono::duration_cast<std::chrono::seconds>(self.settings_->StoreInitTimeout()).count());
      self.FailPurchase(*request, TransactionErrorType::NotInitialized, "Store init timed out.");
      return VoidTask::CompletedTask();
    }
    if (wait == StoreWait::Failed) {
      Log::Warn("Store failed to initialize. Could not screen purchase. request_id={0}",
                request->RequestId());
      self.FailPurchase(*request, TransactionErrorType::NotInitialized, "Store failed to initialize.");
      return VoidTask::CompletedTask();
    }
    return self.PurchaseWhenStoreReady(request, result);
  });
}

platform::Task<void> InAppPurchaser::PurchaseWhenStoreReady(
    const std::shared_ptr<PurchaseRequest>& request,
    const std::optional<InAppPurchaseServiceResult>& result) {
  // The store is fetched once, so the inflight test, the pruning and the purchase below all go to
  // the same store object.
  const auto storeInUse = Store();
  const std::string productId = *request->ProductId();
  const std::string pid = Sanitized(request->ProductId());
  // Not every store can tell which purchases are inflight, so the capability is asked first; for a
  // store without it the purchase is treated as not inflight.
  const bool inflight = storeInUse->CanAccessInflightPurchases() && storeInUse->IsPurchaseInflight(productId);
  if (inflight) {
    Log::Trace("Purchase already inflight. Failing purchase attempt.");
    // Looks for the saved request of the purchase that is already running: same product, and a
    // transaction ID already attached. A record without a transaction ID does not match.
    const auto found = passthroughDataRepository_->Select(
        [&](const PassthroughData& data, const std::optional<std::string>& transactionId) {
          return data.ProductId == productId && transactionId.has_value();
        });
    // The store can know of an inflight purchase for which no saved request matches. The attempt
    // is refused either way; only the tracked name differs.
    std::string family = "unknown_purchase_request";
    if (found) {
      Log::Info("Found an existing purchase request in progress for product id {0}. requestId={1}", productId,
                found->PurchaseRequestId);
      family = found->PurchaseRequestId;
    }
    // The event is tracked under the new request's ID and names the earlier request in the
    // taxonomy, which links the refused attempt to the purchase that blocked it.
    Track(Taxonomy{"purchase", "synchronized", pid, family, std::nullopt}, request->RequestId());
    FailPurchase(*request, TransactionErrorType::PurchaseAlreadyInProgress,
                 "Found an existing purchase request in progress.");
    return VoidTask::CompletedTask();
  }
  // Runs before the new record is added, so the pruning does not meet a record whose purchase the
  // store has not been asked for yet.
  if (storeInUse->CanAccessInflightPurchases()) storeInUse->PruneNonInflightPassthroughData();
  // This record carries the request ID, start time, metadata and item, so that they can be joined
  // to the store's later notifications, which get them as passthrough data.
  const PassthroughData pending(request->RequestId(), productId, request->StartTime(),
                                request->ReadOnlyMetadataPtr(), request->PurchasableItem());
  if (!passthroughDataRepository_->Add(pending)) {
    // A purchase whose request is not on disk could be charged and then lost to a restart: the
    // store is not asked.
    passthroughDataRepository_->Remove(request->RequestId());
    Log::Error(
        "Unable to save the purchase request. product_id={0} request_id={1} code=purchase_request_not_saved",
        pid, request->RequestId());
    // The failure is reported only after the removal above, so a listener that starts a new
    // purchase from the event does not find remains of this one.
    FailPurchase(*request, TransactionErrorType::PurchaseError, kUnableToSaveRequest);
    return VoidTask::CompletedTask();
  }
  std::optional<std::string> userHash;
  // The tracking event shows whether hashing was on: the disabled marker when it is off, otherwise
  // the hash itself, or nothing when no hash could be computed for lack of a client or session.
  Text genus = std::string(UserHashingDisabled);
  if (settings_->DetectIrregularActivity()) {
    userHash = InAppPurchaserUtil::ComputeUserHash(serviceClient_.get());
    genus = userHash;
  }
  Track(Taxonomy{"purchase", "store_purchase_started", pid, std::string(), genus}, request->RequestId());
  // Without a result, after a faulted or cancelled InitializePurchase, the store gets an empty
  // object, so it can look for keys without testing for a missing answer.
  const JsonObject answer = result && result->Response() ? *result->Response() : JsonObject();
  // From here on the request is shared as const: the store can keep it but cannot change it
  // through this pointer.
  const std::shared_ptr<const PurchaseRequest> asked = request;
  // The store's task is returned directly, so the task given out by Purchase ends with the
  // store's, including a fault or a cancellation.
  return storeInUse->Purchase(asked, AdditionalPurchaseParams(userHash, answer));
}

void InAppPurchaser::FailPurchase(const PurchaseRequest& request, TransactionErrorType error,
                                  const std::string& message) {
  // The failed transaction is built by the factory, and without one no event can be raised; the
  // log line is then the only trace of the failure.
  if (!transactionFactory_) {
    Log::Error("Purchase failed without a transaction factory. request_id={0} message={1}",
               request.RequestId(), message);
    return;
  }
  // Failures found by this flow take the same path as those reported through
  // OnPurchaseFailedEvent, so listeners, the service and tracking see them alike. The passthrough
  // data is built from the request, which lets a listener match the failure to its request ID.
  OnPurchaseFailedEvent(transactionFactory_->CreateFailed(request.ProductId().value_or(""), error, message),
                        TransactionFactoryBase::CreatePassthroughData(&request));
}

// --- outcome notifications ---

void InAppPurchaser::OnPurchaseWarningEvent(const TransactionData& data,
                                            const std::optional<PassthroughData>& passthrough,
                                            const std::string& message) {
  Log::Trace(
      "Entered InAppPurchaser.OnPurchaseWarningEvent() transactionData = {0}, passthroughData = {1}, message "
      "= {2}",
      data.ToString(), passthrough ? passthrough->ToString() : std::string("null"), message);
  // A warning does not end the purchase: neither the saved request nor the pending completions are
  // touched, and another notification can follow for the same request.
  Raise(purchaseWarningOccurred_, PurchaseWarningEventArgs(data.ProductId(), InfoOf(passthrough)));
  Track(Taxonomy{"purchase", "warning", data.SanitizedProductId(), message, std::nullopt},
        RequestIdOrEmpty(passthrough));
}

void InAppPurchaser::OnPurchaseFailedEvent(const TransactionData& data,
                                           const std::optional<PassthroughData>& passthrough) {
  Log::Trace("Entered InAppPurchaser.OnPurchaseFailedEvent() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthrough ? passthrough->ToString() : std::string("null"));
  // The error type and message are read from the failed part, so data without it is logged and
  // dropped before anything is raised or tracked.
  if (!data.Failed()) {
    Log::Error("Unable to raise PurchaseFailedEvent because the data was not a Failed Transaction. data={0}",
               data.ToString());
    return;
  }
  const auto& failed = *data.Failed();
  // The listeners are told first; the report to the service, the tracking and the log line follow.
  Raise(purchaseFailed_, PurchaseFailedEventArgs(data.ProductId(), InfoOf(passthrough),
                                                 failed.EventArgErrorType(), failed.ErrorMessage));
  // A failure need not have a purchase, for example when the screening refused it, so the
  // transaction ID may be empty in the log lines below.
  const std::string transactionId = data.Purchase() ? data.Purchase()->TransactionId : std::string();
  // The report to the service is an extra: it is left out when there is no service, and its
  // failure is logged without changing what the game was told.
  if (inAppPurchaseService_) {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)inAppPurchaseService_->FailedTransaction(&data, passthrough)
        .ContinueWith([transactionId](const platform::Task<InAppPurchaseServiceResult>& done) {
          // TakeFirstError is called only for a faulted task; a cancelled report ends here without
          // a log line.
          if (done.IsFaulted()) {
            Log::Error(TakeFirstError(done),
                       "An error occurred at when logging failed transaction. transaction_id={0} "
                       "code=purchase_failed_service_exception",
                       transactionId);
          }
        });
  }
  const std::string errorName = core::EnumName(failed.Error);
  Track(Taxonomy{"purchase", "failed", data.SanitizedProductId(), errorName, failed.ErrorMessage},
        RequestIdOrEmpty(passthrough));
  Log::Warn(
      "Purchase failed, product_id={0}, request_id={1} transaction_error={2} error_message={3} "
      "transaction_id={4} "
      "code=purchase_failed",
      data.ProductId(), RequestIdOrEmpty(passthrough), errorName, failed.ErrorMessage, transactionId);
}

void InAppPurchaser::OnPurchaseCancelledEvent(const TransactionData& data,
                                              const std::optional<PassthroughData>& passthrough) {
  Log::Trace("Entered InAppPurchaser.OnPurchaseCancelledEvent() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthrough ? passthrough->ToString() : std::string("null"));
  // Unlike the failed, pending and approval notifications, this one needs no particular part of
  // the data, since its event carries just the product and the passthrough information.
  Raise(purchaseCancelled_, PurchaseCanceledEventArgs(data.ProductId(), InfoOf(passthrough)));
  // A cancelled purchase does not pass through FinishWhenStoreReady, which removes the saved
  // request of a finished one, so the record has to be removed here. It is done after the event,
  // once the listeners have been told.
  if (passthrough) passthroughDataRepository_->Remove(passthrough->PurchaseRequestId);
  Track(Taxonomy{"purchase", "cancelled", data.SanitizedProductId(), std::nullopt, std::nullopt},
        RequestIdOrEmpty(passthrough));
}

void InAppPurchaser::OnPurchasePendingEvent(const TransactionData& data,
                                            const std::optional<PassthroughData>& passthrough,
                                            bool willComplete) {
  Log::Trace("Entered InAppPurchaser.OnPurchasePendingEvent() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthrough ? passthrough->ToString() : std::string("null"));
  // The event carries the transaction ID, receipt and date, which exist only in data with a
  // purchase; other data is logged and dropped.
  if (!data.Purchase()) {
    Log::Error(
        "Unable to raise PurchasePendingEvent because the data was not a Complete Transaction. data={0}",
        data.ToString());
    return;
  }
  const auto& purchase = *data.Purchase();
  // Pending is news and not a delivery: the transaction is not put into
  // transactionsPendingCompletion_ here, so FinishTransaction does not find it until
  // OnPurchaseCompletedEvent has stored it. The willComplete flag is passed to the listeners
  // unchanged.
  Raise(purchasePending_, PurchasePendingEventArgs(data.ProductId(), InfoOf(passthrough),
                                                   purchase.TransactionId, purchase.ReceiptData,
                                                   purchase.Date, data.GooglePlaySignature(), willComplete));
  Track(Taxonomy{"purchase", "pending", data.SanitizedProductId(), sessionId_, purchase.TransactionId},
        RequestIdOrEmpty(passthrough));
}

void InAppPurchaser::OnPurchasePendingApprovalEvent(const TransactionData& data,
                                                    const std::optional<PassthroughData>& passthrough) {
  Log::Trace(
      "Entered InAppPurchaser.OnPurchasePendingApprovalEvent() transactionData = {0}, passthroughData = {1}",
      data.ToString(), passthrough ? passthrough->ToString() : std::string("null"));
  // The same rule as for pending purchases: without a purchase part there is no transaction ID or
  // receipt to report, so no event is raised.
  if (!data.Purchase()) {
    Log::Error(
        "Unable to raise PurchasePendingApprovalEvent because the data was not a Complete Transaction. "
        "data={0}",
        data.ToString());
    return;
  }
  const auto& purchase = *data.Purchase();
  // Approval is still open at this point, so the saved request stays in the repository and nothing
  // is queued for completion; a later notification settles the purchase.
  Raise(purchasePendingApprovalOccurred_,
        PurchasePendingApprovalEventArgs(data.ProductId(), InfoOf(passthrough), purchase.TransactionId,
                                         purchase.ReceiptData, purchase.Date, data.GooglePlaySignature()));
  Track(
      Taxonomy{"purchase", "pending_approval", data.SanitizedProductId(), sessionId_, purchase.TransactionId},
      RequestIdOrEmpty(passthrough));
}

}  // namespace kavrik::payments

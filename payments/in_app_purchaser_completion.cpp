// Completed purchases handed to the game until it finishes them, finishing, restoring, and the
// transaction history.
#include <algorithm>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/time_util.h"
#include "payments/in_app_purchaser.h"
#include "payments/iso_date.h"
#include "payments/task_errors.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchaser>;
using core::JsonObject;
using core::JsonValue;
using ResultTask = platform::Task<core::Result<>>;

// An ISO 8601 date and time with its offset ("Z", "+hh:mm" or "-hh:mm"; none reads as UTC).
std::optional<core::LocalDateTime> ParseWithOffset(const std::string& text) {
  // Gives up at once when the text as a whole is not ISO 8601, so the code below looks only for an
  // offset in a date that has already been read.
  const auto instant = ParseIso8601(text);
  if (!instant) return std::nullopt;
  std::chrono::minutes offset{0};
  // Six characters is the length of "+hh:mm"; a shorter text cannot hold an offset, and substr
  // would throw on the wrapped start position.
  if (text.size() >= 6) {
    const std::string tail = text.substr(text.size() - 6);
    // Both the sign and the colon are tested because a plain date also has a dash in this place:
    // "2024-01-05" ends in "-01-05", whose fourth character is a dash, so it keeps the zero
    // offset. A text ending in "10:00:00Z" gives the tail "00:00Z", which has no sign, and stays
    // at zero too.
    if ((tail[0] == '+' || tail[0] == '-') && tail[3] == ':') {
      try {
        const int hours = std::stoi(tail.substr(1, 2));
        const int minutes = std::stoi(tail.substr(4, 2));
        // The sign applies to hours and minutes together: "+05:30" gives 5 * 60 + 30 = 330
        // minutes, and "-05:30" gives -330.
        offset = std::chrono::minutes(hours * 60 + minutes) * (tail[0] == '-' ? -1 : 1);
      } catch (const std::exception&) {
        // stoi throws when there are no digits to read, as in "+ab:cd"; the date is then refused
        // as a whole instead of being kept with a wrong offset.
        return std::nullopt;
      }
    }
  }
  return core::LocalDateTime{*instant, offset};
}

}  // namespace

// --- completion ---

void InAppPurchaser::OnPurchaseCompletedEvent(const TransactionData& data,
                                              const std::optional<PassthroughData>& passthrough) {
  const std::string passthroughText = passthrough ? passthrough->ToString() : std::string("null");
  Log::Trace("Entered InAppPurchaser.OnPurchaseCompletedEvent() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthroughText);
  // Only data that carries a purchase has a transaction ID, which is the key of the map below, so
  // anything else is logged and dropped.
  if (!data.Purchase()) {
    Log::Error(
        "Unable to raise PurchaseCompletedEvent because the data was not a Complete Transaction. data={0}",
        data.ToString());
    return;
  }
  const std::string transactionId = data.Purchase()->TransactionId;
  // The entry is stored before the retryer runs, so a CompleteTransaction pass that starts from
  // here on includes it. A second notification with the same transaction ID replaces the first
  // entry and does not add another.
  transactionsPendingCompletion_.insert_or_assign(transactionId, std::make_pair(data, passthrough));
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)transactionCompleteRetryer_->RunTask().ContinueWith([](const ResultTask& done) {
    // Success needs both tests: a task can complete normally and still carry a failed result, as
    // CompleteTransaction does when there is no listener. The three branches below separate a
    // fault, a cancellation and such a failed result.
    if (done.IsCompletedSuccessfully() && done.Result().IsSuccessful()) return;
    if (done.IsFaulted()) {
      const std::exception_ptr error = TakeFirstError(done);
      Log::Error(error, "Complete transaction failed, result={0} code=completetransaction_failed", "Faulted");
    } else if (done.IsCanceled()) {
      Log::Error("Complete transaction failed, result={0} code=completetransaction_failed", "Canceled");
    } else {
      Log::Error("Complete transaction failed, result={0} code=completetransaction_failed",
                 done.Result().ToString());
    }
  });
  Log::Trace("Exited InAppPurchaser.OnPurchaseCompletedEvent() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthroughText);
  Track(Taxonomy{"purchase", "complete_queued", data.SanitizedProductId(), sessionId_, transactionId},
        RequestIdOrEmpty(passthrough));
}

// Raises PurchaseCompleted for each pending entry that holds a purchase. Entries are not removed
// here but in FinishWhenStoreReady, after the store has confirmed, so a listener can be given the
// same transaction again on a later pass and must cope with repeats.
platform::Task<core::Result<>> InAppPurchaser::CompleteTransaction() {
  Log::Trace("Entered InAppPurchaser.CompleteTransaction()");
  // Without a listener the goods could not be granted. The failed result tells the caller that
  // nothing was delivered, and the entries stay in the map for a later pass.
  if (!purchaseCompleted_.HasHandlers()) {
    Log::Info("PurchaseCompleted callback is null. Cannot complete transaction(s)");
    return ResultTask::FromResult(Failure("Complete Transaction task cannot complete"));
  }
  // A copy: listeners finish transactions (and so change the map) while the event is raised.
  const std::vector<PendingCompletion::value_type> entries(transactionsPendingCompletion_.begin(),
                                                           transactionsPendingCompletion_.end());
  for (const auto& [transactionId, entry] : entries) {
    const auto& [data, passthrough] = entry;
    if (!data.Purchase()) {
      Log::Error("Unable to raise PurchaseComplete because the data was not a Complete Transaction. data={0}",
                 data.ToString());
      // One unusable entry does not keep the remaining purchases from being delivered.
      continue;
    }
    const auto& purchase = *data.Purchase();
    Raise(purchaseCompleted_,
          PurchaseCompleteEventArgs(data.ProductId(), InfoOf(passthrough), purchase.TransactionId,
                                    purchase.ReceiptData, purchase.Date, data.GooglePlaySignature()));
    // The elapsed time comes from the passthrough data, so a purchase that arrives without it is
    // tracked with neither a request ID nor a duration.
    Track(Taxonomy{"purchase", "completed", data.SanitizedProductId(), sessionId_, purchase.TransactionId},
          passthrough ? Text(passthrough->PurchaseRequestId) : std::nullopt,
          passthrough ? std::optional<std::int64_t>(passthrough->MillsecondsSinceStartTime()) : std::nullopt);
  }
  // Success means that the pass over the entries was made, not that the game has finished the
  // transactions; that is reported by FinishTransaction.
  return ResultTask::FromResult(core::Result<>::Success());
}

// --- finishing ---

platform::Task<core::Result<>> InAppPurchaser::FinishTransaction(const std::string& transactionId) {
  Log::Trace("Entered InAppPurchaser.FinishTransaction() transactionId = {0}", transactionId);
  // The store wait further down depends on this task, so a call made before initialization is
  // answered with a failed result instead of waiting.
  if (!storeInitTask_) {
    Log::Error(kNotInitialized);
    return ResultTask::FromResult(Failure(kNotInitialized));
  }
  const auto it = transactionsPendingCompletion_.find(transactionId);
  if (it == transactionsPendingCompletion_.end()) {
    Log::Error("Unable to FinishTransaction because it is not valid. TransactionId={0}", transactionId);
    // The attempt is tracked as initiated and then failed, so the two events stay paired even for
    // an unknown ID. The product ID is empty because there is no entry to read it from.
    Track(Taxonomy{"finishPurchase", "initiated", std::string(), sessionId_, transactionId}, std::string());
    Track(Taxonomy{"finishPurchase", "failed", std::string(), "could_not_find_transaction", transactionId},
          std::string());
    return ResultTask::FromResult(
        Failure("Unable to FinishTransaction because it is not valid. TransactionId=" + transactionId));
  }
  // These are references into the map entry and serve only for the tracking call; the callback
  // below must not use them, because the entry can be gone by the time the store is ready.
  const auto& [data, passthrough] = it->second;
  Track(Taxonomy{"finishPurchase", "initiated", data.SanitizedProductId(), sessionId_, transactionId},
        RequestIdOrEmpty(passthrough));
  // Only the ID is captured, by value, and FinishWhenStoreReady looks the entry up again after the
  // wait.
  return AfterStoreWait<core::Result<>>([transactionId](InAppPurchaser& self, StoreWait wait) {
    return self.FinishWhenStoreReady(transactionId, wait);
  });
}

platform::Task<core::Result<>> InAppPurchaser::FinishWhenStoreReady(const std::string& transactionId,
                                                                    StoreWait wait) {
  const auto it = transactionsPendingCompletion_.find(transactionId);
  if (it == transactionsPendingCompletion_.end()) {
    // Finished by an earlier call while this one waited for the store.
    return ResultTask::FromResult(
        Failure("Unable to FinishTransaction because it is not valid. TransactionId=" + transactionId));
  }
  // Both parts of the entry are copied because the store call is asynchronous and the continuation
  // erases the entry they came from.
  const TransactionData data = it->second.first;
  const std::optional<PassthroughData> passthrough = it->second.second;
  const std::string& pid = data.SanitizedProductId();
  const std::string requestId = RequestIdOrEmpty(passthrough);
  // On a timeout or a failed store the entry is left in the map, so the game can call
  // FinishTransaction again with the same ID.
  if (wait == StoreWait::TimedOut) {
    // The cast to whole seconds cuts off the fraction: a timeout of 2500 ms is reported as 2s.
    const std::string message = core::Format(
        "Timed out after {0}s waiting for store to initialize.  Not finishing transaction for product ID "
        "{1}, "
        "transaction_id={2}. code=finish_transaction_store_init_timed_out",
        std::chrono::duration_cast<std::chrono::seconds>(settings_->StoreInitTimeout()).count(), pid,
        transactionId);
    Log::Warn("{0}", message);
    Track(Taxonomy{"finishPurchase", "failed", pid, "timeout", transactionId}, requestId);
    return ResultTask::FromResult(Failure(message));
  }
  if (wait == StoreWait::Failed) {
    const std::string message = core::Format(
        "Store failed to initialize. Not finishing transaction for product ID {0}, transaction_id={1}. "
        "code=finish_transaction_store_init_failed",
        pid, transactionId);
    Log::Warn("{0}", message);
    Track(Taxonomy{"finishPurchase", "failed", pid, "store_init_failed", std::nullopt}, requestId);
    return ResultTask::FromResult(Failure(message));
  }
  // The store's task can outlive the purchaser, and a weak pointer lets the continuation notice
  // that without keeping the purchaser alive.
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  return Store()->FinishPurchase(data).ContinueWithUnwrap(
      [weak, transactionId, pid, requestId, passthrough](const ResultTask& done) -> ResultTask {
        const auto self = weak.lock();
        // A faulted or cancelled task is passed on as it is, so the caller sees the store's own
        // error and the entry stays pending. If the purchaser is gone, the store's outcome is
        // returned without any bookkeeping.
        if (!self || !done.IsCompletedSuccessfully()) return done;
        const core::Result<>& result = done.Result();
        if (result.IsSuccessful()) {
          // The entry goes only once the store has confirmed. Erasing it earlier would make a
          // retry after a failed finish end in the "not valid" error.
          self->transactionsPendingCompletion_.erase(transactionId);
          std::optional<std::int64_t> elapsed;
          if (passthrough) {
            // The saved request has done its work when the purchase is finished, so it leaves the
            // repository together with the pending entry.
            self->passthroughDataRepository_->Remove(passthrough->PurchaseRequestId);
            elapsed = passthrough->MillsecondsSinceStartTime();
          }
          self->Track(Taxonomy{"finishPurchase", "completed", pid, std::string(), transactionId}, requestId,
                      elapsed);
          return ResultTask::FromResult(core::Result<>::Success());
        }
        // A failed result may come without error details; the message is then empty, and the
        // transaction ID in the returned failure still identifies the purchase.
        const std::string message = result.ErrorInfo() ? result.ErrorInfo()->Message() : std::string();
        self->Track(Taxonomy{"finishPurchase", "failed", pid, message, transactionId}, requestId);
        return ResultTask::FromResult(
            Failure("FinishPurchase failed for transaction_id=" + transactionId + ". " + message));
      });
}

// --- restoring ---

void InAppPurchaser::RestorePurchases() {
  Log::Trace("Entered InAppPurchaser.RestorePurchases()");
  if (!storeInitTask_) {
    Log::Error(kNotInitialized);
    // Listeners are told of the failure too, so a game that waits for the restore event is not
    // left waiting.
    OnPurchaseRestoredEvent(false, {});
    return;
  }
  // Not awaited: the outcome reaches the listeners through OnPurchaseRestoredEvent.
  (void)AfterStoreWait<void>([](InAppPurchaser& self, StoreWait wait) {
    if (wait == StoreWait::TimedOut) {
      Log::Warn("Timed out after {0}s waiting for store to initialize during restore purchases.",
                std::chrono::duration_cast<std::chrono::seconds>(self.settings_->StoreInitTimeout()).count());
      self.OnPurchaseRestoredEvent(false, {});
    } else if (wait == StoreWait::Failed) {
      Log::Warn("Store failed to initialize. Could not restore purchases.");
      self.OnPurchaseRestoredEvent(false, {});
    } else {
      // No event is raised on this path: the store has only been asked, and the callback ends
      // before the answer is known.
      self.Store()->RestorePurchases();
    }
    return platform::Task<void>::CompletedTask();
  });
}

void InAppPurchaser::OnPurchaseRestoredEvent(bool status,
                                             const std::vector<payments::PurchaseRestored>& restored) {
  Log::Trace("Entered InAppPurchaser.OnPurchaseRestoredEvent() status = {0}", status ? "True" : "False");
  if (purchaseRestored_.HasHandlers()) {
    // An exception from a listener is logged and stops here, so it does not reach the code that
    // reported the restore, and the tracking below still happens.
    try {
      purchaseRestored_.Raise(*this, PurchaseRestoredEventArgs(status, restored));
    } catch (...) {
      Log::Error(std::current_exception(),
                 "An error occurred at onPurchaseRestore callback. code=purchase_restored_event_exception");
    }
  }
  Track(Taxonomy{"purchase", "restored", status ? "True" : "False", std::nullopt, std::nullopt},
        std::nullopt);
}

// --- history ---

platform::Task<FetchTransactionHistoryResult> InAppPurchaser::FetchTransactionHistory(
    const TransactionHistoryRequest& request) {
  Log::Trace("Entered InAppPurchaser.FetchTransactionHistory() transactionHistoryRequest = {0}",
             request.ToString());
  // The history comes from the payments service and not from the store, so this method needs no
  // store wait, but it cannot work without the service.
  if (!inAppPurchaseService_) {
    constexpr const char* kNoService =
        "Unable to FetchTransactionHistory because there is no payments service. "
        "code=iap_fetch_transaction_history_no_service";
    Log::Error(kNoService);
    return platform::Task<FetchTransactionHistoryResult>::FromResult(FetchTransactionHistoryResult(
        std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(kNoService))));
  }
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  return core::threading::VTaskExtensions::CallbackOrLogErrors(
      inAppPurchaseService_->FetchTransactionHistory(request.Page, request.PerPage), &Log::Instance(),
      "FetchTransactionHistory", [weak](const platform::Task<InAppPurchaseServiceResult>& done) {
        const auto self = weak.lock();
        // With the purchaser gone there is nothing to read the answer with, so the callback ends
        // by throwing a cancellation instead of returning an empty history that would look real.
        if (!self) throw platform::TaskCanceledException();
        return self->ReadHistory(done.Result());
      });
}

// Turns the service's answer into a list with the latest transaction first. A failed answer or a
// missing list gives an error result, while a flaw in a single entry is tolerated, so one bad
// record does not hide the others.
FetchTransactionHistoryResult InAppPurchaser::ReadHistory(const InAppPurchaseServiceResult& result) const {
  if (!result.IsSuccessful()) {
    Log::Warn("Failed to retrieve transaction history");
    return FetchTransactionHistoryResult(result.ErrorInfo());
  }
  const JsonValue* listValue = result.Response() ? result.Response()->Find("transaction_history") : nullptr;
  const auto* list = listValue ? listValue->GetIf<JsonValue::List>() : nullptr;
  // The pointer is null in three cases: no response, no "transaction_history" key, or a value that
  // is not a list. An empty list is none of these and gives a successful, empty history.
  if (list == nullptr) {
    Log::Warn("Failed to retrieve transaction history");
    return FetchTransactionHistoryResult(std::make_shared<core::ErrorInfo<>>(
        core::AnyValue(), std::string("History list could not be found in response")));
  }
  std::vector<TransactionHistory> history;
  for (const JsonValue& element : *list) {
    const JsonObject* entry = element.GetIf<JsonObject>();
    // Elements that are not objects are skipped without failing the rest.
    if (entry == nullptr) continue;
    // Reads a field as text; a missing key and a value of another type, such as a number, both
    // give nullopt.
    const auto text = [&](std::string_view key) -> Text {
      const JsonValue* value = entry->Find(key);
      const std::string* found = value ? value->GetIf<std::string>() : nullptr;
      return found ? Text(*found) : std::nullopt;
    };
    TransactionHistory item;
    item.TransactionId = text("transaction_identifier");
    item.os = text("os");
    item.ProductId = text("product_id");
    const std::string occurredAt = text("occurred_at").value_or("");
    if (auto date = ParseWithOffset(occurredAt)) {
      item.TransactionDateTimeOffset = *date;
    } else {
      Log::Warn("Transaction date {0} is not in an acceptable format", occurredAt);
      // An entry with an unreadable date is kept and dated with the current time, so it sorts
      // among the most recent ones. The warning above is the only sign that the date is not the
      // service's.
      item.TransactionDateTimeOffset = core::ToLocalTime(core::TimeUtil::CurrentDateTime());
    }
    history.push_back(std::move(item));
  }
  // Later dates come first. The stable sort keeps entries with equal dates in the order in which
  // the service sent them.
  std::stable_sort(history.begin(), history.end(),
                   [](const TransactionHistory& a, const TransactionHistory& b) {
                     return a.TransactionDate() > b.TransactionDate();
                   });
  return FetchTransactionHistoryResult(std::move(history));
}

}  // namespace kavrik::payments

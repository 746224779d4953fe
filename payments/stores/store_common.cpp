/*
 * Carries the bookkeeping between the purchaser's calls and the native plugin's later answers.
 * Purchases and finishes wait as completion sources in two maps, keyed by product id and by finish
 * id; an answer, a time-out or an exception can end them, and the first one wins because they are
 * completed with TrySetResult. A products fetch runs from the catalog service through
 * AfterCatalog, StoreFetchProducts with its retries, AfterStoreFetch and PopulateItems. Delayed
 * work holds the store weakly and gives up once it is gone, so a shared_ptr must own the store
 * before these calls.
 */
#include "payments/stores/store_common.h"

#include <algorithm>

#include "core/engine/plugin_callback_bridge.h"
#include "core/json/json.h"
#include "core/logging/log_level.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "payments/retry_helper.h"
#include "payments/stores/callback_masking.h"
#include "payments/task_errors.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<StoreCommon>;
using core::JsonObject;
using core::JsonValue;
using core::threading::VTaskExtensions;
using FetchTask = platform::Task<FetchProductsResult>;

// The parts "a", "b" and "c" give "a|b|c". The bar is left out while the text is still empty, so
// the parts must not be empty; UnregisterCallbacks splits the text at the same character.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : "|") + part;
  return joined;
}

}  // namespace

StoreCommon::StoreCommon(const StoreDependencies& dependencies)
    : inAppPurchaser(dependencies.inAppPurchaser),
      inAppPurchaseSettings(dependencies.settings),
      catalogService(dependencies.catalogService),
      trackService(dependencies.trackService),
      inAppPurchaseService(dependencies.inAppPurchaseService),
      PassthroughDataRepository(dependencies.repository) {
  // The repository is required at construction because the saved-request lookups below use it
  // without a null check.
  core::Preconditions::NotNull(PassthroughDataRepository, "passthroughDataRepository");
}

StoreCommon::~StoreCommon() {
  // Ends the delays that AfterTimeOut linked to this token. Callbacks already taken off the bridge
  // are no problem for the next call, which then returns at once.
  lifetime_.Cancel();
  UnregisterCallbacks();
}

// --- callbacks ---

std::optional<std::string> StoreCommon::GetCallbacksInString() {
  // The ids are registered once and handed out again until UnregisterCallbacks resets the text, so
  // repeated calls take no further places on the bridge.
  if (pluginBridgeCallbacks_ && !pluginBridgeCallbacks_->empty()) return *pluginBridgeCallbacks_;
  using Handler = void (StoreBase::*)(const CallbackResult&);
  // The order of this table is the order of the ids in the joined text. The text carries no names,
  // so moving an entry changes which callback stands at which place. Calls through these
  // base-class member pointers are virtual and reach the adapter's override.
  const Handler handlers[] = {&StoreBase::OnInitializationCallback, &StoreBase::OnGetProductsCallback,
                              &StoreBase::OnPurchaseCallback,       &StoreBase::OnRestorePurchaseCallback,
                              &StoreBase::OnFinishPurchaseCallback, &StoreBase::OnNativeLogCallback,
                              &StoreBase::OnGetUserDataCallback};
  std::vector<std::string> ids;
  // The bridge holds the lambdas until they are unregistered. A shared reference in them would
  // keep the store alive, and its destructor, which unregisters them, would not run.
  const std::weak_ptr<StoreCommon> weak = weak_from_this();
  for (const Handler handler : handlers) {
    auto id = core::PluginCallbackBridge::Instance().RegisterPluginCallback(
        [weak, handler](const CallbackResult& result) {
          if (const auto store = weak.lock()) (store.get()->*handler)(result);
        },
        true);
    if (!id) {
      // The plugin would call back with an empty id that nobody answers: the store is refused now.
      Log::Error(
          "StoreCommon.GetCallbacksInString: the plugin callback bridge is full; the store cannot be "
          "initialized");
      // Gives back the ids registered so far, so a refused store leaves none behind. The member
      // stays unset, and a later call starts again from the first handler.
      for (const auto& registered : ids)
        core::PluginCallbackBridge::Instance().UnregisterCallback(registered);
      return std::nullopt;
    }
    ids.push_back(*id);
  }
  pluginBridgeCallbacks_ = Joined(ids);
  Log::Trace("pluginBridgeCallbacks = {0}", *pluginBridgeCallbacks_);
  return *pluginBridgeCallbacks_;
}

void StoreCommon::UnregisterCallbacks() {
  if (!pluginBridgeCallbacks_ || pluginBridgeCallbacks_->empty()) return;
  // This view points into the member's text, so the member is reset after the loop and not before.
  // With "a|b|c" the rounds release "a", "b" and "c"; the last one finds no bar and ends the loop.
  std::string_view rest = *pluginBridgeCallbacks_;
  while (true) {
    const auto bar = rest.find('|');
    core::PluginCallbackBridge::Instance().UnregisterCallback(std::string(rest.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  pluginBridgeCallbacks_.reset();
}

// --- waiting purchases and finishes ---

bool StoreCommon::CreateOrGetPurchaseTaskForProductId(const std::string& productId, Source& source) {
  // A purchase that already waits for this product is joined: the caller gets its source and
  // false, and the timer already running stays in force. True means that a new source was stored
  // and a new timer was requested.
  if (const auto it = currentPurchasesTaskDict_.find(productId); it != currentPurchasesTaskDict_.end()) {
    source = it->second;
    return false;
  }
  source = Source();
  currentPurchasesTaskDict_.emplace(productId, source);
  // A mark left by an earlier purchase of the product would make a time-out of this one look like
  // a wait for approval, and the failed event would be left out.
  awaitingApproval_.erase(productId);
  EndPurchaseAfterTimeOut(productId, source);
  return true;
}

// Runs onTimeOut when the delay has run to its end, the source is still open and the store still
// exists. The source itself is not touched here; ending it is the handler's task.
void StoreCommon::AfterTimeOut(const Source& source, core::TimeSpan timeout,
                               std::function<void(StoreCommon&)> onTimeOut) {
  // A zero or negative time-out means no limit: no timer is made, and the source stays open until
  // something else ends it.
  if (!inAppPurchaseSettings || timeout <= core::TimeSpan::zero()) return;
  // The delay ends with the source, or when the store goes: no timer of an answered purchase (or of
  // a store that is gone) stays queued on the dispatcher.
  auto cancel = std::make_shared<platform::CancellationTokenSource>(
      platform::CancellationTokenSource::CreateLinkedTokenSource(lifetime_.Token()));
  const std::weak_ptr<StoreCommon> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(timeout, cancel->Token(), inAppPurchaseSettings->ThreadDispatcher())
      .ContinueWith([weak, source, onTimeOut = std::move(onTimeOut)](const platform::Task<void>& delay) {
        if (delay.IsFaulted()) delay.MarkExceptionObserved();
        // A cancelled delay means that the source was answered or the store is going away. The
        // second test covers an answer that arrived after the delay had ended but before this
        // continuation ran.
        if (!delay.IsCompletedSuccessfully() || source.Task().IsCompleted()) return;
        if (const auto store = weak.lock()) onTimeOut(*store);
      });
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)source.Task().ContinueWith([cancel](const platform::Task<core::Result<>>&) { cancel->Cancel(); });
}

void StoreCommon::EndPurchaseAfterTimeOut(const std::string& productId, const Source& source) {
  AfterTimeOut(source, PurchaseTimeout(),
               [productId, source](StoreCommon& store) { store.OnPurchaseTimedOut(productId, source); });
}

void StoreCommon::OnPurchaseTimedOut(const std::string& productId, Source source) {
  const auto it = currentPurchasesTaskDict_.find(productId);
  // The product id alone is not enough. If the first purchase was answered and a second one of the
  // same product now waits, a late timer of the first finds the second's entry; comparing the
  // tasks keeps it from ending the wrong purchase.
  if (it == currentPurchasesTaskDict_.end() || !(it->second.Task() == source.Task())) return;
  currentPurchasesTaskDict_.erase(it);
  const bool waitingForApproval = awaitingApproval_.erase(productId) > 0;
  Log::Warn("Store purchase timed out. product_id={0} waiting_for_approval={1} code={2}purchase_timed_out",
            productId, waitingForApproval ? "True" : "False", StorePrefix());
  // The entry is already out of the map at this point, so whoever continues on this result can
  // start a new purchase of the same product with a fresh source.
  source.TrySetResult(core::Result<>::Error(core::AnyValue(), std::string(kStorePurchaseTimedOut)));
  // The waiting task ends with the time-out error, but no failure is announced: the transaction is
  // still undecided and its outcome can come later.
  if (waitingForApproval) return;
  const auto purchaser = inAppPurchaser.lock();
  const auto factory = TransactionFactory();
  if (!purchaser || !factory) return;
  // A time-out brings no transaction id, so the failed record is paired with the newest saved
  // request of this product that has no transaction yet.
  purchaser->OnPurchaseFailedEvent(
      factory->CreateFailed(productId, TransactionFactoryBase::ErrorType::PurchaseError,
                            std::string(kStorePurchaseTimedOut)),
      NewestUnassociatedRequest(productId));
}

std::optional<StoreCommon::Source> StoreCommon::GetPurchaseCompletionSourceForProductId(
    const std::optional<std::string>& productId) const {
  if (!productId) return std::nullopt;
  const auto it = currentPurchasesTaskDict_.find(*productId);
  return it == currentPurchasesTaskDict_.end() ? std::nullopt : std::optional<Source>(it->second);
}

// Ends the waiting purchase when the record carries an outcome and tells whether one was waiting.
// The task's success says that the store has answered, not that the purchase went through: a
// Failed or Cancelled record also ends it with success.
bool StoreCommon::CheckAndCompletePurchaseTask(const TransactionData* record) {
  Log::Trace("Entered StoreCommon.CheckAndCompletePurchaseTask() transactionData={0}",
             record ? record->ToString() : std::string("null"));
  if (record == nullptr) return false;
  // PendingApproval is only noted, and only while a purchase of the product waits. The switch
  // below then returns false, so the task stays open; the note is what OnPurchaseTimedOut reads to
  // hold back the failed event.
  if (record->State() == TransactionState::PendingApproval && !record->ProductId().empty() &&
      currentPurchasesTaskDict_.count(record->ProductId()) > 0) {
    awaitingApproval_.insert(record->ProductId());
  }
  switch (record->State()) {
    case TransactionState::Failed:
    case TransactionState::Pending:
    case TransactionState::Cancelled:
    case TransactionState::Completed: break;
    default: return false;
  }
  if (record->ProductId().empty()) {
    Log::Warn("CheckAndCompletePurchaseTask: productId is null or empty");
    return false;
  }
  const auto it = currentPurchasesTaskDict_.find(record->ProductId());
  if (it == currentPurchasesTaskDict_.end()) return false;
  // The source is copied before the erase, which destroys the map's element, and completed after
  // it, so a continuation that buys the product again does not find the old entry.
  Source source = it->second;
  currentPurchasesTaskDict_.erase(it);
  awaitingApproval_.erase(record->ProductId());
  source.TrySetResult(core::Result<>::Success());
  return true;
}

StoreCommon::Source StoreCommon::CreateOrGetFinishTaskForId(const std::string& id) {
  // try_emplace makes a source only when the id is new. A second finish of the same id shares the
  // first one's source, and its timer is not started twice.
  const auto [it, created] = currentFinishTaskDict_.try_emplace(id);
  if (created) EndFinishAfterTimeOut(id, it->second);
  return it->second;
}

void StoreCommon::EndFinishAfterTimeOut(const std::string& id, const Source& source) {
  // The init-capture makes a copy that is not const, which TrySetResult needs; a plain capture of
  // the const reference would stay const even in a mutable lambda.
  AfterTimeOut(source, PurchaseTimeout(), [id, source = Source(source)](StoreCommon& store) mutable {
    const auto it = store.currentFinishTaskDict_.find(id);
    // As with purchases, a timer may only end the finish it was started for, not a newer one with
    // the same id. Unlike a purchase time-out, this one raises no event on the purchaser.
    if (it == store.currentFinishTaskDict_.end() || !(it->second.Task() == source.Task())) return;
    store.currentFinishTaskDict_.erase(it);
    Log::Warn("Store finish timed out. id={0} code={1}finish_timed_out", id, store.StorePrefix());
    source.TrySetResult(core::Result<>::Error(core::AnyValue(), std::string(kStoreFinishTimedOut)));
  });
}

std::optional<StoreCommon::Source> StoreCommon::GetFinishCompletionSourceForId(
    const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  const auto it = currentFinishTaskDict_.find(*id);
  return it == currentFinishTaskDict_.end() ? std::nullopt : std::optional<Source>(it->second);
}

bool StoreCommon::CheckAndSetFinishTaskResult(const std::optional<std::string>& id,
                                              const core::Result<>& result) {
  // The returned value tells whether the id could be used, not whether a finish was waiting: an
  // unknown id, such as one whose finish has timed out, also gives true, with a warning.
  if (!id || id->empty()) {
    Log::Warn("CheckAndSetFinishTaskResult: productId is null or empty !");
    return false;
  }
  const auto it = currentFinishTaskDict_.find(*id);
  if (it == currentFinishTaskDict_.end()) {
    Log::Warn("CheckAndSetFinishTaskResult: completion source was null");
    return true;
  }
  Source source = it->second;
  currentFinishTaskDict_.erase(it);
  source.TrySetResult(result);
  return true;
}

void StoreCommon::FailSource(const std::optional<Source>& source, const std::exception_ptr& exception) {
  if (!source || source->Task().IsCompleted()) return;
  // An ended source may be completed again later; TrySetResult then answers false, nothing fails.
  Source target = *source;
  target.TrySetResult(core::Result<>::Error(core::AnyValue(), MessageOf(exception), nullptr, exception));
}

// --- saved requests ---

std::optional<PassthroughData> StoreCommon::FindPassthroughData(
    const std::optional<std::string>& transactionId, const std::string& productId) {
  Log::Trace("Entered FindPurchaseRequest with transactionId {0} and productId {1}",
             transactionId.value_or(""), productId);
  if (transactionId) {
    // A transaction that is already tied to a request gets that request back, so the search by
    // product below is for transactions seen for the first time.
    if (auto found = PassthroughDataRepository->FindByTransactionId(*transactionId)) return found;
  }
  // For a new transaction "t1" of product "gems", the newest "gems" request without a transaction
  // is taken and tied to "t1"; the next lookup with "t1" then finds it by id. If tying fails, the
  // request is still returned and a warning is logged.
  auto newest = NewestUnassociatedRequest(productId);
  if (!newest) return std::nullopt;
  if (transactionId && !transactionId->empty() &&
      !PassthroughDataRepository->Associate(newest->PurchaseRequestId, *transactionId)) {
    Log::Warn(
        "Unable to Associate Transaction with PassthroughData stored in the Repository. "
        "purchaseRequestId={0}, "
        "transactionId={1}",
        newest->PurchaseRequestId, *transactionId);
  }
  return newest;
}

// Without a product id, the requests of all products are candidates. A request that already has a
// transaction is left out, so one purchase does not take over the data of another.
std::optional<PassthroughData> StoreCommon::NewestUnassociatedRequest(
    const std::optional<std::string>& productId) const {
  const auto candidates = PassthroughDataRepository->SelectMany(
      [&productId](const PassthroughData& data, const std::optional<std::string>& associated) {
        return !associated.has_value() && (!productId || data.ProductId == *productId);
      });
  const PassthroughData* newest = nullptr;
  for (const auto& candidate : candidates) {
    // The strict comparison keeps the first of two requests with equal start times. The pointer
    // refers to an element of candidates, so the return below copies it.
    if (newest == nullptr || candidate.StartTime > newest->StartTime) newest = &candidate;
  }
  return newest ? std::optional<PassthroughData>(*newest) : std::nullopt;
}

// --- plugin answers ---

std::optional<JsonObject> StoreCommon::GetMergedDataErrorDictionary(const CallbackResult* result) {
  if (result == nullptr) return std::nullopt;
  JsonValue data = core::Json::Deserialize(result->DataAsString().value_or(""));
  auto* merged = data.GetIf<JsonObject>();
  if (merged == nullptr) return std::nullopt;
  const JsonValue error = core::Json::Deserialize(result->ErrorAsString().value_or(""));
  if (const auto* errors = error.GetIf<JsonObject>()) {
    for (const auto& [key, value] : *errors) {
      // On a key present in both, the data's value stays and the error's value is only reported:
      // data {"code":1} with error {"code":2,"text":"x"} gives {"code":1,"text":"x"}.
      if (merged->Contains(key)) {
        core::Log<StoreBase>::Error("GetMergedDataErrorDictionary founds equal key: {0}", key);
      } else {
        merged->Set(key, value);
      }
    }
  }
  return std::move(*merged);
}

std::string StoreCommon::GetMergedDataErrorDictionaryAsString(const CallbackResult* result) {
  const auto merged = GetMergedDataErrorDictionary(result);
  // Without a merged object the text is that of a JSON null, so callers get valid JSON in both
  // cases.
  return merged ? core::Json::Serialize(JsonValue(*merged)) : core::Json::Serialize(JsonValue());
}

core::Result<std::vector<JsonObject>, std::shared_ptr<core::ErrorInfo<>>>
StoreCommon::FetchProductResultToProductsList(const JsonObject& response, std::string_view key) {
  using R = core::Result<std::vector<JsonObject>, std::shared_ptr<core::ErrorInfo<>>>;
  const auto fail = [] {
    const std::string text = "Unable to parse FetchProduct result to List of Products";
    return R::Error(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), text), text);
  };
  const auto* list = core::CollectionsUtil::GetList(response, key);
  // The list is read whole or not at all: a missing list or a single element that is not an object
  // fails the call, while an empty list succeeds with no products.
  if (list == nullptr) return fail();
  std::vector<JsonObject> products;
  for (const auto& element : *list) {
    const auto* object = element.GetIf<JsonObject>();
    if (object == nullptr) return fail();
    products.push_back(*object);
  }
  return R::Success(std::move(products));
}

std::string StoreCommon::GetNativeLogCodeMessage(std::int32_t code, const std::string& nativeMessage) const {
  // Code 7 with the native message "busy" gives the store's own text for 7, followed by "
  // ResponseCode=7 NativeMessage=busy".
  std::string message = GetMessageForNativeLogCode(code) + core::Format(" ResponseCode={0}", code);
  if (!nativeMessage.empty()) message += core::Format(" NativeMessage={0}", nativeMessage);
  return message;
}

void StoreCommon::OnNativeLogCallback(const CallbackResult& result) {
  Log::Trace("OnNativeLogCallback::Entered StoreCommon.OnNativeLogCallback() callbackResult = {0}",
             result.ToString());
  const auto merged = GetMergedDataErrorDictionary(&result);
  if (!merged) {
    Log::Warn("OnNativeLogCallback:: invalid callbackResult={0}", result.ToString());
    return;
  }
  const int code = core::CollectionsUtil::GetInt(*merged, "logCode", 0);
  // 0 is the default for a missing key, so a plugin that sends the code 0 is treated as if it had
  // sent none.
  if (code == 0) {
    Log::Warn("OnNativeLogCallback:: callbackResult={0} does not contain required key {1}", result.ToString(),
              "logCode");
    return;
  }
  const std::string message = core::CollectionsUtil::GetString(*merged, "logMessage", "");
  const std::string tag = core::CollectionsUtil::GetString(*merged, "logTag", "UndefinedTag");
  const int level = core::CollectionsUtil::GetInt(*merged, "logLevel", 0);
  // The number comes from the plugin and is cast to the enum below, so it must lie between 0 and
  // the value of Error. A missing level reads as 0 and passes.
  if (level < 0 || level > static_cast<int>(core::logging::LogLevel::Error)) {
    Log::Warn("OnNativeLogCallback:: invalid log level {0}", level);
    return;
  }
  Log::Instance().LogAt(static_cast<core::logging::LogLevel>(level), nullptr,
                        "OnNativeLogCallback:: {0}: {1}", tag, GetNativeLogCodeMessage(code, message));
}

void StoreCommon::OnGetUserDataCallback(const CallbackResult& result) {
  Log::Trace("Entered StoreCommon::OnGetUserDataCallback() callbackResult={0}", result.ToString());
}

platform::Task<VStoreDataResult> StoreCommon::GetVStoreData() {
  return platform::Task<VStoreDataResult>::FromResult(VStoreDataResult(std::make_shared<core::ErrorInfo<>>(
      core::AnyValue(),
      std::string("Varlo Store is currently only supported by Google Play, Amazon, and Apple."))));
}

platform::Task<InAppPurchaseServiceResult> StoreCommon::InitializePurchase(const RequestPtr& request) {
  Log::Trace("Entered StoreCommon.InitializePurchase() purchaseRequest = {0}",
             request ? request->ToString() : std::string("null"));
  OptionalText locale;
  OptionalText currency;
  const auto purchaser = inAppPurchaser.lock();
  // The web locale and currency go along only when the active store is not a mobile one. For a
  // mobile store, or when the purchaser is gone, both stay none.
  if (!inAppPurchaseSettings->IsActiveStoreMobile() && purchaser) {
    locale = purchaser->WebLocale();
    currency = purchaser->WebCurrency();
  }
  return inAppPurchaseService->InitializePurchase(request, locale, currency, std::nullopt, std::nullopt,
                                                  std::nullopt);
}

void StoreCommon::StopRetries() {
  // The flag comes first because the forced attempts below check it and return a cancelled task.
  // Set later, ForceRetryNow could start one more real request to the store.
  retriesStopped_ = true;
  // The local copy keeps the helper alive through both calls, even if work they set off replaces
  // the member.
  if (const auto helper = listingRetryer_) {
    helper->Stop();
    helper->ForceRetryNow();  // its next attempt is refused at once
  }
  if (const auto helper = restoreRetryer_) {
    helper->Stop();
    helper->ForceRetryNow();
  }
  if (catalogService) catalogService->Dispose();
}

void StoreCommon::RunRestoreRetries(std::string storeName, std::function<RestoreTask()> reclaim,
                                    std::int32_t maxRetries, core::logging::LoggerBase* log,
                                    std::function<void(const RestoreTask&)> report) {
  // Both lambdas hold the store weakly, so a long series of retries does not keep it alive.
  const std::weak_ptr<StoreCommon> weak = weak_from_this();
  auto helper = std::make_shared<RetryHelper<RestorePurchasesResult>>(
      RetryOperation<RestorePurchasesResult>{std::move(storeName), "Reclaim",
                                             [weak, reclaim = std::move(reclaim)] {
                                               const auto store = weak.lock();
                                               // Checked before each attempt, so the flag also
                                               // refuses the attempts of a helper that a later call
                                               // has replaced in restoreRetryer_.
                                               if (!store || store->retriesStopped_)
                                                 return RestoreTask::FromCanceled();
                                               return reclaim();
                                             }},
      maxRetries, inAppPurchaseSettings->TransactionRetryInitialDelay(),
      inAppPurchaseSettings->TransactionRetryIntervalMultiplier(),
      inAppPurchaseSettings->TransactionMaxRetryDelay(), log, inAppPurchaseSettings->ThreadDispatcher());
  // Stored before RunTask so that StopRetries can reach the helper from the first attempt on.
  restoreRetryer_ = helper;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)helper->RunTask().ContinueWith([weak, report = std::move(report)](const RestoreTask& done) {
    const auto store = weak.lock();
    // After a stop the report is dropped, but a fault is still marked as observed since nobody
    // else will read it. Otherwise report gets the ended task as it is, faulted or cancelled
    // included, and has to handle those states itself.
    if (!store || store->retriesStopped_) {
      if (done.IsFaulted()) done.MarkExceptionObserved();
      return;
    }
    report(done);
  });
}

// --- native plugin stores ---

platform::Task<core::Result<>> StoreCommon::StartInitialization(Source source,
                                                                const std::function<void()>& start,
                                                                std::string timeoutMessage,
                                                                std::string timeoutWarning,
                                                                std::string_view exceptionTemplate) {
  try {
    // The timer is set before start, so a plugin that does not answer is covered from the
    // beginning, and an answer given inside start cancels it.
    AfterTimeOut(source, inAppPurchaseSettings->StoreInitTimeout(),
                 [source, timeoutMessage = std::move(timeoutMessage),
                  timeoutWarning = std::move(timeoutWarning)](StoreCommon&) mutable {
                   // The warning depends on TrySetResult: if another outcome has ended the source
                   // first, the time-out changes nothing and is not logged.
                   if (source.TrySetResult(core::Result<>::Error(core::AnyValue(), timeoutMessage)))
                     Log::Warn("{0}", timeoutWarning);
                 });
    start();
  } catch (...) {
    const auto error = std::current_exception();
    FinalizeTaskWithException(source, error, exceptionTemplate, MessageOf(error));
  }
  return source.Task();
}

platform::Task<core::Result<>> StoreCommon::StartPurchase(const std::string& productId,
                                                          const std::function<void()>& ask,
                                                          std::string_view exceptionTemplate) {
  Source source;
  // The source is in the map before ask runs, so a callback that comes during ask finds it. A
  // second caller for the same product gets the task of the purchase that already waits.
  CreateOrGetPurchaseTaskForProductId(productId, source);
  try {
    ask();
  } catch (...) {
    // An exception from ask is turned into the outcome of the source, so the caller finds it in
    // the returned task and needs no catch of its own.
    const auto error = std::current_exception();
    FinalizeTaskWithException(source, error, exceptionTemplate, MessageOf(error));
  }
  return source.Task();
}

void StoreCommon::TrackForSession(const Taxonomy& taxonomy) {
  const auto purchaser = inAppPurchaser.lock();
  if (trackService) {
    // When the purchaser is gone the count is still sent, without a session id.
    trackService->LogCount("inAppPurchase", 1, taxonomy,
                           purchaser ? Text(purchaser->SessionId()) : std::nullopt);
  }
}

std::optional<JsonObject> StoreCommon::ReadPurchaseCallback(const CallbackResult& result,
                                                            std::string& callbackJson) {
  TrackForSession(Taxonomy{"purchase", "purchase_callback", "", "start", std::nullopt});
  auto merged = GetMergedDataErrorDictionary(&result);
  // Filled in before the check below, so the caller has the masked text for its own log lines even
  // when none is returned. Error lines use this text and not the raw result.
  callbackJson = MaskedCallbackText(result);
  if (!merged) {
    Log::Error(
        "Purchase callback response is null. response_string={0} code={1} "
        "category=purchase_callback_invalid_response_data",
        callbackJson, PurchaseFailureString());
  }
  return merged;
}

// --- products fetch ---

void StoreCommon::TrackGetProducts(const char* phylum, Text clazz, Text family, Text genus) {
  if (!trackService) return;
  trackService->LogCount(
      "inAppPurchase", 1,
      Taxonomy{"get_products", phylum, std::move(clazz), std::move(family), std::move(genus)}, std::nullopt);
}

FetchTask StoreCommon::FetchProducts() {
  Log::Trace("Entered StoreCommon.FetchProducts()");
  // Calls made during a running fetch share its task. Once it has ended, with success or not, the
  // next call starts a new fetch.
  if (fetchProductsTask_ && !fetchProductsTask_.IsCompleted()) return fetchProductsTask_;
  const std::weak_ptr<StoreCommon> weak = weak_from_this();
  fetchProductsTask_ = VTaskExtensions::Callback(
      catalogService->FetchProducts(), [weak](const platform::Task<FetchCatalogProductsResult>& done) {
        const auto store = weak.lock();
        if (!store) return FetchTask::FromCanceled();
        // An exception thrown while handling the catalog's answer becomes a FetchCatalogFailed
        // result, so the caller sees a failed fetch and not a faulted task.
        try {
          return store->AfterCatalog(done);
        } catch (...) {
          const auto error = std::current_exception();
          Log::Error(error, "Exception in S3 catalog initialization callback");
          return FetchTask::FromResult(
              FetchProductsResult(FetchProductsError::FetchCatalogFailed, std::nullopt, nullptr, error));
        }
      });
  return fetchProductsTask_;
}

// Gives the catalog entries of the items the purchaser already has, which stand in when the
// catalog cannot be fetched. Before the first successful fetch this is an empty list, not none, so
// the store step still runs.
std::vector<CatalogProduct> StoreCommon::CurrentCatalogProducts() const {
  std::vector<CatalogProduct> products;
  if (const auto purchaser = inAppPurchaser.lock()) {
    for (const auto& item : purchaser->PurchasableItems()) {
      if (item && item->CatalogInfo) products.push_back(*item->CatalogInfo);
    }
  }
  return products;
}

// A catalog failure does not end the fetch: each failed branch tracks and logs its reason and goes
// on with the products already known. Faulted and cancelled are handled first because Result is
// read only from a task that ran to completion.
FetchTask StoreCommon::AfterCatalog(const platform::Task<FetchCatalogProductsResult>& done) {
  if (done.IsFaulted()) {
    const auto error = TakeFirstError(done);
    TrackGetProducts("failed", "catalog_products_exception", MessageOf(error), std::nullopt);
    Log::Warn(error, "Error occurred fetching catalog products. code=catalog_products_failed");
    return StoreFetchProducts(CurrentCatalogProducts());
  }
  if (done.IsCanceled()) {
    TrackGetProducts("failed", "catalog_products_canceled", std::nullopt, std::nullopt);
    Log::Warn("Fetch products from the catalog service canceled, code=catalog_products_canceled.");
    return StoreFetchProducts(CurrentCatalogProducts());
  }
  const FetchCatalogProductsResult& result = done.Result();
  if (result.IsSuccessful()) return StoreFetchProducts(result.CatalogProducts());
  const auto error = result.ErrorInfo();
  const std::string name(kFetchCatalogProductsErrorNames.Name(error->Error()));
  TrackGetProducts("failed", "catalog_products_not_found", name, std::nullopt);
  // A failed request is logged as a warning; the other catalog errors are logged as errors.
  const auto level = error->Error() == FetchCatalogProductsError::RequestFailed
                         ? core::logging::LogLevel::Warn
                         : core::logging::LogLevel::Error;
  Log::Instance().LogAt(level, nullptr, "Catalog fetch products task failed, error value={0}, message={1}",
                        name, error->Message());
  return StoreFetchProducts(CurrentCatalogProducts());
}

FetchTask StoreCommon::StoreFetchProducts(const std::optional<std::vector<CatalogProduct>>& products) {
  std::string listed = "[ ";
  if (products) {
    for (const auto& product : *products)
      listed += core::Json::Serialize(JsonValue(product.AsDictionary())) + " ";
  }
  Log::Trace("Entered StoreCommon.StoreFetchProducts() catalogProducts = {0}",
             products ? listed + "]" : "null");
  // None means that the catalog gave no list and ends the fetch here. An empty list is accepted
  // and goes on to the store.
  if (!products) {
    return FetchTask::FromResult(
        FetchProductsResult(FetchProductsError::FetchCatalogFailed, std::string("Catalog products is null")));
  }
  std::vector<std::string> ids;
  // A missing id becomes an empty text here, in AfterStoreFetch and in PopulateItems alike, so the
  // lookups by id stay consistent.
  for (const auto& product : *products) ids.push_back(product.ProductId.value_or(std::string()));
  const std::weak_ptr<StoreCommon> weak = weak_from_this();
  RetryOperation<FetchStoreProductsResult> operation{
      "StoreCommon", "FetchStoreProducts", [weak, ids]() {
        const auto store = weak.lock();
        if (!store || store->retriesStopped_) return platform::Task<FetchStoreProductsResult>::FromCanceled();
        return store->FetchStoreProducts(ids);
      }};
  // Kept in a member so that StopRetries can end the waiting between attempts.
  listingRetryer_ = std::make_shared<RetryHelper<FetchStoreProductsResult>>(
      std::move(operation), inAppPurchaseSettings->StoreCatalogMaxRetries(),
      inAppPurchaseSettings->StoreCatalogRetryInitialDelay(),
      inAppPurchaseSettings->StoreCatalogRetryIntervalMultiplier(),
      inAppPurchaseSettings->StoreCatalogMaxRetryDelay(), &Log::Instance(),
      inAppPurchaseSettings->ThreadDispatcher());
  // The continuation keeps its own copy of the products, because the caller's list may be gone
  // when the last attempt ends.
  return VTaskExtensions::Callback(
      listingRetryer_->RunTask(),
      [weak, catalog = *products](const platform::Task<FetchStoreProductsResult>& done) {
        const auto store = weak.lock();
        if (!store) return FetchTask::FromCanceled();
        return FetchTask::FromResult(store->AfterStoreFetch(catalog, done));
      });
}

FetchProductsResult StoreCommon::AfterStoreFetch(const std::vector<CatalogProduct>& products,
                                                 const platform::Task<FetchStoreProductsResult>& done) {
  std::map<std::string, StoreProduct> storeProductMap;
  // Starts as not fetched, and only a successful result changes it. In the other branches the map
  // stays empty, and PopulateItems still builds items from the catalog, with the listings of
  // earlier fetches where there are any.
  PurchasableItemsStatus status = PurchasableItemsStatus::StoreProductsNotFetched;
  if (done.IsFaulted()) {
    const auto error = TakeFirstError(done);
    TrackGetProducts("failed", "store_products_exception", MessageOf(error), std::nullopt);
    Log::Warn(error, "Error occurred fetching store products. code=store_products_failed");
  } else if (done.IsCanceled()) {
    TrackGetProducts("failed", "store_products_canceled", std::nullopt, std::nullopt);
    Log::Warn("Fetching store products canceled. code=store_products_failed");
  } else if (const auto& result = done.Result(); result.IsSuccessful()) {
    for (const auto& product : result.StoreProducts().value_or(std::vector<StoreProduct>())) {
      const std::string id = product.ProductId.value_or(std::string());
      // emplace does not overwrite, so of two listings with the same id the first is kept and the
      // second is only reported.
      if (!storeProductMap.emplace(id, product).second) {
        Log::Warn(
            "Items should not have the same product_id. Your game is incorrectly configured with the item "
            "{0}. "
            "code=duplicate_store_products",
            id);
      }
    }
    status = PurchasableItemsStatus::Successful;
  } else {
    const auto error = result.ErrorInfo();
    TrackGetProducts("failed", "store_products_not_found",
                     std::string(kFetchStoreProductsErrorNames.Name(error->Error())), std::nullopt);
    // A store that cannot be reached is logged as a warning, any other listing error as an error.
    if (error->Error() == FetchStoreProductsError::CouldNotReachStore) {
      Log::Warn("Fetchching store products connectivity issues - {0}", error->Message());
    } else {
      Log::Error("Failed fetching store products - {0}", error->Message());
    }
  }
  return PopulateItems(products, storeProductMap, status);
}

FetchProductsResult StoreCommon::PopulateItems(const std::vector<CatalogProduct>& products,
                                               const std::map<std::string, StoreProduct>& storeProductMap,
                                               PurchasableItemsStatus status) {
  Log::Trace("Entered InAppPurchaser.PopulateItems() catalogProducts = {0}, storeProductMap = {1}",
             products.size(), storeProductMap.size());
  const auto purchaser = inAppPurchaser.lock();
  // The earlier items are read once, before the new list is built, and serve as the source of
  // older listings below.
  const InAppPurchaserBase::ItemMap previous =
      purchaser ? purchaser->PurchasableItemsByProductId() : InAppPurchaserBase::ItemMap();
  FetchProductsResult::Items items;
  std::vector<std::string> invalidIds;
  std::size_t found = 0;
  std::size_t listed = 0;
  for (const auto& product : products) {
    const std::string id = product.ProductId.value_or(std::string());
    std::optional<StoreProduct> storeProduct;
    if (const auto it = storeProductMap.find(id); it != storeProductMap.end()) {
      storeProduct = it->second;
      ++found;
      ++listed;
    } else {
      // The id is reported as invalid even when an older listing fills the gap below, since the
      // store did not confirm it this time.
      invalidIds.push_back(id);
      // A product the store did not list this time keeps the listing of an earlier fetch.
      if (const auto old = previous.find(id);
          old != previous.end() && old->second && old->second->StoreInfo) {
        storeProduct = old->second->StoreInfo;
        ++listed;
      }
    }
    // Every catalog product becomes an item, with or without a listing, so items has the length
    // and order of products.
    items.push_back(std::make_shared<const PurchasableItem>(product, storeProduct));
  }
  // With three catalog products, two of them listed now and the third covered by an earlier fetch,
  // the tracked numbers are 3, 2 and 3.
  TrackGetProducts("succeed", std::to_string(products.size()), std::to_string(found), std::to_string(listed));
  return FetchProductsResult(std::move(items), std::move(invalidIds), status);
}

}  // namespace kavrik::payments

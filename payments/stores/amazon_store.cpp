/*
 * Drives purchases through the Amazon billing plugin: each operation sends a native call and hands
 * back a task, and a matching On...Callback later reads the plugin's JSON answer and completes
 * that task. Start-up, product fetches and user data each keep one pending source or fetch in a
 * member, while purchases are matched by product id and finishes by receipt id. The pending state
 * is therefore set up before the native call goes out, and where CallLogged reports that a call
 * failed, the waiting task is completed on the spot. Start-up also learns the sandbox mode, which
 * later completed purchases carry.
 */
#include "payments/stores/amazon_store.h"

#include <algorithm>

#include "core/json/json.h"
#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "core/util/weak_self.h"
#include "payments/stores/callback_masking.h"
#include "payments/stores/store_callback_reading.h"
#include "payments/task_errors.h"

namespace kavrik::payments {
namespace {

using Log = core::Log<AmazonStore>;
using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;
using core::threading::VTaskExtensions;
using ResultTask = platform::Task<core::Result<>>;

}  // namespace

// Tests presence only: a field that holds an empty string still counts. ParseProducts puts
// products that fail this in the invalid list.
bool AmazonStoreProduct::IsValid() const {
  return ProductId.has_value() && Name.has_value() && Description.has_value() && DisplayPrice.has_value();
}

AmazonTransaction::AmazonTransaction(TransactionData data, std::optional<PassthroughData> passthroughData)
    : Transaction(std::move(data), std::move(passthroughData)) {
  // Read back through Data(), because the `data` parameter was already moved into the base. A
  // transaction without purchase data, or without the Amazon part of it, leaves both fields at
  // their initial values.
  const auto& purchase = Data().Purchase();
  if (purchase && purchase->Amazon) {
    userId_ = purchase->Amazon->UserId;
    sandbox_ = purchase->Amazon->Sandbox;
  }
}

std::shared_ptr<Transaction> AmazonTransactionFactory::Create(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  core::Log<AmazonTransactionFactory>::Trace("Entered AmazonTransactionFactory.Create()");
  return std::make_shared<AmazonTransaction>(data, passthroughData);
}

// Only builds the record; storing it is a separate Save by the caller. The error slot is null, and
// the user id and sandbox flag travel in the Amazon part, where the AmazonTransaction constructor
// looks for them.
TransactionData AmazonTransactionFactory::CreateAmazonComplete(const std::string& productId,
                                                               const std::string& transactionId,
                                                               const std::string& receiptData,
                                                               const std::string& date,
                                                               const std::string& userId, bool sandbox) {
  return TransactionData(productId, TransactionState::Completed, nullptr,
                         std::make_shared<TransactionData::PurchaseData>(
                             transactionId, receiptData, date, TransactionData::AmazonData{userId, sandbox}));
}

// --- construction ---

std::shared_ptr<JavaPlugin> AmazonStore::SharedBillingService() {
  // Shared by all stores in the process. A failed creation leaves it null, so the next call tries
  // again instead of remembering the failure.
  static std::shared_ptr<JavaPlugin> billingService;
  // One plugin object per Java machine: a replaced machine (a test's) gets its own.
  if (!billingService || !billingService->IsHeld()) {
    // An exception here becomes a logged null, so callers need only a null check. Create may also
    // answer null without throwing, which the check after the catch reports.
    try {
      billingService = JavaPlugin::Create(BillingServiceClass, {std::string("PluginCallbackBridge")});
    } catch (const std::exception& error) {
      Log::Error("Could not create {0}: {1}", BillingServiceClass, error.what());
      billingService = nullptr;
    }
    if (!billingService) Log::Error("The Amazon billing plugin {0} is missing", BillingServiceClass);
  }
  return billingService;
}

AmazonStore::AmazonStore(Key, const StoreDependencies& dependencies,
                         std::shared_ptr<AmazonTransactionFactory> factory)
    : BillingPluginStore(dependencies, std::move(factory)) {}

// Only a store with callbacks touches the shared plugin: one without leaves it to the others.
void AmazonStore::UsePluginCallbacks(const std::string& callbacks) {
  // May be null afterwards, and the store still exists. Each later use checks for that: starting
  // up and purchasing throw inside their start function, the others skip the call or answer with a
  // failure.
  billingService_ = SharedBillingService();
  if (billingService_) billingService_->CallLogged("setCallback", {callbacks});
}

// Total over all integers: a code outside the list gets the fallback text, so a new native code
// needs a case here to be readable in logs and errors.
std::string AmazonStore::GetMessageForNativeLogCode(std::int32_t code) const {
  switch (code) {
    case UnexpectedException: return "Unexpected Exception occurred in the native plugin";
    case RemoteException: return "Remote Exception occurred in the native plugin due to connection error";
    case JsonException: return "Json parse exception occurred in the native plugin";
    case ProductDataResponseFailed: return "Amazon native product data response failed";
    case PurchaseResponseFailed: return "Amazon native purchase response failed";
    case PurchaseUpdatesResponseFailed: return "Amazon native purchase updates response failed";
    case UserDataResponseFailed: return "Amazon native user data response failed";
    default: return "Error message not found";
  }
}

// --- initialization ---

ResultTask AmazonStore::Initialize() {
  // A fresh source for each attempt: a completed one cannot be completed again, so a retry after a
  // failure or timeout needs its own.
  initializationCompletionSource_ = Source();
  return StartInitialization(
      *initializationCompletionSource_,
      [this] {
        if (!billingService_) throw std::runtime_error("The Amazon billing plugin is not available");
        billingService_->Call("bindService");
      },
      "Amazon Initialize timeout occurred.",
      "Amazon Initialize timeout occurred, code=amazon_initialize_timeout.",
      "Exception in AmazonStore.Initialize: {0}");
}

// Ends the start-up begun by Initialize. An answer that comes before any Initialize is dropped.
void AmazonStore::OnInitializationCallback(const CallbackResult& result) {
  if (!initializationCompletionSource_) return;
  // Works on a copy, so the result or the exception below reaches this start-up even if the member
  // is replaced meanwhile.
  Source source = *initializationCompletionSource_;
  try {
    const auto merged = GetMergedDataErrorDictionary(&result);
    core::Result<> outcome = core::Result<>::Success();
    if (!merged) {
      // An unreadable answer ends the start-up now; the purchaser's retry starts it again.
      outcome = Failure("Amazon initialization callback was unreadable: " + MaskedCallbackText(result));
    } else if (CollectionsUtil::GetBool(*merged, "status", false)) {
      // Set before the source completes, so code that continues from the start-up already finds
      // the right mode. OnPurchaseCallback stamps it on completed transactions. A failed answer
      // leaves the former value.
      sandboxMode_ = CollectionsUtil::GetBool(*merged, "sandbox_mode", false);
      Log::Info("Amazon sandbox_mode={0}", sandboxMode_);
    } else {
      // The native message is masked before it goes into the failure, because that text travels on
      // to callers and logs.
      outcome = Failure(
          GetNativeLogCodeMessage(CollectionsUtil::GetInt(*merged, "errorCode", 0),
                                  MaskCallbackJson(CollectionsUtil::GetString(*merged, "errorMessage", ""))));
    }
    // Has no effect when the source was already completed, for example when a second answer
    // arrives.
    source.TrySetResult(outcome);
  } catch (...) {
    const auto error = std::current_exception();
    FinalizeTaskWithException(source, error, "Exception in AmazonStore.OnInitializeCallback: {0}",
                              MessageOf(error));
  }
}

// Asks for the held purchases once right after start-up, by the same path as a resume. The answer
// is true whether or not the request could be sent.
bool AmazonStore::PostInitialize() {
  OnResume();
  return true;
}

void AmazonStore::OnResume() {
  if (billingService_) billingService_->CallLogged("getPurchases", {std::string(R"({"reset":false})")});
}

// Callbacks are unregistered before the service is unbound. The plugin object itself stays alive
// in SharedBillingService for other stores.
void AmazonStore::Dispose() {
  UnregisterCallbacks();
  if (billingService_) billingService_->CallLogged("unbindService");
}

// --- products ---

platform::Task<FetchStoreProductsResult> AmazonStore::FetchStoreProducts(
    const std::vector<std::string>& productIds) {
  // Shared by the queued start, the parser and the timeout handler, so it outlives this call and
  // whichever of them runs last.
  auto fetch = std::make_shared<ProductFetch>();
  fetch->ids = productIds;
  const auto weak = core::WeakSelf(*this);
  // Fetches run one after another, because pendingFetch_ holds a single fetch and a product answer
  // is not matched to a fetch by any id. The weak reference keeps a queued fetch from holding the
  // store alive.
  auto native = fetchProductsLock_.Lock([weak, fetch]() {
    const auto store = weak.lock();
    if (!store || fetch->abandoned) return ResultTask::FromCanceled();
    return store->StartFetch(fetch);
  });
  // The parser gets the fetch and not the task's value: the answers lie in productsResponse, and
  // the native task only signals that they are in. If the store is gone by then, the result is
  // CouldNotReachStore.
  return ParseWithinTimeout(
      native,
      [weak, fetch](const ResultTask&) {
        const auto store = weak.lock();
        if (!store)
          return FetchStoreProductsResult(FetchStoreProductsError::CouldNotReachStore, std::nullopt);
        return store->ParseProducts(*fetch);
      },
      inAppPurchaseSettings->StoreFetchProductsTimeout(), inAppPurchaseSettings->ThreadDispatcher(),
      Log::Instance(), "Amazon FetchProducts timeout occurred, code=amazon_fetch_products_timeout.",
      [fetch] {
        // Frees the lock for the next fetch; a fetch still queued will not start.
        fetch->abandoned = true;
        // Completing the task also makes OnGetProductsCallback ignore further batches while this
        // fetch is still the pending one.
        fetch->nativeFetchProductsCompletionSource.TrySetCanceled();
      });
}

ResultTask AmazonStore::StartFetch(const std::shared_ptr<ProductFetch>& fetch) {
  const std::size_t count = fetch->ids.size();
  // Rounds up, so a partly filled last batch counts: MaxSkuRequest ids give one batch, one id more
  // gives two, and no ids give zero.
  fetch->totalBatches = static_cast<std::int32_t>((count + MaxSkuRequest - 1) / MaxSkuRequest);
  fetch->productsResponse.assign(static_cast<std::size_t>(fetch->totalBatches), std::string());
  fetch->batchesProcessed = 0;
  // Must be set before the first getItemSkus call, since OnGetProductsCallback finds the fetch
  // only through this member.
  pendingFetch_ = fetch;
  auto source = fetch->nativeFetchProductsCompletionSource;
  // With no ids no native answer would ever come, so the task completes here. ParseProducts then
  // finds no stored responses and answers EmptyResponse.
  if (count == 0) {
    source.TrySetResult(core::Result<>::Success());
    return source.Task();
  }
  for (std::size_t start = 0; start < count; start += MaxSkuRequest) {
    // The last batch is cut at the end of the list, so the iterators never pass it.
    const auto end = std::min(count, start + MaxSkuRequest);
    JsonValue::List batch(fetch->ids.begin() + static_cast<std::ptrdiff_t>(start),
                          fetch->ids.begin() + static_cast<std::ptrdiff_t>(end));
    if (!billingService_ ||
        !billingService_->CallLogged("getItemSkus", {core::Json::Serialize(JsonValue(batch))})) {
      // One batch that cannot be sent fails the whole fetch. The remaining ones are not sent, and
      // answers to those already sent are dropped because the task is completed.
      source.TrySetException(std::make_exception_ptr(std::runtime_error("getItemSkus could not be called")));
      break;
    }
  }
  return source.Task();
}

void AmazonStore::OnGetProductsCallback(const CallbackResult& result) {
  const auto fetch = pendingFetch_;
  // With two batches the first answer fills slot 0 and the second fills slot 1 and completes the
  // task; a third finds 2 >= 2 and is logged and dropped. The test also keeps the index below
  // inside productsResponse.
  if (!fetch || fetch->batchesProcessed >= fetch->totalBatches) {
    Log::Error(
        "We got an unexpected batch in OnGetProductsCallback. Too many batches. code={0} response_string={1}",
        GetProductsFailureString(), MaskedCallbackText(result));
    return;
  }
  if (fetch->nativeFetchProductsCompletionSource.Task().IsCompleted()) return;
  const auto merged = GetMergedDataErrorDictionary(&result);
  // Slots fill in order of arrival. An unreadable answer is stored as "null" and still counted, so
  // the fetch ends without waiting for the timeout; ParseProducts then turns it into
  // InvalidResponse.
  fetch->productsResponse[static_cast<std::size_t>(fetch->batchesProcessed)] =
      merged ? core::Json::Serialize(JsonValue(*merged)) : std::string("null");
  if (++fetch->batchesProcessed == fetch->totalBatches) {
    fetch->nativeFetchProductsCompletionSource.TrySetResult(core::Result<>::Success());
  }
}

// Works in two passes: first every batch must be good, then each product is judged alone. One bad
// batch therefore rejects the whole fetch, while one bad product only moves to the invalid list.
FetchStoreProductsResult AmazonStore::ParseProducts(const ProductFetch& fetch) const {
  if (fetch.productsResponse.empty())
    return FetchStoreProductsResult(FetchStoreProductsError::EmptyResponse, std::nullopt);
  JsonValue::List elements;
  for (const auto& text : fetch.productsResponse) {
    const JsonValue parsed = core::Json::Deserialize(text);
    // Null when the text is not a JSON object, which covers the "null" stored for an unreadable
    // answer.
    const auto* batch = parsed.GetIf<JsonObject>();
    if (batch == nullptr || !CollectionsUtil::GetBool(*batch, "status", false)) {
      return FetchStoreProductsResult(FetchStoreProductsError::InvalidResponse,
                                      "product response: " + MaskCallbackJson(text));
    }
    const auto* products = CollectionsUtil::GetList(*batch, "products");
    // An empty product list is treated like a missing one and fails the fetch, even if other
    // batches brought products.
    if (products == nullptr || products->empty()) {
      return FetchStoreProductsResult(FetchStoreProductsError::InvalidResponse,
                                      "products was missing from: " + MaskCallbackJson(text));
    }
    elements.insert(elements.end(), products->begin(), products->end());
  }
  std::vector<StoreProduct> valid;
  std::vector<StoreProduct> invalid;
  for (const auto& element : elements) {
    const auto* map = element.GetIf<JsonObject>();
    if (map == nullptr) {
      Log::Error(
          "Product could not cast to Dictionary<string, object>, product={0} code={1} "
          "category=product_not_dictionary",
          core::Json::Serialize(element), GetProductsFailureString());
      // Such an element has no fields to build a product from, so it appears in neither list.
      continue;
    }
    AmazonStoreProduct product(OptionalString(*map, "product_id"), OptionalString(*map, "title"),
                               OptionalString(*map, "description"), OptionalString(*map, "price"),
                               std::nullopt, 0);
    if (!product.IsValid()) {
      Log::Warn("StoreProducts is not valid. ProductId={0}, code={1} category=store_product_not_valid",
                product.ProductId.value_or(""), GetProductsFailureString());
      invalid.push_back(product);
    } else if (std::find(valid.begin(), valid.end(), product) != valid.end()) {
      // A repeat of an accepted product counts as invalid, so `valid` holds no duplicates: the
      // same product sent twice gives one entry in each list.
      invalid.push_back(product);
    } else {
      valid.push_back(product);
    }
  }
  return FetchStoreProductsResult(std::move(valid), std::move(invalid));
}

// --- purchase ---

ResultTask AmazonStore::Purchase(const RequestPtr& request, const std::optional<AdditionalPurchaseParams>&) {
  // A null request or one without a product id yields an empty id, which is passed on to
  // StartPurchase like any other.
  const std::string productId = request && request->ProductId() ? *request->ProductId() : std::string();
  // The start function captures the locals by reference, so StartPurchase must run it before
  // returning; storing it for later would leave `productId` dangling.
  return StartPurchase(
      productId,
      [&] {
        if (!billingService_) throw std::runtime_error("The Amazon billing plugin is not available");
        billingService_->Call("purchase",
                              {core::Json::Serialize(JsonValue(JsonObject{{"product_id", productId}}))});
      },
      "Exception in AmazonStore.Purchase: {0}");
}

void AmazonStore::OnPurchaseCallback(const CallbackResult& result) {
  // Declared outside the try so that the catch can find the purchase task of this product. It is
  // still empty if reading the callback itself throws.
  std::optional<std::string> productId;
  try {
    std::string callbackJson;
    const auto merged = ReadPurchaseCallback(result, callbackJson);
    if (!merged) return;
    const bool status = CollectionsUtil::GetBool(*merged, "status", false);
    productId = OptionalString(*merged, "product_id");
    const std::string userId = CollectionsUtil::GetString(*merged, "user_id", "");
    const std::string receiptId = CollectionsUtil::GetString(*merged, "receipt_id", "");
    // The same receipt can be delivered more than once. One that already completed a purchase ends
    // here, before a second record is made or saved.
    if (completedTransactions_.contains(receiptId)) {
      Log::Info("Purchase request for transactionId {0} has been completed", receiptId);
      return;
    }
    // Looks up the pending request by receipt id and product id. When the answer names no product,
    // the id is taken from the request found.
    const auto saved = FindPassthroughData(receiptId, productId.value_or(""));
    if (saved && !productId) productId = saved->ProductId;
    // A missing request is logged but does not stop the purchase: the record is still built and
    // saved, just without passthrough data.
    if (!saved) {
      Log::Error("Unable to find PurchaseRequest for productId={0}, transactionId={1}, code={2} response={3}",
                 productId.value_or(""), receiptId, PurchaseRequestIsNullString(), callbackJson);
    }
    const std::string id = productId.value_or("");
    auto& factory = *transactionFactory;
    std::optional<TransactionData> record;
    if (status) {
      // The receipt id serves as the transaction id, and the receipt data are left empty.
      // FinishPurchase later sends this same id back to the plugin.
      record = factory.CreateAmazonComplete(
          id, receiptId, "", CollectionsUtil::GetString(*merged, "purchase_date", ""), userId, sandboxMode_);
    } else {
      const int code = CollectionsUtil::GetInt(*merged, "errorCode", 0);
      const std::string nativeMessage =
          MaskCallbackJson(CollectionsUtil::GetString(*merged, "errorMessage", ""));
      // Code 0, which is also the value read when "errorCode" is absent, and UnexpectedException
      // are recorded as a cancellation and logged as information. Other codes become a
      // PurchaseError with its message.
      if (code == 0 || code == UnexpectedException) {
        Log::Info("Amazon transaction was unsuccessful. Native Error Message={0}", nativeMessage);
        record = factory.CreateCancelled(id);
      } else {
        const std::string message =
            core::Format("OnPurchaseCallback exception occurred: {0}. error={1}, category=purchase_exception",
                         GetNativeLogCodeMessage(code, nativeMessage), PurchaseFailureString());
        Log::Error("{0}", message);
        record = factory.CreateFailed(id, TransactionErrorType::PurchaseError, message);
      }
    }
    // Saved before the purchase task completes, so code that continues from the task does not run
    // ahead of the save.
    factory.Save(*record, saved, "");
    // The receipt is remembered only when the purchase task check answered true and the record has
    // purchase data. Otherwise a later delivery of the same receipt is processed in full again.
    if (CheckAndCompletePurchaseTask(&*record) && record->Purchase())
      completedTransactions_.insert(receiptId);
  } catch (...) {
    const auto error = std::current_exception();
    // Ends the waiting purchase with the error. The exception text is masked because it may quote
    // parts of the callback.
    FinalizeTaskWithException(GetPurchaseCompletionSourceForProductId(productId), error,
                              "Exception in AmazonStore.OnPurchaseCallback: {0}",
                              MaskCallbackJson(MessageOf(error)));
  }
}

// Only traces the masked answer; no transaction is created or completed from it.
void AmazonStore::OnRestorePurchaseCallback(const CallbackResult& result) {
  Log::Trace("Entered AmazonStore.OnRestorePurchaseCallback() callbackResult={0}",
             MaskedCallbackText(result));
}

// --- finishing ---

ResultTask AmazonStore::FinishPurchase(const TransactionData& data) {
  // A record without purchase data, which has no receipt to fulfil, gets a failed result at once
  // and nothing is sent to the plugin.
  core::MultiPreconditions checks;
  checks.NotNull(data.Purchase(), "CompleteTransactionData.Purchase");
  if (!checks.IsSuccessful()) {
    return ResultTask::FromResult(
        Failure("Unable to Finish Transaction. Preconditions were not met. " + checks.ErrorMessage()));
  }
  const std::string receiptId = data.Purchase()->TransactionId;
  // Created before the native call, because OnFinishPurchaseCallback finds the task by receipt id.
  Source source = CreateOrGetFinishTaskForId(receiptId);
  const JsonObject body{{"receipt_id", receiptId}, {"fulfillment_result", "FULFILLED"}};
  if (!billingService_ || !billingService_->CallLogged("consume", {core::Json::Serialize(JsonValue(body))})) {
    // No callback will follow a call that was not made, so the failure is set on the same task
    // that is returned below.
    CheckAndSetFinishTaskResult(receiptId,
                                Failure("The Amazon billing plugin could not fulfil the purchase"));
  }
  return source.Task();
}

// Completes the finish task named by "receipt_id". An unreadable answer carries no id to match, so
// it changes no task.
void AmazonStore::OnFinishPurchaseCallback(const CallbackResult& result) {
  const auto merged = GetMergedDataErrorDictionary(&result);
  if (!merged) return;
  try {
    const core::Result<> outcome =
        CollectionsUtil::GetBool(*merged, "status", false)
            ? core::Result<>::Success()
            : Failure(GetNativeLogCodeMessage(
                  CollectionsUtil::GetInt(*merged, "errorCode", 0),
                  MaskCallbackJson(CollectionsUtil::GetString(*merged, "errorMessage", ""))));
    CheckAndSetFinishTaskResult(OptionalString(*merged, "receipt_id"), outcome);
  } catch (...) {
    Log::Error(std::current_exception(), "Exception in AmazonStore.OnFinishPurchaseCallback: {0}",
               MaskedCallbackText(result));
  }
}

// --- web store data ---

platform::Task<VStoreDataResult> AmazonStore::GetVStoreData() {
  // One request at a time: a second caller during a running request gets an error result at once
  // and does not share the first answer.
  if (getUserDataCompletionSource_ && !getUserDataCompletionSource_->Task().IsCompleted()) {
    return platform::Task<VStoreDataResult>::FromResult(
        VStoreDataResult(ErrorOf("GetUserData currently in process.")));
  }
  // Replaces the completed source of an earlier request. The task is taken before the native call,
  // so an early answer is not lost.
  getUserDataCompletionSource_.emplace();
  auto task = getUserDataCompletionSource_->Task();
  if (!billingService_ || !billingService_->CallLogged("getUserData")) {
    // Completes the source instead of returning, so this failure runs through AfterUserData like
    // one reported by the plugin.
    getUserDataCompletionSource_->TrySetResult(
        UserDataResult(ErrorOf("The Amazon billing plugin could not be asked")));
  }
  const auto weak = core::WeakSelf(*this);
  return task.ContinueWithUnwrap([weak](const platform::Task<UserDataResult>& done) {
    const auto store = weak.lock();
    if (!store) return platform::Task<VStoreDataResult>::FromCanceled();
    return store->AfterUserData(done);
  });
}

// Turns the user data into the store's result: a faulted or cancelled task and a failed answer
// both end as an error, and a marketplace leads on to the country lookup.
platform::Task<VStoreDataResult> AmazonStore::AfterUserData(const platform::Task<UserDataResult>& done) {
  if (!done.IsCompletedSuccessfully()) {
    // The exception is not passed on, so it is marked as observed here and the caller sees only a
    // plain error result.
    if (done.IsFaulted()) done.MarkExceptionObserved();
    Log::Error("GetUserData task faulted or cancelled.");
    return platform::Task<VStoreDataResult>::FromResult(
        VStoreDataResult(ErrorOf("Task faulted or cancelled")));
  }
  const UserDataResult& user = done.Result();
  if (!user.IsSuccessful()) {
    Log::Error("GetUserData failed. Error = {0}", user.ErrorInfo()->Message());
    return platform::Task<VStoreDataResult>::FromResult(VStoreDataResult(user.ErrorInfo()));
  }
  const std::string country = ThreeLetterRegionCode(user.Marketplace());
  // An unknown marketplace is only a warning; the lookup below goes on with an empty country.
  if (country.empty()) {
    Log::Warn("Invalid country code received from GetUserData(). Country code = {0}", user.Marketplace());
  }
  // The purchaser is held weakly, so a null pointer is passed when it is already gone. The locked
  // reference lasts only until this call returns.
  return CountryOfPurchaseForFirstItem(inAppPurchaser.lock().get(), inAppPurchaseService, country,
                                       Log::Instance());
}

void AmazonStore::OnGetUserDataCallback(const CallbackResult& result) {
  // Drops an answer nobody asked for, as well as a second answer to a finished request.
  if (!getUserDataCompletionSource_ || getUserDataCompletionSource_->Task().IsCompleted()) return;
  // A copy, because code that continues from the result may call GetVStoreData again and replace
  // the member.
  auto source = *getUserDataCompletionSource_;
  try {
    const auto merged = GetMergedDataErrorDictionary(&result);
    if (!merged) {
      Log::Error("UserDataResponse from device was null.");
      source.TrySetResult(UserDataResult(ErrorOf("UserDataResponse from device was null.")));
    } else if (CollectionsUtil::GetBool(*merged, "status", false)) {
      const std::string userId = CollectionsUtil::GetString(*merged, "userId", "");
      const std::string marketplace = CollectionsUtil::GetString(*merged, "marketplace", "");
      Log::Info("User data found with userId={0} marketplace={1}", userId, marketplace);
      source.TrySetResult(UserDataResult(userId, marketplace));
    } else {
      const std::string message =
          GetNativeLogCodeMessage(CollectionsUtil::GetInt(*merged, "errorCode", 0),
                                  MaskCallbackJson(CollectionsUtil::GetString(*merged, "errorMessage", "")));
      Log::Error("{0}", message);
      source.TrySetResult(UserDataResult(ErrorOf(message)));
    }
  } catch (...) {
    const auto error = std::current_exception();
    Log::Error(error, "Exception in AmazonStore.OnGetUserDataCallback");
    // Even an unexpected exception becomes an error result, since a source left open would make
    // each later GetVStoreData answer "currently in process".
    source.TrySetResult(UserDataResult(ErrorOf(MessageOf(error))));
  }
}

}  // namespace kavrik::payments

/*
 * Drives the native Google Play billing plugin: operations call its methods by name through
 * billingService_, and the answers arrive later as callbacks that complete a waiting task or raise
 * a purchaser event. Initialization and product fetches keep their completion source in a member,
 * while purchases are matched by product id and finishes by purchase token. A purchase answer is
 * parsed into a Response, turned into a record by RecordFor and saved before the waiting purchase
 * is completed. Restores collect the receipts and send them to the payments service with retries.
 * UsePluginCallbacks has to create the plugin first; without it, initialization fails.
 */
#include "payments/stores/google_play_store.h"

#include "core/json/json.h"
#include "core/result/multi_preconditions.h"
#include "core/text/convert_invariant.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/crypto_util.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"
#include "payments/retry_helper.h"
#include "payments/stores/callback_masking.h"
#include "payments/stores/store_callback_reading.h"
#include "payments/task_errors.h"

namespace kavrik::payments {
namespace {

using Log = core::Log<GooglePlayStore>;
using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;
using core::threading::VTaskExtensions;
using ResultTask = platform::Task<core::Result<>>;
using Response = PurchaseGoogleCallbackResponse;

// The restore answer for its log line: the receipts (keyed by their signatures) only counted.
std::string RestoreResponseText(const std::optional<JsonObject>& merged) {
  if (!merged) return "null";
  // Works on a copy, because the caller goes on to read the real receipts from the same object
  // after logging. With three receipts the log shows "receipts": 3.
  JsonObject shown = *merged;
  if (const auto* receipts = CollectionsUtil::GetDictionary(*merged, "receipts"))
    shown.Set("receipts", static_cast<std::int64_t>(receipts->size()));
  return MaskCallbackJson(core::Json::Serialize(JsonValue(shown)));
}

}  // namespace

// --- transaction and factory ---

GooglePlayTransaction::GooglePlayTransaction(TransactionData data,
                                             std::optional<PassthroughData> passthroughData)
    : Transaction(std::move(data), std::move(passthroughData)) {
  // The Google fields are copied only when the record carries a Google Play part; a record without
  // one, such as a cancelled purchase, leaves them at their defaults.
  const auto& purchase = Data().Purchase();
  if (purchase && purchase->GooglePlay) {
    signature_ = purchase->GooglePlay->Signature;
    packageName_ = purchase->GooglePlay->PackageName;
    purchaseTime_ = purchase->GooglePlay->PurchaseTime;
    purchaseToken_ = purchase->GooglePlay->PurchaseToken;
  }
}

std::shared_ptr<Transaction> GooglePlayTransactionFactory::Create(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  core::Log<GooglePlayTransactionFactory>::Trace("Entered GooglePlayTransactionFactory.Create()");
  return std::make_shared<GooglePlayTransaction>(data, passthroughData);
}

TransactionData GooglePlayTransactionFactory::CreateGooglePlayComplete(
    const std::string& productId, const std::string& transactionId, const std::string& receiptData,
    const std::string& date, const std::string& signature, const std::string& packageName,
    std::int64_t purchaseTime, const std::string& purchaseToken) {
  // Builds the Completed record together with its Google Play part. FinishPurchase refuses a
  // record without that part, since the purchase token in it identifies the purchase to consume.
  return TransactionData(
      productId, TransactionState::Completed, nullptr,
      std::make_shared<TransactionData::PurchaseData>(
          transactionId, receiptData, date,
          TransactionData::GooglePlayData{signature, packageName, purchaseTime, purchaseToken}));
}

// --- purchase callback ---

Response Response::Parse(const JsonObject& response, const InAppPurchaserBase* /*purchaser*/) {
  // Reads the outer answer first, then the purchase JSON nested in it as text. Missing members
  // take the defaults given here; note that an absent RESPONSE_CODE becomes -1, which
  // LogPurchaseMessage treats as a native error.
  Response parsed;
  parsed.Status = CollectionsUtil::GetBool(response, "status", false);
  parsed.ResultCode = CollectionsUtil::GetInt(response, "RESULT_CODE", 0);
  parsed.ResponseCode = CollectionsUtil::GetInt(response, "RESPONSE_CODE", -1);
  parsed.PurchaseData = OptionalString(response, "INAPP_PURCHASE_DATA");
  parsed.Signature = OptionalString(response, "INAPP_DATA_SIGNATURE");
  parsed.PurchaseState = CollectionsUtil::GetInt(response, "INAPP_PURCHASE_STATE", 0);
  parsed.ErrorCode = CollectionsUtil::GetInt(response, "errorCode", 0);
  parsed.ErrorMessage = OptionalString(response, "errorMessage");
  parsed.DoNotCreateTransaction = CollectionsUtil::GetBool(response, "no_transaction", false);
  parsed.OldGooglePlayVersion = CollectionsUtil::GetBool(response, "OLD_GOOGLE_PLAY_VERSION", false);
  const JsonValue data = core::Json::Deserialize(parsed.PurchaseData.value_or(""));
  const auto* purchase = data.GetIf<JsonObject>();
  // Without a readable purchase object the answer cannot count as successful, whatever its status
  // member said. The ids stay empty, and OnPurchaseCallback then looks for the product id in the
  // saved requests.
  if (purchase == nullptr) {
    parsed.Status = false;
    return parsed;
  }
  parsed.OrderId = CollectionsUtil::GetString(*purchase, "orderId", "");
  parsed.PackageName = CollectionsUtil::GetString(*purchase, "packageName", "");
  parsed.ProductId = CollectionsUtil::GetString(*purchase, "productId", "");
  parsed.PurchaseTime = CollectionsUtil::GetLong(*purchase, "purchaseTime", 0);
  parsed.PurchaseToken = OptionalString(*purchase, "purchaseToken");
  // A record needs a transaction id. The hash depends on the token alone, so the same purchase
  // reported twice gets the same id. With neither value there is nothing to identify the purchase
  // by, and the exception ends up in OnPurchaseCallback's handler.
  if (parsed.OrderId.empty()) {
    Log::Info("Order id is empty. Using a hash of the purchase token instead.");
    if (!parsed.PurchaseToken)
      throw std::invalid_argument("The purchase data has neither orderId nor purchaseToken");
    parsed.OrderId = core::CryptoUtil::ToHex(
        core::CryptoUtil::ComputeSHA1Hash(core::CryptoUtil::AsBytes(*parsed.PurchaseToken)));
  }
  return parsed;
}

std::optional<Response> Response::Parse(std::string_view json, const InAppPurchaserBase* purchaser) {
  // Text that is not a JSON object gives no Response at all, unlike an object without purchase
  // data, which gives one with Status false.
  const JsonValue parsed = core::Json::Deserialize(json);
  const auto* object = parsed.GetIf<JsonObject>();
  if (object == nullptr) return std::nullopt;
  return Parse(*object, purchaser);
}

std::string Response::ISO8601_PurchaseTime() const {
  try {
    // PurchaseTime is in milliseconds and the conversion takes seconds: 1700000000999 becomes
    // 1700000000, the fraction being dropped. A value that cannot be converted gives an empty
    // date, so that a bad timestamp alone does not lose the purchase.
    return InAppPurchaseServiceBase::FormatDateTime(core::TimeUtil::TimestampToDateTime(PurchaseTime / 1000));
  } catch (...) {
    Log::Error("Could not convert {0} to ISO8601 format", PurchaseTime);
    return std::string();
  }
}

void Response::SetPurchaseRequestData(std::shared_ptr<const payments::PurchaseRequest> request) {
  // The request is stored even when null, but it only fills gaps: a product id or item already
  // present in the response is kept.
  PurchaseRequest = std::move(request);
  if (!PurchaseRequest) return;
  if (ProductId.empty()) ProductId = PurchaseRequest->ProductId().value_or("");
  if (!PurchasableItem) PurchasableItem = PurchaseRequest->PurchasableItem();
}

// --- the store ---

GooglePlayStore::GooglePlayStore(Key, const StoreDependencies& dependencies,
                                 std::shared_ptr<GooglePlayTransactionFactory> factory)
    : BillingPluginStore(dependencies, std::move(factory)) {}

void GooglePlayStore::UsePluginCallbacks(const std::string& callbacks) {
  // Missing settings or a missing key give the plugin an empty key instead of stopping here.
  const std::string key =
      inAppPurchaseSettings ? inAppPurchaseSettings->GooglePublicKey().value_or("") : std::string();
  // A failed creation is logged and not passed on, so the store object still comes into being.
  // Initialize finds billingService_ null and throws in its start step, which is where the failure
  // becomes visible to callers.
  try {
    billingService_ =
        JavaPlugin::Create(BillingBridgeClass, {std::string("PluginCallbackBridge"), key, callbacks});
  } catch (const std::exception& error) {
    Log::Error("Could not create {0}: {1}", BillingBridgeClass, error.what());
  }
  if (!billingService_) Log::Error("The Google Play billing plugin {0} is missing", BillingBridgeClass);
}

std::string GooglePlayStore::GetMessageForNativeLogCode(std::int32_t code) const {
  switch (code) {
    case -2: return "Billing is not supported for this device";
    case 3: return "Billing unavailable";
    case 7: return "Item already owned";
    case UnexpectedException: return "Unexpected Exception occurred in the native plugin";
    case RemoteException: return "Remote Exception occurred in the native plugin due to connection error";
    case JsonException: return "Json parse exception occurred in the native plugin";
    case InvalidSignature:
      return "Receipt signature validation failed. Please make sure the GooglePlayKey is valid";
    case NullInAppBillingService: return "InAppBillingService is null";
    case BillingServiceDisconnected: return "Google Billing service disconnected";
    case BillingServiceReconnected: return "Google Billing service reconnected";
    case BillingServiceConnected: return "Google Billing service connected";
    // Unknown codes still give readable text, since the result is put straight into error
    // messages.
    default: return "Error message not found";
  }
}

ResultTask GooglePlayStore::Initialize() {
  // While an initialization is running, a second caller shares its task and the plugin is not
  // started again. Once that task has completed, or its source was cleared, a new call starts from
  // the beginning.
  if (initializationCompletionSource_ && !initializationCompletionSource_->Task().IsCompleted()) {
    Log::Warn("Called GooglePlayStore.Initialize twice before the first one finished.");
    return initializationCompletionSource_->Task();
  }
  // The source has to be in the member before the connection starts, because
  // OnInitializationCallback drops an answer for which it finds no open source.
  initializationCompletionSource_ = Source();
  return StartInitialization(
      *initializationCompletionSource_,
      [this] {
        if (!billingService_) throw std::runtime_error("The Google Play billing plugin is not available");
        billingService_->Call("startServiceConnection");
      },
      "GooglePlay Initialize timeout occurred.",
      "GooglePlay Initialize timeout occurred, code=google_play_initialize_timeout.",
      "Exception in GooglePlayStore.Initialize: {0}");
}

void GooglePlayStore::OnInitializationCallback(const CallbackResult& result) {
  // An answer with nobody waiting is dropped, for example one that comes after the task has
  // already ended by its timeout.
  if (!initializationCompletionSource_ || initializationCompletionSource_->Task().IsCompleted()) return;
  try {
    const auto merged = GetMergedDataErrorDictionary(&result);
    if (!merged) return;
    Source source = *initializationCompletionSource_;
    if (CollectionsUtil::GetBool(*merged, "status", false)) {
      source.TrySetResult(core::Result<>::Success());
    } else {
      // Code -2 adds the plugin's own message as a "SubMessage" behind the fixed text; the other
      // codes pass that message to GetNativeLogCodeMessage. It is masked in both cases, since the
      // result goes out in the failure.
      const int code = CollectionsUtil::GetInt(*merged, "errorCode", 0);
      const std::string message = CollectionsUtil::GetString(*merged, "errorMessage", "");
      source.TrySetResult(
          Failure(code == -2 ? core::Format("{0}, SubMessage : {1}", GetNativeLogCodeMessage(code, ""),
                                            MaskCallbackJson(message))
                             : GetNativeLogCodeMessage(code, MaskCallbackJson(message))));
    }
    // Clearing the member makes a repeated answer return at the first check and lets a later
    // Initialize begin with a new source. The local copy above still refers to the same task.
    initializationCompletionSource_.reset();
  } catch (...) {
    const auto error = std::current_exception();
    FinalizeTaskWithException(initializationCompletionSource_, error,
                              "Exception in GooglePlayStore.OnInitializeCallback: {0}", MessageOf(error));
  }
}

bool GooglePlayStore::PostInitialize() {
  // The purchaser is held weakly and may already be gone; the eligibility request is then skipped.
  // The return value is true even when there is no plugin or a call to it fails.
  if (const auto purchaser = inAppPurchaser.lock())
    purchaser->GetSubscriptionIntroductoryPricingEligibility();
  if (billingService_) billingService_->CallLogged("getPurchases");
  return true;
}

void GooglePlayStore::OnResume() { Log::Trace("Entered GooglePlayStore.OnResume()"); }

void GooglePlayStore::Dispose() {
  // The order matters: retries stop and the callbacks are unregistered before the plugin is
  // destroyed, so an answer sent during its teardown no longer finds a callback registered for
  // this store.
  StopRetries();
  UnregisterCallbacks();
  if (billingService_) billingService_->CallLogged("destroy");
}

// --- products ---

platform::Task<FetchStoreProductsResult> GooglePlayStore::FetchStoreProducts(
    const std::vector<std::string>& productIds) {
  // The local source and the member are copies that share one task. The member has to be set
  // before the plugin is called, as OnGetProductsCallback looks for it there.
  platform::TaskCompletionSource<std::optional<std::string>> source;
  nativeFetchProductsCompletionSource_ = source;
  // With no ids the task is completed at once without text, which ParseProducts reports as
  // EmptyResponse. The plugin is still called, but its answer finds the task completed and is
  // ignored.
  if (productIds.empty()) source.TrySetResult(std::nullopt);
  JsonValue::List ids(productIds.begin(), productIds.end());
  if (billingService_)
    billingService_->CallLogged("getProductDetailsAsync", {core::Json::Serialize(JsonValue(ids))});
  // The continuation holds the store weakly, so a pending fetch does not keep it alive. If the
  // store is gone when the answer comes, the fetch ends as CouldNotReachStore.
  const auto weak = core::WeakSelf(*this);
  return ParseWithinTimeout(
      source.Task(),
      [weak](const platform::Task<std::optional<std::string>>& done) {
        const auto store = weak.lock();
        if (!store)
          return FetchStoreProductsResult(FetchStoreProductsError::CouldNotReachStore, std::nullopt);
        return store->ParseProducts(done.Result());
      },
      inAppPurchaseSettings->StoreFetchProductsTimeout(), inAppPurchaseSettings->ThreadDispatcher(),
      Log::Instance(), "GooglePlay FetchProducts timeout occurred, code=google_play_fetch_products_timeout.");
}

void GooglePlayStore::OnGetProductsCallback(const CallbackResult& result) {
  // Answers without a pending fetch, or for one already completed, are ignored.
  if (!nativeFetchProductsCompletionSource_ || nativeFetchProductsCompletionSource_->Task().IsCompleted())
    return;
  try {
    auto source = *nativeFetchProductsCompletionSource_;
    // The merged answer is turned back into text because the task carries text; ParseProducts
    // parses it again and does all the checking.
    if (const auto merged = GetMergedDataErrorDictionary(&result)) {
      source.TrySetResult(core::Json::Serialize(JsonValue(*merged)));
      return;
    }
    // This text is handed on in place of JSON on purpose: ParseProducts does not find an object in
    // it and returns CouldNotReachStore with the text in the message, so the caller fails right
    // away and need not wait for the timeout.
    const std::string text = core::Format("Invalid callback response, data={0} error={1}",
                                          MaskCallbackJson(result.DataAsString().value_or("")),
                                          MaskCallbackJson(result.ErrorAsString().value_or("")));
    Log::Error("OnGetProductsCallback: {0}.", text);
    source.TrySetResult(text);
  } catch (...) {
    // The source is left open here, so the waiting fetch ends through its timeout.
    Log::Error("OnGetProductsCallback exception, plugin_callback_data={0} code={1}",
               MaskedCallbackText(result), GetProductsFailureString());
  }
}

FetchStoreProductsResult GooglePlayStore::ParseProducts(const std::optional<std::string>& text) const {
  // The checks run from the outside in, and the error tells how far the answer got: no text is
  // EmptyResponse, text that is no object is CouldNotReachStore, and an object with a false status
  // or without a product list is InvalidResponse.
  if (!text) return FetchStoreProductsResult(FetchStoreProductsError::EmptyResponse, std::nullopt);
  const JsonValue parsed = core::Json::Deserialize(*text);
  const auto* response = parsed.GetIf<JsonObject>();
  const std::string shown = MaskCallbackJson(*text);
  if (response == nullptr) {
    return FetchStoreProductsResult(
        FetchStoreProductsError::CouldNotReachStore,
        core::Format("FetchProducts: bad response={0} code={1} category=fetch_products_bad_response", shown,
                     GetProductsFailureString()));
  }
  if (!CollectionsUtil::GetBool(*response, "status", false)) {
    return FetchStoreProductsResult(
        FetchStoreProductsError::InvalidResponse,
        core::Format("FetchProducts: response has status false, response_string={0} code={1} "
                     "category=fetch_products_response_status_false",
                     shown, GetProductsFailureString()));
  }
  const auto* products = CollectionsUtil::GetList(*response, "products");
  if (products == nullptr) {
    return FetchStoreProductsResult(
        FetchStoreProductsError::InvalidResponse,
        core::Format("FetchProducts: missing list of products, response_string={0} code={1} "
                     "category=products_list_missing",
                     CollectionsUtil::GetString(*response, "products", ""), GetProductsFailureString()));
  }
  std::vector<StoreProduct> valid;
  std::vector<StoreProduct> invalid;
  // One bad listing does not fail the fetch. An element that is no object is logged and appears in
  // neither list, while one that fails IsValid is returned among the invalid listings, so callers
  // can still see it.
  for (const auto& element : *products) {
    const auto* map = element.GetIf<JsonObject>();
    if (map == nullptr) {
      Log::Error(
          "Product's object cannot be cast to Dictionary<string,object>. Object={0}, code={1} "
          "category=product_not_dictionary",
          core::Json::Serialize(element), GetProductsFailureString());
      continue;
    }
    // The price comes as text in millionths of the currency unit: "4990000" becomes 4.99. A
    // missing price counts as "0".
    const double micros =
        ParseInvariantDecimal(CollectionsUtil::GetString(*map, "price_amount_micros", "0"), Log::Instance());
    StoreProduct product(OptionalString(*map, "productId"), OptionalString(*map, "title"),
                         OptionalString(*map, "description"), OptionalString(*map, "price"),
                         OptionalString(*map, "price_currency_code"), micros / MicroUnits);
    if (product.IsValid()) {
      valid.push_back(std::move(product));
    } else {
      Log::Warn(
          "StoreProduct is not valid. ProductId={0}. Reason: {1}, code={2} category=store_product_not_valid",
          product.ProductId.value_or(""), product.GetErrorReasonString(), GetProductsFailureString());
      invalid.push_back(std::move(product));
    }
  }
  return FetchStoreProductsResult(std::move(valid), std::move(invalid));
}

// --- purchase ---

ResultTask GooglePlayStore::Purchase(const RequestPtr& request,
                                     const std::optional<AdditionalPurchaseParams>&) {
  // A null request, or one without a product id, gives an empty id here. A null request is then
  // rejected inside the start step, so that the error takes the same path as a failed plugin call.
  const std::string productId = request && request->ProductId() ? *request->ProductId() : std::string();
  return StartPurchase(
      productId,
      [&] {
        if (!request || !request->PurchasableItem())
          throw std::invalid_argument("The purchase request has no purchasable item");
        if (!billingService_) throw std::runtime_error("The Google Play billing plugin is not available");
        const JsonObject body{{"product_id", productId}, {"request_id", request->RequestId()}};
        // A successful call only means that the purchase was started. Its outcome arrives in
        // OnPurchaseCallback, which matches it to this purchase by product id.
        billingService_->Call(
            "purchase", {core::Json::Serialize(JsonValue(body)),
                         std::string(request->PurchasableItem()->Subscription ? ItemTypeSubs : ItemTypeInApp),
                         std::string()});
      },
      "Exception in GooglePlayStore.Purchase: {0}");
}

void GooglePlayStore::OnPurchaseCallback(const CallbackResult& result) {
  // Declared outside the try block so that the handler can find the waiting purchase by product
  // id. It is set as soon as the response is parsed and again once an empty id has been filled in;
  // an exception before that leaves it empty.
  std::optional<std::string> productId;
  try {
    std::string callbackJson;
    const auto merged = ReadPurchaseCallback(result, callbackJson);
    if (!merged) return;
    Response response = Response::Parse(*merged, inAppPurchaser.lock().get());
    productId = response.ProductId;
    // Such an answer is only logged: no record is saved and no purchase task is completed by it.
    if (response.DoNotCreateTransaction) {
      LogPurchaseMessage(response, callbackJson);
      return;
    }
    // An answer without purchase data has no product id, so the saved request supplies it. If a
    // purchase of "gold" is cancelled and the answer names no product, the request from
    // NewestUnassociatedRequest gives "gold", and the cancelled record and the waiting task both
    // get the right id.
    auto saved = FindPassthroughData(response.OrderId, response.ProductId);
    if (!saved && response.ProductId.empty()) saved = NewestUnassociatedRequest(std::nullopt);
    if (saved && response.ProductId.empty()) response.ProductId = saved->ProductId;
    productId = response.ProductId;
    // A missing request is not an error: the purchase is still recorded, just without passthrough
    // data.
    if (!saved) {
      Log::Info("Unable to find PurchaseRequest for productId={0}, transactionId={1}, response={2}, code={3}",
                response.ProductId, response.OrderId, callbackJson, PurchaseRequestIsNullString());
    }
    const auto record = RecordFor(response, callbackJson);
    // The record is saved before the task is completed, so code that continues from the purchase
    // finds it already stored.
    transactionFactory->Save(*record, saved, "");
    CheckAndCompletePurchaseTask(&*record);
  } catch (...) {
    const auto error = std::current_exception();
    // The exception text is masked because it may quote parts of the plugin's answer, which can
    // hold receipts and tokens.
    FinalizeTaskWithException(GetPurchaseCompletionSourceForProductId(productId), error,
                              "Exception in GooglePlayStore.OnPurchaseCallback: {0}",
                              MaskCallbackJson(MessageOf(error)));
  }
}

std::optional<TransactionData> GooglePlayStore::RecordFor(const Response& response,
                                                          const std::string& callbackJson) {
  auto& factory = *transactionFactory;
  const std::string receipt = response.PurchaseData.value_or("");
  // The first matching case decides, so the order is part of the result. Pending is tested before
  // success, so that a purchase still waiting for approval does not get a Completed record.
  if (response.IsPurchaseStatePending()) {
    return factory.CreatePendingApproval(response.ProductId, response.OrderId, receipt,
                                         response.ISO8601_PurchaseTime());
  }
  if (response.IsPurchaseSuccess()) {
    return factory.CreateGooglePlayComplete(response.ProductId, response.OrderId, receipt,
                                            response.ISO8601_PurchaseTime(), response.Signature.value_or(""),
                                            response.PackageName, response.PurchaseTime,
                                            response.PurchaseToken.value_or(""));
  }
  // A cancelled purchase gets a record of its own kind, without an error message, and not a failed
  // one.
  if (response.IsPurchaseCancelled()) return factory.CreateCancelled(response.ProductId);
  // The item was bought earlier, so this attempt is recorded as failed and the plugin is asked for
  // the existing purchases.
  if (response.IsPurchaseAlreadyOwned()) {
    if (billingService_) billingService_->CallLogged("getPurchases");
    return factory.CreateFailed(response.ProductId, TransactionErrorType::PurchaseError,
                                "Item already owned");
  }
  // This case and the one below take their message from LogPurchaseMessage, so the log line and
  // the failed record carry the same text.
  if (response.IsGooglePlayTooOld()) {
    return factory.CreateFailed(response.ProductId, TransactionErrorType::GooglePlayVersionTooOld,
                                LogPurchaseMessage(response, callbackJson));
  }
  return factory.CreateFailed(response.ProductId, TransactionErrorType::PurchaseError,
                              LogPurchaseMessage(response, callbackJson));
}

std::string GooglePlayStore::LogPurchaseMessage(const Response& response,
                                                const std::string& callbackJson) const {
  const std::string requestId = response.PurchaseRequest ? response.PurchaseRequest->RequestId() : "null";
  std::string message;
  // The checks go from the general to the specific, and the first match gives the text. With an
  // accepted result code, a missing RESPONSE_CODE (-1) falls under "less than 2" and is reported
  // by the native error code; a code of 2 or more goes on to the version check, then to the
  // plugin's own message, then to the general text.
  if (response.ResultCode != Response::ResultOk && response.ResultCode != Response::ResultCancelled) {
    message = core::Format(
        "Purchase failed due to invalid result code. ResultCode={0}, response={1}. request_id={2}, code={3}",
        response.ResultCode, callbackJson, requestId, PurchaseFailureString());
  } else if (response.ResponseCode < 2) {
    message = core::Format("NativeError={0}",
                           GetNativeLogCodeMessage(response.ErrorCode, response.ErrorMessage.value_or("")));
  } else if (response.IsGooglePlayTooOld()) {
    message = core::Format("GooglePlay version too low. ResponseCode={0}. request_id={1}, code={2}",
                           response.ResponseCode, requestId, PurchaseFailureString());
  } else if (response.ErrorMessage && !response.ErrorMessage->empty()) {
    message = core::Format("{0} ResponseCode={1}. request_id={2}, code={3}", *response.ErrorMessage,
                           response.ResponseCode, requestId, PurchaseFailureString());
  } else {
    message = core::Format("GooglePlay reported an error. ResponseCode={0}. request_id={1}, code={2}",
                           response.ResponseCode, requestId, PurchaseFailureString());
  }
  // Masking is done on the finished text, because ErrorMessage was inserted as the plugin sent it
  // and the text is also returned for the record. It is then logged as an argument, so braces in
  // its JSON are not read as placeholders.
  message = MaskCallbackJson(message);
  Log::Warn("{0}", message);
  return message;
}

// --- finishing ---

ResultTask GooglePlayStore::FinishPurchase(const TransactionData& data) {
  core::MultiPreconditions checks;
  checks.NotNull(data.Purchase(), "CompleteTransactionData.Purchase");
  // NotNull only notes a failure and execution goes on, so the purchase has to be tested again
  // before it is dereferenced.
  if (data.Purchase())
    checks.True(data.Purchase()->GooglePlay.has_value(), "CompleteTransactionData.Purchase.GooglePlay");
  if (!checks.IsSuccessful()) {
    return ResultTask::FromResult(
        Failure("Unable to Finish Transaction. Preconditions were not met. " + checks.ErrorMessage()));
  }
  // The waiting task is keyed by purchase token, the same key that FinishWithItem and
  // OnFinishPurchaseCallback use to complete it.
  Source source = CreateOrGetFinishTaskForId(data.Purchase()->GooglePlay->PurchaseToken);
  const auto purchaser = inAppPurchaser.lock();
  // The item is looked up because its type decides whether the purchase is consumed at all. The
  // returned shared_ptr keeps the item valid after the local map is gone.
  const auto found = [&]() -> std::shared_ptr<const PurchasableItem> {
    if (!purchaser) return nullptr;
    const auto items = purchaser->PurchasableItemsByProductId();
    const auto it = items.find(data.ProductId());
    return it == items.end() ? nullptr : it->second;
  };
  // Without a purchaser no catalog can be fetched, so FinishWithItem is called directly and
  // reports the failure. Otherwise the fetch below is needed only when the product is not in the
  // catalog yet.
  if (found() || !purchaser) {
    FinishWithItem(data, source);
    return source.Task();
  }
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)purchaser->FetchProducts().ContinueWith(
      [weak, data, source](const platform::Task<FetchProductsResult>& done) mutable {
        const auto store = weak.lock();
        if (!store) return;
        // Covers a faulted or cancelled fetch. Marking the exception as observed applies to the
        // faulted case alone, as a cancelled task carries none.
        if (!done.IsCompletedSuccessfully()) {
          if (done.IsFaulted()) done.MarkExceptionObserved();
          Log::Error("Error trying to fetchproducts");
          store->CheckAndSetFinishTaskResult(data.Purchase()->GooglePlay->PurchaseToken,
                                             Failure("Error trying to fetchproducts"));
          return;
        }
        // A fetch that completed may still have brought no such product. FinishWithItem looks it
        // up again and fails the task with "Invalid productId" if it is still missing.
        store->FinishWithItem(data, source);
      });
  return source.Task();
}

void GooglePlayStore::FinishWithItem(const TransactionData& data, const Source& /*source*/) {
  // The outcome reaches the waiting caller through this token, so every early exit below has to
  // set a result for it; otherwise the finish task would stay open.
  const std::string token = data.Purchase()->GooglePlay->PurchaseToken;
  const auto purchaser = inAppPurchaser.lock();
  std::shared_ptr<const PurchasableItem> item;
  if (purchaser) {
    const auto items = purchaser->PurchasableItemsByProductId();
    if (const auto it = items.find(data.ProductId()); it != items.end()) item = it->second;
  }
  if (!item) {
    Log::Error("Unable to find productId {0} in catalog", data.ProductId());
    CheckAndSetFinishTaskResult(token, Failure("Invalid productId " + data.ProductId()));
    return;
  }
  // A durable item is owned for good, and consuming it would let Google Play sell it to the same
  // user again. Finishing it therefore succeeds at once without a call to the plugin.
  if (item->Type == Text("durable")) {
    Log::Trace("GooglePlayStore.FinishPurchase: durable item {0} is not consumed", data.ProductId());
    CheckAndSetFinishTaskResult(token, core::Result<>::Success());
    return;
  }
  const JsonObject body{{"token", token}, {"itemType", item->Subscription ? ItemTypeSubs : ItemTypeInApp}};
  // When the call goes through, the task stays open until OnFinishPurchaseCallback brings the
  // outcome. When there is no plugin or the call fails, no answer can be expected, so the task is
  // failed here.
  if (!billingService_ ||
      !billingService_->CallLogged("consumeAsync", {core::Json::Serialize(JsonValue(body))})) {
    CheckAndSetFinishTaskResult(token,
                                Failure("The Google Play billing plugin could not consume the purchase"));
  }
}

void GooglePlayStore::OnFinishPurchaseCallback(const CallbackResult& result) {
  const auto merged = GetMergedDataErrorDictionary(&result);
  if (!merged) return;
  try {
    const core::Result<> outcome =
        CollectionsUtil::GetBool(*merged, "status", false)
            ? core::Result<>::Success()
            : Failure(core::Format("ErrorCode = {0}", CollectionsUtil::GetString(*merged, "errorCode", "")));
    // The token in the answer selects the finish task to complete, so several finishes can be
    // under way and be answered in any order.
    CheckAndSetFinishTaskResult(OptionalString(*merged, "token"), outcome);
  } catch (...) {
    Log::Error(std::current_exception(), "Exception in GooglePlayStore.OnFinishPurchaseCallback: {0}",
               MaskedCallbackText(result));
  }
}

// --- restore ---

void GooglePlayStore::RestorePurchases() {
  Log::Trace("GooglePlayStore.RestorePurchases:: Entered Restore Purchases.");
  // Only starts the work: the plugin answers in OnRestorePurchaseCallback, which raises the
  // restored event on the purchaser.
  if (billingService_) billingService_->CallLogged("reclaim");
}

void GooglePlayStore::SubscriptionManualReclaim() {
  Log::Trace("GooglePlayStore.SubscriptionManualReclaim:: Entered Subscription Manual reclaim.");
  // Makes the same plugin call as RestorePurchases, so its answer takes the same path and ends in
  // the same event.
  if (billingService_) billingService_->CallLogged("reclaim");
}

void GooglePlayStore::OnRestorePurchaseCallback(const CallbackResult& result) {
  const auto purchaser = inAppPurchaser.lock();
  // Every failing exit of this callback goes through this helper, so listeners get an unsuccessful
  // event and are not left waiting. It does nothing once the purchaser is gone.
  const auto fail = [&purchaser] {
    if (purchaser) purchaser->OnPurchaseRestoredEvent(false, {});
  };
  const auto merged = GetMergedDataErrorDictionary(&result);
  Log::Debug("GooglePlayStore.OnRestorePurchaseCallback() restoreResponse = {0}",
             RestoreResponseText(merged));
  try {
    if (!merged) {
      Log::Error("Entered GooglePlayStore.OnRestorePurchaseCallback(). restoreResponse is null.");
      return fail();
    }
    if (!CollectionsUtil::GetBool(*merged, "status", false)) {
      Log::Trace(
          "GooglePlayStore.OnRestorePurchaseCallback(). Status is false. ResponseCode = {0}, ErrorMessage = "
          "{1}",
          CollectionsUtil::GetInt(*merged, "errorCode", -1),
          MaskCallbackJson(CollectionsUtil::GetString(*merged, "errorMessage", "")));
      return fail();
    }
    JsonValue::List entries;
    if (const auto* receipts = CollectionsUtil::GetDictionary(*merged, "receipts")) {
      // The plugin keys the receipts by signature, while the service takes a list: {"sigA": dataA,
      // "sigB": dataB} becomes two entries, each holding its receipt data and its signature.
      for (const auto& [signature, data] : *receipts) {
        entries.push_back(JsonObject{{ReclaimKeyReceiptData, data}, {ReclaimKeyReceiptSignature, signature}});
      }
    }
    // Having nothing to restore counts as success with an empty list. An answer without a receipts
    // member ends here too.
    if (entries.empty()) {
      Log::Debug(
          "GooglePlayStore.OnRestorePurchaseCallback():: User has no purchases. Returning success without "
          "making a request.");
      if (purchaser) purchaser->OnPurchaseRestoredEvent(true, {});
      return;
    }
    // The retries can outlast this call, so the request step holds its own copies of the service
    // and the entries. The completion holds the store weakly, and nothing is reported once the
    // store is gone.
    const auto service = inAppPurchaseService;
    const auto weak = core::WeakSelf(*this);
    RunRestoreRetries(
        "GooglePlayStore", [service, entries] { return service->Reclaim(std::nullopt, entries); },
        ReclaimMaxRetries, &Log::Instance(),
        [weak](const RestoreTask& done) {
          if (const auto store = weak.lock()) store->ReportRestore(done);
        });
  } catch (...) {
    Log::Error(std::current_exception(), "Exception in GooglePlayStore.OnRestorePurchaseCallback");
    fail();
  }
}

void GooglePlayStore::ReportRestore(const platform::Task<RestorePurchasesResult>& done) {
  const auto purchaser = inAppPurchaser.lock();
  // A cancelled or faulted task has no result to read, so this test has to come before Result().
  // Each way out of this method raises the event once if the purchaser still exists.
  if (!done.IsCompletedSuccessfully()) {
    if (done.IsFaulted()) done.MarkExceptionObserved();
    Log::Debug("GooglePlayStore.OnRestorePurchaseCallback():: Either Faulted or cancelled");
    if (purchaser) purchaser->OnPurchaseRestoredEvent(false, {});
    return;
  }
  const auto& result = done.Result();
  // Here the request itself completed, but the service refused it or reported an error; listeners
  // see the same unsuccessful event as for a faulted task.
  if (!result.IsSuccessful()) {
    Log::Debug("GooglePlayStore.OnRestorePurchaseCallback():: Result is not successful. Message = {0}.",
               result.ErrorInfo() ? result.ErrorInfo()->Message() : std::string());
    if (purchaser) purchaser->OnPurchaseRestoredEvent(false, {});
    return;
  }
  Log::Debug("GooglePlayStore.OnRestorePurchaseCallback():: Result is successful");
  std::vector<PurchaseRestored> restored;
  for (const auto& purchase : result.RestoredPurchases())
    restored.push_back({purchase.ProductId, purchase.Type, purchase.TransactionId});
  if (purchaser) purchaser->OnPurchaseRestoredEvent(true, restored);
}

// --- native log and web store ---

void GooglePlayStore::OnNativeLogCallback(const CallbackResult& result) {
  // The shared handling runs first and outside the try block; an error while tracking is caught
  // below and only logged, so it cannot undo that handling.
  StoreCommon::OnNativeLogCallback(result);
  if (const auto merged = GetMergedDataErrorDictionary(&result)) {
    try {
      TrackNativeStateChange(*merged);
    } catch (...) {
      Log::Error(std::current_exception(), "Exception in GooglePlayStore.OnNativeLogCallback");
    }
  }
}

void GooglePlayStore::TrackNativeStateChange(const JsonObject& merged) {
  const int code = CollectionsUtil::GetInt(merged, "logCode", 0);
  // A missing logCode also reads as 0, so entries without a code are not tracked.
  if (code == 0) return;
  const char* clazz = nullptr;
  // Only changes of the connection state are tracked. Code -1 counts as a disconnect as well, and
  // a code that sets no name here is written to the debug log and goes no further.
  if (code == BillingServiceDisconnected || code == -1) clazz = "disconnected";
  if (code == BillingServiceReconnected) clazz = "Reconnected";
  if (code == BillingServiceConnected) clazz = "Connected";
  if (clazz == nullptr) {
    Log::Debug("TrackOnNativeStateChange:: Default switch case. Unknown log code. Log code = {0}", code);
    return;
  }
  TrackForSession(Taxonomy{"native_plugin_android", "state_change", clazz, std::nullopt, std::nullopt});
}

platform::Task<VStoreDataResult> GooglePlayStore::GetVStoreData() {
  // The locked purchaser lives only until this statement ends, so the helper may use the raw
  // pointer during the call but must not keep it for its asynchronous part.
  return CountryOfPurchaseForFirstItem(inAppPurchaser.lock().get(), inAppPurchaseService, std::string(),
                                       Log::Instance());
}

}  // namespace kavrik::payments

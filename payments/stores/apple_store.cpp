#include "payments/stores/apple_store.h"

#include <algorithm>

#include "core/json/json.h"
#include "core/text/format.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "core/util/weak_self.h"
#include "payments/retry_helper.h"
#include "payments/stores/callback_masking.h"
#include "payments/stores/store_callback_reading.h"
#include "payments/task_errors.h"

namespace kavrik::payments {
namespace {

using Log = core::Log<AppleStore>;
using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;
using ResultTask = platform::Task<core::Result<>>;
using State = AppleStore::SKPaymentTransactionState;

const char* StateName(std::int32_t state) {
  switch (static_cast<State>(state)) {
    case State::Purchasing: return "Purchasing";
    case State::Purchased: return "Purchased";
    case State::Failed: return "Failed";
    case State::Restored: return "Restored";
    case State::Deferred: return "Deferred";
  }
  return "";
}

}  // namespace

std::shared_ptr<Transaction> AppleTransactionFactory::Create(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  core::Log<AppleTransactionFactory>::Trace("Entered AppleTransactionFactory.Create()");
  return std::make_shared<SimulationTransaction>(data, passthroughData);
}

std::shared_ptr<AppleStore> AppleStore::Create(const StoreDependencies& dependencies,
                                               std::shared_ptr<IAppleStoreAdapter> storeAdapter,
                                               AppleStoreType storeType,
                                               std::shared_ptr<AppleTransactionFactory> factory) {
  return Make(dependencies, std::move(storeAdapter), storeType, std::move(factory));
}

AppleStore::AppleStore(Key, const StoreDependencies& dependencies,
                       std::shared_ptr<IAppleStoreAdapter> storeAdapter, AppleStoreType storeType,
                       std::shared_ptr<AppleTransactionFactory> factory)
    : BillingPluginStore(dependencies, std::move(factory)),
      storeAdapter_(storeAdapter ? std::move(storeAdapter) : std::make_shared<AppleStoreAdapter>(nullptr)),
      storeType_(storeType) {}

std::string AppleStore::StorePrefix() const {
  switch (storeType_) {
    case AppleStoreType::IOS: return "ios_";
    case AppleStoreType::MAC: return "mac_";
  }
  return "unknown_apple_";
}

void AppleStore::Track(const Taxonomy& taxonomy, const Text& attribute) {
  if (trackService) trackService->LogCount("inAppPurchase", 1, taxonomy, attribute);
}

// --- start-up ---

ResultTask AppleStore::Initialize() {
  Log::Trace("Entered AppleStore.Initialize()");
  const auto callbacks = GetCallbacksInString();
  if (!callbacks) {
    return ResultTask::FromResult(
        Failure("Unable to initialize the Apple store: no plugin callbacks could be registered."));
  }
  storeAdapter_->Initialize("PluginCallbackBridge", *callbacks);
  return ResultTask::FromResult(core::Result<>::Success());
}

bool AppleStore::PostInitialize() {
  storeAdapter_->PostInitialize();
  if (const auto purchaser = inAppPurchaser.lock())
    purchaser->GetSubscriptionIntroductoryPricingEligibility();
  return true;
}

void AppleStore::OnResume() { Log::Trace("Entered AppleStore.OnResume()"); }

void AppleStore::Dispose() {
  Log::Info("Entered AppleStore.Dispose()");
  StopRetries();
  storeAdapter_->UnregisterCallbacks();
  UnregisterCallbacks();
}

void AppleStore::OnInitializationCallback(const CallbackResult& result) {
  Log::Trace("Entered AppleStore.OnInitializationCallback() callbackResult={0}", MaskedCallbackText(result));
}

// --- products ---

platform::Task<FetchStoreProductsResult> AppleStore::FetchStoreProducts(
    const std::vector<std::string>& productIds) {
  platform::TaskCompletionSource<std::optional<std::string>> source;
  nativeFetchProductsCompletionSource_ = source;
  std::string joined;
  for (const auto& id : productIds) joined += (joined.empty() ? "" : ",") + id;
  storeAdapter_->GetProducts(joined);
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
      Log::Instance(), "iOS FetchProducts timeout occurred. code=ios_fetch_products_timeout");
}

void AppleStore::OnGetProductsCallback(const CallbackResult& result) {
  if (!nativeFetchProductsCompletionSource_) return;
  const auto merged = GetMergedDataErrorDictionary(&result);
  nativeFetchProductsCompletionSource_->TrySetResult(merged ? core::Json::Serialize(JsonValue(*merged))
                                                            : result.DataAsString());
}

FetchStoreProductsResult AppleStore::ParseProducts(const std::optional<std::string>& text) const {
  if (!text) return FetchStoreProductsResult(FetchStoreProductsError::EmptyResponse, std::nullopt);
  const JsonValue parsed = core::Json::Deserialize(*text);
  const auto* response = parsed.GetIf<JsonObject>();
  if (response == nullptr) {
    return FetchStoreProductsResult(FetchStoreProductsError::CouldNotReachStore,
                                    "error response: " + MaskCallbackJson(*text));
  }
  if (!CollectionsUtil::GetBool(*response, "status", false)) {
    return FetchStoreProductsResult(
        FetchStoreProductsError::InvalidResponse,
        "invalid response from itune (no response or status = false): " + MaskCallbackJson(*text));
  }
  std::vector<StoreProduct> valid;
  std::vector<StoreProduct> invalid;
  for (const auto& element : CollectionsUtil::GetListOrDefault(*response, "products")) {
    const auto* map = element.GetIf<JsonObject>();
    if (map == nullptr) {
      Log::Error(
          "Object cannot be cast to Dictionary<string,object>. Object={0} code={1} "
          "category=product_not_dictionary",
          core::Json::Serialize(element), GetProductsFailureString());
      continue;
    }
    StoreProduct product(
        OptionalString(*map, "product_identifier"), OptionalString(*map, "localized_name"),
        OptionalString(*map, "localized_desc"), OptionalString(*map, "price"),
        OptionalString(*map, "currency"),
        ParseInvariantDecimal(CollectionsUtil::GetString(*map, "price_amount", "0"), Log::Instance()));
    if (product.IsValid()) {
      valid.push_back(std::move(product));
    } else {
      Log::Warn("StoreProducts is not valid. ProductId={0} code={1} category=store_product_not_valid",
                product.ProductId.value_or(""), GetProductsFailureString());
      invalid.push_back(std::move(product));
    }
  }
  return FetchStoreProductsResult(std::move(valid), std::move(invalid));
}

// --- purchase ---

ResultTask AppleStore::Purchase(const RequestPtr& request, const std::optional<AdditionalPurchaseParams>&) {
  const std::string productId = request && request->ProductId() ? *request->ProductId() : std::string();
  return StartPurchase(
      productId, [&] { storeAdapter_->Purchase(productId, request ? request->RequestId() : std::string()); },
      "Exception in AppleStore.Purchase: {0}");
}

bool AppleStore::IsCancelledTransaction(std::int32_t errorCode, const std::string& errorDomain) {
  return errorDomain == SKErrorDomain && errorCode == static_cast<std::int32_t>(SKError::PaymentCancelled);
}

void AppleStore::OnPurchaseCallback(const CallbackResult& result) {
  std::optional<std::string> productId;
  try {
    std::string callbackJson;
    const auto merged = ReadPurchaseCallback(result, callbackJson);
    Log::Trace("Entered AppleStore.OnPurchaseCallback() callbackResult={0}", callbackJson);
    if (!merged) return;
    productId = CollectionsUtil::GetString(*merged, "product_identifier", "");
    const std::string transactionId = CollectionsUtil::GetString(*merged, "transaction_identifier", "");
    const int state = CollectionsUtil::GetInt(*merged, "transaction_state", 0);
    if (state == static_cast<int>(State::Purchasing)) return;
    const auto saved = FindPassthroughData(transactionId, *productId);
    if (!saved) {
      Log::Info(
          "Unable to find PassthroughData for productId={0}, transaction state={1}, transactionId={2} "
          "response={3} code={4}",
          *productId, core::Format("{0} - {1}", state, StateName(state)), transactionId, callbackJson,
          PurchaseRequestIsNullString());
    }
    const auto record = RecordFor(*merged, *productId, transactionId, state, callbackJson);
    transactionFactory->Save(*record, saved, "");
    CheckAndCompletePurchaseTask(&*record);
  } catch (...) {
    const auto error = std::current_exception();
    FinalizeTaskWithException(GetPurchaseCompletionSourceForProductId(productId), error,
                              "Exception in AppleStore.OnPurchaseCallback: {0}",
                              MaskCallbackJson(MessageOf(error)));
  }
}

std::optional<TransactionData> AppleStore::RecordFor(const JsonObject& merged, const std::string& productId,
                                                     const std::string& transactionId, std::int32_t state,
                                                     const std::string& callbackJson) {
  auto& factory = *transactionFactory;
  const std::string receipt = CollectionsUtil::GetString(merged, "transaction_receipt", "");
  const std::string date = CollectionsUtil::GetString(merged, "transaction_date", "");
  switch (static_cast<State>(state)) {
    case State::Purchased:
    case State::Restored: return factory.CreateComplete(productId, transactionId, receipt, date);
    case State::Deferred: return factory.CreatePendingApproval(productId, transactionId, receipt, date);
    case State::Failed: {
      const int code = CollectionsUtil::GetInt(merged, "error_code", 0);
      const std::string domain = CollectionsUtil::GetString(merged, "error_domain", "");
      const std::string message =
          MaskCallbackJson(CollectionsUtil::GetString(merged, "error_message", "unknown"));
      if (IsCancelledTransaction(code, domain)) return factory.CreateCancelled(productId);
      Log::Warn("Purchase failed with ErrorCode={0} Message={1} Domain={2} Response={3} code={4}", code,
                message, domain, callbackJson, PurchaseFailureString());
      return factory.CreateFailed(
          productId, TransactionErrorType::PurchaseError,
          core::Format("SKError={0}, Domain={1}, Message={2}", code, domain, message));
    }
    default: break;
  }
  Log::Warn("Unrecognized iOS transactionState={0} response={1} code=ios_store_unknown_txn_state", state,
            callbackJson);
  return factory.CreateUnknown(productId);
}

// --- finishing ---

ResultTask AppleStore::FinishPurchase(const TransactionData& data) {
  if (!data.Purchase()) {
    return ResultTask::FromResult(Failure("Unable to Finish Transaction. TransactionId was not available."));
  }
  storeAdapter_->FinishPurchase(data.Purchase()->TransactionId);
  return ResultTask::FromResult(core::Result<>::Success());
}

void AppleStore::OnFinishPurchaseCallback(const CallbackResult& result) {
  const auto merged = GetMergedDataErrorDictionary(&result);
  if (!merged || CollectionsUtil::GetBool(*merged, "status", false)) {
    Log::Trace("Finish purchase succeeded");
    return;
  }
  std::string code;
  for (const char* key : {"errorCode", "error_code", "error_message"}) {
    if (code.empty()) code = CollectionsUtil::GetString(*merged, key, "");
  }
  const std::string message = CollectionsUtil::GetString(*merged, "errorMessage", "");
  const std::string domain = CollectionsUtil::GetString(*merged, "error_domain", "");
  Log::Error("Finish purchase failed with ErrorCode={0} ErrorDomain={1} Message={2}", code, domain, message);
  Track(Taxonomy{"finishPurchase", "failed", domain, code, message}, std::string());
}

// --- restore ---

void AppleStore::RestorePurchases() {
  Log::Trace("ApplePlayStore.RestorePurchases:: Entered Restore Purchases.");
  storeAdapter_->RefreshReceipt(true);
}

void AppleStore::SubscriptionManualReclaim() { storeAdapter_->RefreshReceipt(true); }

void AppleStore::OnRestorePurchaseCallback(const CallbackResult& result) {
  const auto merged = GetMergedDataErrorDictionary(&result);
  if (!merged) return;
  const auto purchaser = inAppPurchaser.lock();
  const bool userAsked = CollectionsUtil::GetBool(*merged, "isUserInitiatedRefreshReceipt", false);
  const auto fail = [&] {
    if (userAsked && purchaser) purchaser->OnPurchaseRestoredEvent(false, {});
  };
  if (!CollectionsUtil::GetBool(*merged, "status", false)) {
    Log::Trace(
        "Entered AppleStore.OnRestorePurchaseCallback(). Status is false. error_message = {0}, "
        "isUserInitiatedRefreshReceipt = {1}",
        CollectionsUtil::GetString(*merged, "error_message", ""), userAsked);
    return fail();
  }
  const std::string receipt = CollectionsUtil::GetString(*merged, "transaction_receipt", "");
  if (receipt.empty()) {
    Log::Trace("Entered AppleStore.OnRestorePurchaseCallback(). Receipt is null.");
    return fail();
  }
  SendReceipt(receipt, userAsked);
}

void AppleStore::SendReceipt(const std::string& receipt, bool userAsked) {
  const auto service = inAppPurchaseService;
  const std::weak_ptr<InAppPurchaserBase> weakPurchaser = inAppPurchaser;
  RunRestoreRetries(
      "AppleStore", [service, receipt] { return service->Reclaim(receipt, std::nullopt); },
      inAppPurchaseSettings->TransactionMaxRetries(), &Log::Instance(),
      [weakPurchaser, userAsked](const RestoreTask& done) {
        bool restored = false;
        std::vector<PurchaseRestored> purchases;
        if (!done.IsCompletedSuccessfully()) {
          if (done.IsFaulted()) done.MarkExceptionObserved();
          Log::Info("SubscriptionReclaimIos:: Either Faulted or cancelled");
        } else if (done.Result().IsSuccessful()) {
          Log::Info("SubscriptionReclaimIos:: Result is successful");
          restored = true;
          for (const auto& purchase : done.Result().RestoredPurchases())
            purchases.push_back({purchase.ProductId, purchase.Type, purchase.TransactionId});
        } else {
          Log::Info("SubscriptionReclaimIos:: Result is not successful. Message = {0}.",
                    done.Result().ErrorInfo()->Message());
        }
        const auto purchaser = weakPurchaser.lock();
        if (userAsked && purchaser) purchaser->OnPurchaseRestoredEvent(restored, purchases);
      });
}

// --- in-flight purchases ---

AppleStore::InflightResult AppleStore::GetInflightPurchases() {
  const auto answer = storeAdapter_->GetInflightPurchases();
  const std::string text = answer.value_or("");
  Log::Trace("Received _VarloInAppPurchase_getUnfinishedProductIds with response {0}", text);
  const JsonValue parsed = core::Json::Deserialize(text);
  if (const auto* response = parsed.GetIf<JsonObject>()) {
    if (CollectionsUtil::GetBool(*response, "status", false)) {
      std::vector<std::string> ids;
      for (const auto& id : CollectionsUtil::GetListOrDefault(*response, "product_identifiers")) {
        if (const auto* textId = id.GetIf<std::string>()) ids.push_back(*textId);
      }
      return InflightResult::Success(std::move(ids));
    }
    const std::string message =
        core::Format("GetInflightPurchases has a failure status. response_string={0}, code={1}", text,
                     GetInflightPurchasesFailureString());
    return InflightResult::Error(ErrorOf(message), message);
  }
  const std::string message =
      core::Format("GetInflightPurchases response is null. response_string={0}, code={1}", text,
                   GetInflightPurchasesFailureString());
  return InflightResult::Error(ErrorOf(message), message);
}

bool AppleStore::IsPurchaseInflight(const std::string& productId) {
  const auto inflight = GetInflightPurchases();
  if (!inflight.IsSuccessful()) {
    Log::Error("Error getting inflight purchases: {0}", inflight.ErrorInfo()->Message());
    return false;
  }
  const auto& ids = inflight.SuccessValue();
  return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

void AppleStore::PruneNonInflightPassthroughData() {
  const auto inflight = GetInflightPurchases();
  if (inflight.IsSuccessful()) PrunePassthroughData(inflight.SuccessValue());
}

void AppleStore::PrunePassthroughData(const std::vector<std::string>& inflightProductIds) {
  if (inflightProductIds.empty()) return;
  const auto stale = PassthroughDataRepository->SelectMany(
      [&](const PassthroughData& data, const std::optional<std::string>& associated) {
        return !associated.has_value() && std::find(inflightProductIds.begin(), inflightProductIds.end(),
                                                    data.ProductId) == inflightProductIds.end();
      });
  if (stale.empty()) return;
  PassthroughDataRepository->Remove(stale, [this](const PassthroughData& removed) {
    Log::Info("Deleting passthrough data because it is not in the native queue {0}", removed.ToString());
    Track(Taxonomy{"synchronize_purchase_requests", "delete",
                   Transaction::GetSanitizedProductId(removed.ProductId), std::nullopt, std::nullopt},
          removed.PurchaseRequestId);
  });
}

// --- web store data ---

platform::Task<VStoreDataResult> AppleStore::GetVStoreData() {
  const auto purchaser = inAppPurchaser.lock();
  const auto items = purchaser ? purchaser->PurchasableItems() : InAppPurchaserBase::Items();
  if (items.empty() || !items.front()) {
    Log::Error("Catalog is empty. Unable to get currency.");
    return platform::Task<VStoreDataResult>::FromResult(
        VStoreDataResult(ErrorOf("Catalog is empty. Unable to get currency.")));
  }
  const std::string currency = items.front()->Currency.value_or("");
  if (currency.empty()) {
    Log::Error("Currency is invalid. Currency={0}", currency);
    return platform::Task<VStoreDataResult>::FromResult(VStoreDataResult(ErrorOf("Currency is invalid")));
  }
  const auto country = storeAdapter_->GetCountryOfPurchase();
  if (country && !country->empty()) {
    return platform::Task<VStoreDataResult>::FromResult(VStoreDataResult("", *country, currency));
  }
  Log::Warn("Could not get country of purchase from device. Falling back to getCountryOfPurchase service.");
  return CountryOfPurchaseForFirstItem(purchaser.get(), inAppPurchaseService, std::string(), Log::Instance());
}

}  // namespace kavrik::payments

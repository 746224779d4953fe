// StoreCommon: what every store shares — the registration of the seven native plugin callbacks,
// one waiting purchase per product id and one waiting finish per id, the products fetch (the
// catalogue first, then the store's listing with retries, merged into purchasable items), the
// lookup of the saved request that belongs to a store transaction, the forwarding of native log
// records, the failure codes of log lines, and defaults for what a store may leave out.
//
// Neither catalogue nor listing failures end the products fetch: the items are then built from
// what the purchaser already has (keeping earlier listings). Waiting purchases and finishes end
// through the store's callbacks, FinalizeTaskWithException, or the settings' StorePurchaseTimeout:
// a plugin that never answers must not hold the product's purchase (or the finish) for the rest
// of the run. A timed-out purchase is forgotten, so the next purchase of the product gets a fresh
// task, and — unless the store reported it waiting for approval — the purchaser is told it failed
// with PurchaseError "Store purchase timed out."; its saved request stays for a late callback,
// which still completes the purchase. A timed-out finish ends with "Store finish timed out.".
//
// Main thread only; no locks. A store is held by std::shared_ptr: its registered callbacks hold a
// weak handle, so a callback that arrives after the store is gone does nothing. The purchaser is
// a back-link (weak); the other collaborators are shared.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "payments/catalog_service.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"
#include "payments/retry_helper.h"
#include "payments/service/in_app_purchase_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/store_base.h"
#include "payments/stores/store_dependencies.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::payments {

inline constexpr std::string_view kStorePurchaseTimedOut = "Store purchase timed out.";
inline constexpr std::string_view kStoreFinishTimedOut = "Store finish timed out.";

class StoreCommon : public StoreBase, public std::enable_shared_from_this<StoreCommon> {
 public:
  using Source = platform::TaskCompletionSource<core::Result<>>;

  explicit StoreCommon(const StoreDependencies& dependencies);
  ~StoreCommon() override;

  // The store's prefix of its failure codes ("simulation_", "google_play_", ...).
  virtual std::string StorePrefix() const = 0;
  virtual std::string GetMessageForNativeLogCode(std::int32_t /*code*/) const { return std::string(); }

  platform::Task<FetchProductsResult> FetchProducts() override;
  platform::Task<InAppPurchaseServiceResult> InitializePurchase(const RequestPtr& request) override;
  void OnNativeLogCallback(const CallbackResult& result) override;
  void OnGetUserDataCallback(const CallbackResult& result) override;
  platform::Task<VStoreDataResult> GetVStoreData() override;
  bool CanAccessInflightPurchases() const override { return false; }
  bool IsPurchaseInflight(const std::string& /*productId*/) override { return false; }
  void PruneNonInflightPassthroughData() override {}
  // Ends the listing and restore retries and the catalogue download in progress and starts no
  // more: the purchaser's and the store's shutdown, so no retry wait outlives it.
  void StopRetries();
  void SubscriptionManualReclaim() override {}
  void RestorePurchases() override {}

  // --- for the stores ---

  // Reclaims a restore through the service with the transaction retry settings; `report` gets the
  // outcome. Once StopRetries has run no further request is sent and `report` is never called.
  using RestoreTask = platform::Task<RestorePurchasesResult>;
  void RunRestoreRetries(std::string storeName, std::function<RestoreTask()> reclaim, std::int32_t maxRetries,
                         core::logging::LoggerBase* log, std::function<void(const RestoreTask&)> report);

  // Registers the seven callbacks once; the ids joined by "|". None when the plugin callback
  // bridge is full (logged, nothing left registered): the store must then fail its initialization
  // rather than hand its plugin ids that no callback answers.
  std::optional<std::string> GetCallbacksInString();
  void UnregisterCallbacks();

  // True when a new source was made for the product; false when one was waiting already.
  bool CreateOrGetPurchaseTaskForProductId(const std::string& productId, Source& source);
  std::optional<Source> GetPurchaseCompletionSourceForProductId(
      const std::optional<std::string>& productId) const;
  // Ends the product's waiting purchase with success for a final record (Failed, Pending,
  // Cancelled, Completed).
  bool CheckAndCompletePurchaseTask(const TransactionData* record);
  Source CreateOrGetFinishTaskForId(const std::string& id);
  std::optional<Source> GetFinishCompletionSourceForId(const std::optional<std::string>& id) const;
  bool CheckAndSetFinishTaskResult(const std::optional<std::string>& id, const core::Result<>& result);
  // Fails a source that has not ended with the exception; logs the template at Error when given.
  template <typename... A>
  void FinalizeTaskWithException(const std::optional<Source>& source, const std::exception_ptr& exception,
                                 std::string_view logTemplate, const A&... substitutions) {
    FailSource(source, exception);
    if (!logTemplate.empty()) LogError(exception, logTemplate, substitutions...);
  }

  std::optional<PassthroughData> FindPassthroughData(const std::optional<std::string>& transactionId,
                                                     const std::string& productId);
  // The newest saved request without an associated transaction, of the product (of any product
  // for none); the first one met wins among equal start times.
  std::optional<PassthroughData> NewestUnassociatedRequest(const std::optional<std::string>& productId) const;
  static std::optional<core::JsonObject> GetMergedDataErrorDictionary(const CallbackResult* result);
  static std::string GetMergedDataErrorDictionaryAsString(const CallbackResult* result);
  static core::Result<std::vector<core::JsonObject>, std::shared_ptr<core::ErrorInfo<>>>
  FetchProductResultToProductsList(const core::JsonObject& response, std::string_view key);

  std::string PurchaseFailureString() const { return StorePrefix() + "purchase_failure"; }
  std::string GetProductsFailureString() const { return StorePrefix() + "get_products_failure"; }
  std::string FinishPurchaseFailureString() const { return StorePrefix() + "finish_purchase_failure"; }
  std::string GetInflightPurchasesFailureString() const {
    return StorePrefix() + "get_inflight_purchases_failure";
  }
  std::string PurchaseRequestIsNullString() const { return StorePrefix() + "purchase_request_is_null"; }
  std::string GetNativeLogCodeMessage(std::int32_t code, const std::string& nativeMessage) const;

  // --- for the native plugin stores ---

  // A plugin's start-up: calls `start`; `source` ends with the error `timeoutMessage` (and logs
  // `timeoutWarning`) when the settings' StoreInitTimeout passes first, and with the exception when
  // `start` throws (logged with `exceptionTemplate`). Gives the source's task.
  platform::Task<core::Result<>> StartInitialization(Source source, const std::function<void()>& start,
                                                     std::string timeoutMessage, std::string timeoutWarning,
                                                     std::string_view exceptionTemplate);
  // The product's waiting purchase (shared with an open one), after `ask` has handed the purchase to
  // the plugin; what `ask` throws ends it with the exception, logged with `exceptionTemplate`.
  platform::Task<core::Result<>> StartPurchase(const std::string& productId, const std::function<void()>& ask,
                                               std::string_view exceptionTemplate);
  // The start of every purchase callback: counts it under the purchaser's session and gives the
  // merged answer, or none (logged) for an unreadable one. `callbackJson` receives the callback's
  // masked text for the log lines that follow.
  std::optional<core::JsonObject> ReadPurchaseCallback(const CallbackResult& result,
                                                       std::string& callbackJson);
  // One count under "inAppPurchase" with the purchaser's session id as attribute.
  void TrackForSession(const Taxonomy& taxonomy);

 protected:
  std::weak_ptr<InAppPurchaserBase> inAppPurchaser;
  std::shared_ptr<InAppPurchaseSettings> inAppPurchaseSettings;
  std::shared_ptr<CatalogServiceBase> catalogService;
  std::shared_ptr<IPurchaseTracker> trackService;
  std::shared_ptr<InAppPurchaseServiceBase> inAppPurchaseService;
  std::shared_ptr<IPassthroughDataRepository> PassthroughDataRepository;

 private:
  platform::Task<FetchProductsResult> AfterCatalog(const platform::Task<FetchCatalogProductsResult>& done);
  platform::Task<FetchProductsResult> StoreFetchProducts(
      const std::optional<std::vector<CatalogProduct>>& products);
  FetchProductsResult AfterStoreFetch(const std::vector<CatalogProduct>& products,
                                      const platform::Task<FetchStoreProductsResult>& done);
  FetchProductsResult PopulateItems(const std::vector<CatalogProduct>& products,
                                    const std::map<std::string, StoreProduct>& storeProductMap,
                                    PurchasableItemsStatus status);
  std::vector<CatalogProduct> CurrentCatalogProducts() const;
  void TrackGetProducts(const char* phylum, Text clazz, Text family, Text genus);
  static void FailSource(const std::optional<Source>& source, const std::exception_ptr& exception);
  // Calls `onTimeOut` when `source` has not ended after `timeout` (none for a zero or negative one).
  void AfterTimeOut(const Source& source, core::TimeSpan timeout,
                    std::function<void(StoreCommon&)> onTimeOut);
  core::TimeSpan PurchaseTimeout() const {
    return inAppPurchaseSettings ? inAppPurchaseSettings->StorePurchaseTimeout() : core::TimeSpan::zero();
  }
  void EndPurchaseAfterTimeOut(const std::string& productId, const Source& source);
  void OnPurchaseTimedOut(const std::string& productId, Source source);
  void EndFinishAfterTimeOut(const std::string& id, const Source& source);
  template <typename... A>
  static void LogError(const std::exception_ptr& exception, std::string_view text, const A&... args);

  std::map<std::string, Source> currentPurchasesTaskDict_;
  std::map<std::string, Source> currentFinishTaskDict_;
  // Products whose waiting purchase the store reported as waiting for approval.
  std::set<std::string> awaitingApproval_;
  std::shared_ptr<RetryHelper<FetchStoreProductsResult>> listingRetryer_;
  std::shared_ptr<RetryHelper<RestorePurchasesResult>> restoreRetryer_;
  bool retriesStopped_ = false;
  // Cancelled when the store goes: ends the purchase and finish time-outs still waiting.
  platform::CancellationTokenSource lifetime_;
  std::optional<std::string> pluginBridgeCallbacks_;
  platform::Task<FetchProductsResult> fetchProductsTask_;
};

}  // namespace kavrik::payments

#include "core/logging/log.h"

template <typename... A>
void kavrik::payments::StoreCommon::LogError(const std::exception_ptr& exception, std::string_view text,
                                             const A&... args) {
  core::Log<StoreCommon>::Error(exception, text, args...);
}

// InAppPurchaser: the one purchaser of a run. It owns the store adapter of the configured store
// (and that store's transaction factory), the pending purchase requests on disk, the published
// catalogue of purchasable items and the retries of store start-up and of handing completed
// purchases to the game.
//
// Start-up (Initialize, run by Create unless the settings say otherwise): the cached or the initial
// catalogue is published at once (CatalogUpdated), the purchaser waits for the kit's services, then
// starts the store with retries; every store step waits for that start at most StoreInitTimeout.
// The catalogue is refetched every RefreshCatalogDelay for the life of the purchaser.
//
// A purchase: Purchase -> the payments service's initialize-purchase (risk and pre-purchase
// screens) -> store readiness -> the request saved as pending on disk BEFORE the store is asked ->
// the store's purchase. Outcomes come back through the On...Event notifications. A validated
// purchase is queued and PurchaseCompleted is raised for every queued purchase at each completion
// (retried with back-off while nobody listens) until the game calls FinishTransaction, which has
// the store finish (consume) it and forgets the request. The queue lives in memory; after a restart
// the store reports unfinished purchases again and they are validated and queued anew.
//
// Refusals the game must see: a request that cannot be saved is never sent to the store
// ("Unable to save the purchase request."); in the production environment a store choice that
// ends in the simulation store grants nothing ("Simulated purchases are refused in production.").
// Neither the web store address (it carries the session token) nor the deep link is logged.
//
// Thread affinity: the main thread (continuations run where the awaited step completes; delays and
// time-outs on the settings' ThreadDispatcher). Subscribing to an event is safe from any thread.
// Held by std::shared_ptr (Create); continuations hold a weak handle and do nothing once the
// purchaser is gone. The payments package owns it and calls Dispose at shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/storage/preferences_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/event.h"
#include "kit/common/service_client_base.h"
#include "payments/catalog_cache.h"
#include "payments/catalog_service.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"
#include "payments/retry_helper.h"
#include "payments/service/in_app_purchase_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/store_common.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::payments {

class InAppPurchaser final : public InAppPurchaserBase, public std::enable_shared_from_this<InAppPurchaser> {
  struct Key {
    explicit Key() = default;
  };

 public:
  static constexpr const char* DefaultCatalogDirectory = "IAP";
  static constexpr const char* SessionIDPrefex = "s-";
  static constexpr const char* UserHashPrefix = "u-";
  static constexpr const char* UserHashingDisabled = "UserHashingDisabled";
  static constexpr const char* LibraryVersion = "10.0.0";
  static constexpr const char* kNotInitialized = "InAppPurchaser was not initialized";
  static constexpr const char* kUnableToSaveRequest = "Unable to save the purchase request.";
  static constexpr const char* kSimulatedRefused = "Simulated purchases are refused in production.";

  // A resource path ("IAP/GOOGLEPLAY") to its text; none when there is no such resource.
  using ResourceLoader = std::function<std::optional<std::string>(const std::string&)>;
  // The purchase library's view of the kit's service client (may be null).
  using ServiceClient = std::shared_ptr<kit::ServiceClientBase>;
  using PendingCompletion = std::map<std::string, std::pair<TransactionData, std::optional<PassthroughData>>>;

  // The purchaser's collaborators, in the order the constructor takes them.
  struct Collaborators {
    std::shared_ptr<CatalogServiceBase> catalogService;
    std::shared_ptr<InAppPurchaseServiceBase> inAppPurchaseService;
    std::shared_ptr<IPurchaseTracker> trackService;
    std::shared_ptr<InAppPurchaseSettings> settings;
    std::shared_ptr<CatalogSerializerBase> catalogSerializer;
    std::shared_ptr<core::PreferencesBase> prefs;
    std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher;
  };

  // Builds the purchaser and its store; runs Initialize when the settings'
  // InitializeInAppPurchaserOnConstruct is set.
  static std::shared_ptr<InAppPurchaser> Create(Collaborators collaborators,
                                                std::optional<CachedCatalog> initialCatalog,
                                                ServiceClient serviceClient);
  // The initial catalogue from the app's resources: directory (none: "IAP") + "/" + the settings'
  // CatalogFile without ".json", read by `loader` (none: FindResource).
  static std::shared_ptr<InAppPurchaser> CreateWithCatalogFromFile(
      Collaborators collaborators, const std::optional<std::string>& directory, ServiceClient serviceClient,
      const ResourceLoader& loader);
  static std::shared_ptr<InAppPurchaser> CreateWithCatalogJSON(Collaborators collaborators,
                                                               const std::string& json,
                                                               ServiceClient serviceClient);
  // The app's packaged text resource at `path` (any extension), none when absent.
  static std::optional<std::string> FindResource(const std::string& path);

  InAppPurchaser(Key, Collaborators collaborators, std::optional<CachedCatalog> initialCatalog,
                 ServiceClient serviceClient);
  ~InAppPurchaser() override;

  // --- the contract ---
  PurchaseEvent<PurchaseWarningEventArgs>& PurchaseWarningOccurred() override {
    return purchaseWarningOccurred_;
  }
  PurchaseEvent<PurchaseCompleteEventArgs>& PurchaseCompleted() override { return purchaseCompleted_; }
  PurchaseEvent<PurchaseFailedEventArgs>& PurchaseFailed() override { return purchaseFailed_; }
  PurchaseEvent<PurchaseCanceledEventArgs>& PurchaseCancelled() override { return purchaseCancelled_; }
  PurchaseEvent<PurchasePendingEventArgs>& PurchasePending() override { return purchasePending_; }
  PurchaseEvent<PurchaseRestoredEventArgs>& PurchaseRestored() override { return purchaseRestored_; }
  PurchaseEvent<PurchasePendingApprovalEventArgs>& PurchasePendingApprovalOccurred() override {
    return purchasePendingApprovalOccurred_;
  }

  Items PurchasableItems() const override { return purchasableItems_; }
  void SetPurchasableItems(Items items) override { purchasableItems_ = std::move(items); }
  ItemMap PurchasableItemsById() const override { return purchasableItemsByProductCode_; }
  ItemMap PurchasableItemsByProductCode() const override { return purchasableItemsByProductCode_; }
  void SetPurchasableItemsByProductCode(ItemMap items) override {
    purchasableItemsByProductCode_ = std::move(items);
  }
  ItemMap PurchasableItemsByProductId() const override { return purchasableItemsByProductId_; }
  void SetPurchasableItemsByProductId(ItemMap items) override {
    purchasableItemsByProductId_ = std::move(items);
  }
  core::JsonObject SubscriptionIntroductoryPricingEligibility() const override { return eligibility_; }
  void SetSubscriptionIntroductoryPricingEligibility(core::JsonObject eligibility) override {
    eligibility_ = std::move(eligibility);
  }
  std::string SessionId() const override { return sessionId_; }
  void SetSessionId(std::string sessionId) override { sessionId_ = std::move(sessionId); }

  void Dispose() override;
  void OnResume() override;
  platform::Task<core::Result<>> Initialize() override;
  platform::Task<FetchProductsResult> FetchProducts() override;
  platform::Task<void> Purchase(const PurchaseRequest& request) override;
  platform::Task<FetchTransactionHistoryResult> FetchTransactionHistory(
      const TransactionHistoryRequest& request) override;
  platform::Task<core::Result<>> FinishTransaction(const std::string& transactionId) override;
  platform::Task<FetchProductsResult> UpdateWebCurrency(const std::string& currency) override;
  platform::Task<FetchProductsResult> UpdateWebLocale(const std::string& locale) override;
  platform::Task<FetchProductsResult> UpdateWebCountry(const std::string& country) override;
  DiagnosticInfo GetDiagnosticInfo() override;
  void GetSubscriptionIntroductoryPricingEligibility() override;
  platform::Task<SubscriptionsResult> GetUserSubscriptionsInformation(bool active) override;
  void SubscriptionManualReclaim() override;
  platform::Task<VStoreDataResult> GetVStoreData(const std::string& deepLinkUri) override;
  void RestorePurchases() override;

  void OnPurchaseWarningEvent(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                              const std::string& message) override;
  void OnPurchaseCompletedEvent(const TransactionData& data,
                                const std::optional<PassthroughData>& passthrough) override;
  void OnPurchaseCancelledEvent(const TransactionData& data,
                                const std::optional<PassthroughData>& passthrough) override;
  void OnPurchaseFailedEvent(const TransactionData& data,
                             const std::optional<PassthroughData>& passthrough) override;
  void OnPurchasePendingApprovalEvent(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthrough) override;
  void OnPurchasePendingEvent(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                              bool willComplete) override;
  void OnPurchaseRestoredEvent(bool status, const std::vector<payments::PurchaseRestored>& restored) override;

  // --- for the stores, the package and tests ---
  static std::shared_ptr<StoreBase>& OverrideStore();
  // The store in use: OverrideStore when set, else the purchaser's own.
  std::shared_ptr<StoreBase> Store() const;
  std::shared_ptr<StoreCommon> CreateStore();
  platform::Task<FetchProductsResult> OnLocaleCurrencyOrCountryChanged();
  std::shared_ptr<IPassthroughDataRepository> GetPassthroughDataRepository() const {
    return passthroughDataRepository_;
  }
  PendingCompletion& GetPendingCompletion() { return transactionsPendingCompletion_; }
  // The risk screen of an initialize-purchase answer rejected the purchase.
  static bool IsRiskPurchaseRejected(const InAppPurchaseServiceResult* result);
  // Pre-purchase authentication rejected it; throws for a "vendors" element that is not an object.
  static bool IsPrePurchaseRejected(const InAppPurchaseServiceResult* result);

 private:
  // Cancelled: the purchaser was disposed while it waited; the step after the wait never runs.
  enum class StoreWait { Ready, TimedOut, Failed, Cancelled };
  using ResultTask = platform::Task<core::Result<>>;

  void Construct();
  void BeginStoreInitialization();
  ResultTask InitializeStore();
  void PopulateCatalog(const CachedCatalog& catalog, PurchasableItemsStatus status);
  void KickOffCatalogRefresh();
  void CancelRefresh();
  FetchProductsResult AfterStoreFetch(const platform::Task<FetchProductsResult>& done);
  FetchProductsResult CurrentItemsResult(std::vector<std::string> invalidIds,
                                         PurchasableItemsStatus status) const;
  platform::Task<StoreWait> WaitForStore() const;
  template <typename R, typename F>
  platform::Task<R> AfterStoreWait(F then);
  void LogStoreWaitCancelled() const;

  platform::Task<void> AfterInitializePurchase(const std::shared_ptr<PurchaseRequest>& request,
                                               const platform::Task<InAppPurchaseServiceResult>& done);
  platform::Task<void> PurchaseInternal(const std::shared_ptr<PurchaseRequest>& request,
                                        std::optional<InAppPurchaseServiceResult> result);
  platform::Task<void> PurchaseWhenStoreReady(const std::shared_ptr<PurchaseRequest>& request,
                                              const std::optional<InAppPurchaseServiceResult>& result);
  void FailPurchase(const PurchaseRequest& request, TransactionErrorType error, const std::string& message);
  bool RefusesSimulatedPurchases() const;

  ResultTask CompleteTransaction();
  ResultTask FinishWhenStoreReady(const std::string& transactionId, StoreWait wait);
  FetchTransactionHistoryResult ReadHistory(const InAppPurchaseServiceResult& result) const;
  platform::Task<VStoreDataResult> AfterStoreVStoreData(const platform::Task<VStoreDataResult>& done,
                                                        const std::string& deepLinkUri) const;
  platform::Task<FetchProductsResult> UpdateWebValue(const std::string& value, const char* emptyMessage,
                                                     const char* mobileMessage,
                                                     void (InAppPurchaserBase::*set)(std::string));

  void Track(const Taxonomy& taxonomy, const Text& attribute, std::optional<std::int64_t> value = 1) const;
  template <typename A>
  void Raise(const PurchaseEvent<A>& event, const A& args) const;
  static core::Option<PurchaseRequestInfo> InfoOf(const std::optional<PassthroughData>& data);
  static std::string RequestIdOrEmpty(const std::optional<PassthroughData>& data);

  PurchaseEvent<PurchaseWarningEventArgs> purchaseWarningOccurred_;
  PurchaseEvent<PurchaseCompleteEventArgs> purchaseCompleted_;
  PurchaseEvent<PurchaseFailedEventArgs> purchaseFailed_;
  PurchaseEvent<PurchaseCanceledEventArgs> purchaseCancelled_;
  PurchaseEvent<PurchasePendingEventArgs> purchasePending_;
  PurchaseEvent<PurchaseRestoredEventArgs> purchaseRestored_;
  PurchaseEvent<PurchasePendingApprovalEventArgs> purchasePendingApprovalOccurred_;

  std::shared_ptr<StoreCommon> store_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher_;
  Items purchasableItems_;
  ItemMap purchasableItemsByProductCode_;
  ItemMap purchasableItemsByProductId_;
  core::JsonObject eligibility_;
  std::string sessionId_;
  std::shared_ptr<IPurchaseTracker> trackService_;
  std::shared_ptr<InAppPurchaseServiceBase> inAppPurchaseService_;
  std::shared_ptr<CatalogServiceBase> catalogService_;
  std::shared_ptr<CatalogSerializerBase> catalogSerializer_;
  std::shared_ptr<core::PreferencesBase> prefs_;
  ServiceClient serviceClient_;
  std::shared_ptr<InAppPurchaseSettings> settings_;
  std::shared_ptr<TransactionFactoryBase> transactionFactory_;
  std::shared_ptr<IPassthroughDataRepository> passthroughDataRepository_;
  ResultTask storeInitTask_;
  std::optional<platform::TaskCompletionSource<core::Result<>>> storeInitTaskCompletionSource_;
  std::unique_ptr<RetryHelper<core::Result<>>> storeInitRetryer_;
  std::unique_ptr<RetryHelper<core::Result<>>> transactionCompleteRetryer_;
  std::optional<CachedCatalog> initialCatalog_;
  std::optional<platform::CancellationTokenSource> refreshCancelSource_;
  bool isDisposed_ = false;
  // Cancelled by Dispose: ends the store waits still running.
  platform::CancellationTokenSource lifetime_;
  std::vector<std::weak_ptr<RetryHelper<SubscriptionIntroductoryPricingEligibilityResult>>>
      eligibilityRetryers_;
  PendingCompletion transactionsPendingCompletion_;
  static std::int32_t refreshCount;
};

// Class-wide helpers of the purchaser.
class InAppPurchaserUtil {
 public:
  static constexpr const char* UserHashPrefix = "u-";
  static constexpr const char* ProductUrlKey = "product_url";
  static constexpr const char* ProductKey = "product";
  static constexpr const char* ProductIdKey = "product_id";

  static std::optional<std::string> GetProductUrl(const InAppPurchaseServiceResult* result);
  // "u-" + the lower-case hexadecimal SHA-1 of the session's user id as decimal text.
  static std::optional<std::string> ComputeUserHash(const kit::ServiceClientBase* client);
  static std::optional<std::string> ProductToId(const CatalogProduct* product);
};

template <typename A>
void InAppPurchaser::Raise(const PurchaseEvent<A>& event, const A& args) const {
  core::EventsUtil::SafeInvoke<const InAppPurchaserBase&, const A&>(
      event, &core::Log<InAppPurchaser>::Instance(), *this, args);
}

template <typename R, typename F>
platform::Task<R> InAppPurchaser::AfterStoreWait(F then) {
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  return WaitForStore().ContinueWithUnwrap(
      [weak, then = std::move(then)](const platform::Task<StoreWait>& wait) mutable -> platform::Task<R> {
        const auto self = weak.lock();
        if (!self) return platform::Task<R>::FromCanceled();
        if (wait.Result() == StoreWait::Cancelled) {
          self->LogStoreWaitCancelled();
          return platform::Task<R>::FromCanceled();
        }
        return then(*self, wait.Result());
      });
}

}  // namespace kavrik::payments

// InAppPurchaserBase: the contract between the purchase library and the game's store screens, the
// service provider and the event trackers. A store screen subscribes to the purchase events, reads
// PurchasableItems, calls Purchase with a request built from an item, and calls FinishTransaction
// with the TransactionId of a completed purchase once it has credited the player.
//
// Events are core events (Subscribe/Unsubscribe by token, raised synchronously in order of
// addition) whose handlers receive the purchaser as sender. The base carries CatalogUpdated, the
// catalogue time stamp and the web currency, locale and country; RaiseCatalogUpdated gives the
// handlers the list current when it started (handlers may be added or removed from any thread),
// and a handler's exception ends that notification and is logged, never reaching the caller.
//
// Thread affinity: the main thread, except subscribing to CatalogUpdated. Owned by the payments
// package (or the stand-alone package), which calls Dispose at shutdown.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/json/json_value.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "core/util/event.h"
#include "payments/purchase_event_args.h"
#include "payments/purchase_results.h"
#include "payments/service/passthrough_data.h"
#include "payments/stores/subscription_info.h"
#include "payments/stores/transaction_data.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

class VStoreDataResult;

class InAppPurchaserBase {
 public:
  template <typename A>
  using PurchaseEvent = core::Event<const InAppPurchaserBase&, const A&>;
  using Items = std::vector<std::shared_ptr<const PurchasableItem>>;
  using ItemMap = std::unordered_map<std::string, std::shared_ptr<const PurchasableItem>>;
  using SubscriptionsResult =
      core::Result<std::map<std::string, SubscriptionInfo>, std::shared_ptr<core::ErrorInfo<>>>;

  InAppPurchaserBase() = default;
  InAppPurchaserBase(const InAppPurchaserBase&) = delete;
  InAppPurchaserBase& operator=(const InAppPurchaserBase&) = delete;
  virtual ~InAppPurchaserBase() = default;

  virtual PurchaseEvent<PurchaseWarningEventArgs>& PurchaseWarningOccurred() = 0;
  virtual PurchaseEvent<PurchaseCompleteEventArgs>& PurchaseCompleted() = 0;
  virtual PurchaseEvent<PurchaseFailedEventArgs>& PurchaseFailed() = 0;
  virtual PurchaseEvent<PurchaseCanceledEventArgs>& PurchaseCancelled() = 0;
  virtual PurchaseEvent<PurchasePendingEventArgs>& PurchasePending() = 0;
  virtual PurchaseEvent<PurchaseRestoredEventArgs>& PurchaseRestored() = 0;
  virtual PurchaseEvent<PurchasePendingApprovalEventArgs>& PurchasePendingApprovalOccurred() = 0;
  virtual PurchaseEvent<CatalogEventArgs>& CatalogUpdated() { return catalogUpdated_; }

  virtual Items PurchasableItems() const = 0;
  virtual void SetPurchasableItems(Items items) = 0;
  virtual ItemMap PurchasableItemsById() const = 0;
  virtual ItemMap PurchasableItemsByProductCode() const = 0;
  virtual void SetPurchasableItemsByProductCode(ItemMap items) = 0;
  virtual ItemMap PurchasableItemsByProductId() const = 0;
  virtual void SetPurchasableItemsByProductId(ItemMap items) = 0;
  virtual core::JsonObject SubscriptionIntroductoryPricingEligibility() const = 0;
  virtual void SetSubscriptionIntroductoryPricingEligibility(core::JsonObject eligibility) = 0;
  virtual std::string SessionId() const = 0;
  virtual void SetSessionId(std::string sessionId) = 0;
  virtual core::DateTime CatalogTimestamp() const { return catalogTimestamp_; }
  virtual void SetCatalogTimestamp(core::DateTime timestamp) { catalogTimestamp_ = timestamp; }

  virtual void Dispose() = 0;
  virtual void OnResume() = 0;
  virtual platform::Task<core::Result<>> Initialize() = 0;
  virtual platform::Task<FetchProductsResult> FetchProducts() = 0;
  virtual platform::Task<void> Purchase(const PurchaseRequest& request) = 0;
  virtual platform::Task<FetchTransactionHistoryResult> FetchTransactionHistory(
      const TransactionHistoryRequest& request) = 0;
  virtual platform::Task<core::Result<>> FinishTransaction(const std::string& transactionId) = 0;
  virtual platform::Task<FetchProductsResult> UpdateWebCurrency(const std::string& currency) = 0;
  virtual platform::Task<FetchProductsResult> UpdateWebLocale(const std::string& locale) = 0;
  virtual platform::Task<FetchProductsResult> UpdateWebCountry(const std::string& country) = 0;
  virtual DiagnosticInfo GetDiagnosticInfo() = 0;
  virtual void GetSubscriptionIntroductoryPricingEligibility() = 0;
  virtual platform::Task<SubscriptionsResult> GetUserSubscriptionsInformation(bool active) = 0;
  virtual void SubscriptionManualReclaim() = 0;
  virtual platform::Task<VStoreDataResult> GetVStoreData(const std::string& deepLinkUri) = 0;
  virtual void RestorePurchases() = 0;
  virtual void OnPurchaseWarningEvent(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthrough,
                                      const std::string& message) = 0;
  virtual void OnPurchaseCompletedEvent(const TransactionData& data,
                                        const std::optional<PassthroughData>& passthrough) = 0;
  virtual void OnPurchaseCancelledEvent(const TransactionData& data,
                                        const std::optional<PassthroughData>& passthrough) = 0;
  virtual void OnPurchaseFailedEvent(const TransactionData& data,
                                     const std::optional<PassthroughData>& passthrough) = 0;
  virtual void OnPurchasePendingApprovalEvent(const TransactionData& data,
                                              const std::optional<PassthroughData>& passthrough) = 0;
  virtual void OnPurchasePendingEvent(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthrough,
                                      bool willComplete) = 0;
  virtual void OnPurchaseRestoredEvent(bool status,
                                       const std::vector<payments::PurchaseRestored>& restored) = 0;

  const std::string& WebCurrency() const { return webCurrency_; }
  void SetWebCurrency(std::string currency) { webCurrency_ = std::move(currency); }
  const std::string& WebLocale() const { return webLocale_; }
  void SetWebLocale(std::string locale) { webLocale_ = std::move(locale); }
  const std::string& WebCountry() const { return webCountry_; }
  void SetWebCountry(std::string country) { webCountry_ = std::move(country); }

 protected:
  void RaiseCatalogUpdated(const CatalogEventArgs& args);

 private:
  PurchaseEvent<CatalogEventArgs> catalogUpdated_;
  core::DateTime catalogTimestamp_{};
  std::string webCurrency_;
  std::string webLocale_;
  std::string webCountry_;
};

}  // namespace kavrik::payments

// The Apple store adapter (App Store on iOS, Mac App Store): talks to the native Apple purchase
// library through IAppleStoreAdapter, which answers by the same plugin callbacks as the Android
// plugins. Its transactions are SimulationTransactions over the record.
//
// A purchase ends when a purchase callback for its product gives a final record; a deferred one
// (waiting for approval) keeps it open. FinishPurchase never waits for the native side. Restore
// and manual reclaim refresh the app receipt and send it to the payments service; only a refresh
// the user asked for raises the restore event. Saved requests whose product has no purchase in
// the native queue any more are pruned.
//
// Main thread; no locks. Made by Create.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payments/stores/apple_store_adapter.h"
#include "payments/stores/billing_plugin_store.h"
#include "payments/stores/simulation_store.h"
#include "payments/stores/store_common.h"

namespace kavrik::payments {

class AppleTransactionFactory : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::Create;
  using TransactionFactoryBase::TransactionFactoryBase;
  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override;
};

class AppleStore : public BillingPluginStore<AppleStore, AppleTransactionFactory> {
 public:
  enum class AppleStoreType : std::int32_t { IOS = 0, MAC = 1 };
  enum class SKPaymentTransactionState : std::int32_t {
    Purchasing = 0,
    Purchased = 1,
    Failed = 2,
    Restored = 3,
    Deferred = 4
  };
  enum class SKError : std::int32_t {
    Unknown = 0,
    ClientInvalid = 1,
    PaymentCancelled = 2,
    PaymentInvalid = 3,
    PaymentNotAllowed = 4
  };
  static constexpr const char* SKErrorDomain = "SKErrorDomain";
  using InflightResult = core::Result<std::vector<std::string>, std::shared_ptr<core::ErrorInfo<>>>;

  // The adapter registers the plugin callbacks at Initialize; a null one means an AppleStoreAdapter
  // without a library.
  static std::shared_ptr<AppleStore> Create(const StoreDependencies& dependencies,
                                            std::shared_ptr<IAppleStoreAdapter> storeAdapter,
                                            AppleStoreType storeType,
                                            std::shared_ptr<AppleTransactionFactory> factory = nullptr);
  AppleStore(Key, const StoreDependencies& dependencies, std::shared_ptr<IAppleStoreAdapter> storeAdapter,
             AppleStoreType storeType, std::shared_ptr<AppleTransactionFactory> factory);

  std::string StorePrefix() const override;
  platform::Task<core::Result<>> Initialize() override;
  bool PostInitialize() override;
  void Dispose() override;
  void OnResume() override;
  platform::Task<FetchStoreProductsResult> FetchStoreProducts(
      const std::vector<std::string>& productIds) override;
  platform::Task<core::Result<>> Purchase(const RequestPtr& request,
                                          const std::optional<AdditionalPurchaseParams>& params) override;
  using StoreBase::Purchase;
  platform::Task<core::Result<>> FinishPurchase(const TransactionData& data) override;
  void SubscriptionManualReclaim() override;
  void RestorePurchases() override;
  bool CanAccessInflightPurchases() const override { return true; }
  bool IsPurchaseInflight(const std::string& productId) override;
  void PruneNonInflightPassthroughData() override;
  platform::Task<VStoreDataResult> GetVStoreData() override;

  InflightResult GetInflightPurchases();
  void PrunePassthroughData(const std::vector<std::string>& inflightProductIds);
  static bool IsCancelledTransaction(std::int32_t errorCode, const std::string& errorDomain);

  void OnInitializationCallback(const CallbackResult& result) override;
  void OnGetProductsCallback(const CallbackResult& result) override;
  void OnPurchaseCallback(const CallbackResult& result) override;
  void OnRestorePurchaseCallback(const CallbackResult& result) override;
  void OnFinishPurchaseCallback(const CallbackResult& result) override;

  FetchStoreProductsResult ParseProducts(const std::optional<std::string>& text) const;

 private:
  std::optional<TransactionData> RecordFor(const core::JsonObject& merged, const std::string& productId,
                                           const std::string& transactionId, std::int32_t state,
                                           const std::string& callbackJson);
  void SendReceipt(const std::string& receipt, bool userAsked);
  void Track(const Taxonomy& taxonomy, const Text& attribute);

  std::shared_ptr<IAppleStoreAdapter> storeAdapter_;
  AppleStoreType storeType_;
  std::optional<platform::TaskCompletionSource<std::optional<std::string>>>
      nativeFetchProductsCompletionSource_;
};

}  // namespace kavrik::payments

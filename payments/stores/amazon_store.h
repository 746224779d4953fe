// The Amazon appstore adapter: drives the Amazon billing plugin (the Java class
// AmazonBillingService, one object per process shared by every adapter, each installing its own
// callbacks with "setCallback") and turns its callbacks into the shared store results.
//
// Unlike Google Play: product requests go in batches of MaxSkuRequest ids, one plugin callback per
// batch, and fetches run one at a time in call order (fetchProductsLock); receipts that completed
// a purchase are remembered for the process and their later callbacks ignored; every item is
// fulfilled on finish; the web store data first asks the plugin for the user's marketplace.
//
// A fetch ends when all its batches have arrived or by the settings' StoreFetchProductsTimeout; a
// timed-out fetch gives the lock free, so the next fetch runs (its late batches are dropped as
// unexpected). Callback texts in log lines and failure messages are masked.
//
// Main thread; the lock is the only synchronisation. Made by Create.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/threading/task_lock.h"
#include "payments/stores/billing_plugin_store.h"
#include "payments/stores/java_plugin.h"
#include "payments/stores/store_common.h"
#include "payments/transaction.h"

namespace kavrik::payments {

class AmazonStoreProduct : public StoreProduct {
 public:
  using StoreProduct::StoreProduct;
  // Id, name, description and price text; currency and amount are not listed by this store.
  bool IsValid() const override;
};

class AmazonTransaction : public Transaction {
 public:
  AmazonTransaction(TransactionData data, std::optional<PassthroughData> passthroughData);
  const std::string& UserId() const { return userId_; }
  bool Sandbox() const { return sandbox_; }

 private:
  std::string userId_;
  bool sandbox_ = false;
};

class AmazonTransactionFactory : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::Create;
  using TransactionFactoryBase::TransactionFactoryBase;

  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override;
  TransactionData CreateAmazonComplete(const std::string& productId, const std::string& transactionId,
                                       const std::string& receiptData, const std::string& date,
                                       const std::string& userId, bool sandbox);
};

class AmazonStore : public BillingPluginStore<AmazonStore, AmazonTransactionFactory> {
 public:
  static constexpr std::int32_t UnexpectedException = 10000;
  static constexpr std::int32_t RemoteException = 10001;
  static constexpr std::int32_t JsonException = 10002;
  static constexpr std::int32_t ProductDataResponseFailed = 10007;
  static constexpr std::int32_t PurchaseResponseFailed = 10008;
  static constexpr std::int32_t PurchaseUpdatesResponseFailed = 10009;
  static constexpr std::int32_t UserDataResponseFailed = 10014;
  static constexpr std::size_t MaxSkuRequest = 100;
  static constexpr std::string_view BillingServiceClass = "com.varlo.iap.amazon.AmazonBillingService";

  class UserDataResult : public core::Result<> {
   public:
    explicit UserDataResult(ErrorInfoPtr error) : core::Result<>(std::move(error)) {}
    UserDataResult(std::string userId, std::string marketplace)
        : userId_(std::move(userId)), marketplace_(std::move(marketplace)) {}
    const std::string& UserID() const { return userId_; }
    const std::string& Marketplace() const { return marketplace_; }

   private:
    std::string userId_;
    std::string marketplace_;
  };

  AmazonStore(Key, const StoreDependencies& dependencies, std::shared_ptr<AmazonTransactionFactory> factory);

  std::string StorePrefix() const override { return "amazon_"; }
  std::string GetMessageForNativeLogCode(std::int32_t code) const override;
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
  platform::Task<VStoreDataResult> GetVStoreData() override;

  void OnInitializationCallback(const CallbackResult& result) override;
  void OnGetProductsCallback(const CallbackResult& result) override;
  void OnPurchaseCallback(const CallbackResult& result) override;
  void OnRestorePurchaseCallback(const CallbackResult& result) override;
  void OnFinishPurchaseCallback(const CallbackResult& result) override;
  void OnGetUserDataCallback(const CallbackResult& result) override;

 private:
  // One product fetch: its batch texts in arrival order and its native step.
  struct ProductFetch {
    std::vector<std::string> ids;
    std::vector<std::string> productsResponse;
    std::int32_t totalBatches = 0;
    std::int32_t batchesProcessed = 0;
    platform::TaskCompletionSource<core::Result<>> nativeFetchProductsCompletionSource;
    bool abandoned = false;
  };

  static std::shared_ptr<JavaPlugin> SharedBillingService();
  void UsePluginCallbacks(const std::string& callbacks) override;
  platform::Task<core::Result<>> StartFetch(const std::shared_ptr<ProductFetch>& fetch);
  FetchStoreProductsResult ParseProducts(const ProductFetch& fetch) const;
  platform::Task<VStoreDataResult> AfterUserData(const platform::Task<UserDataResult>& done);

  std::shared_ptr<JavaPlugin> billingService_;
  std::shared_ptr<ProductFetch> pendingFetch_;
  core::threading::TaskLock fetchProductsLock_;
  bool sandboxMode_ = false;
  std::optional<Source> initializationCompletionSource_;
  std::optional<platform::TaskCompletionSource<UserDataResult>> getUserDataCompletionSource_;
  std::set<std::string> completedTransactions_;
};

}  // namespace kavrik::payments

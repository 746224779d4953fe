// StoreBase: the contract between the purchaser and one store (Google Play, Amazon, Apple or the
// simulation store): initialisation, the products fetch with the store's listings, the purchase
// announcement to the payments service, purchase and finish, restore, in-flight queries, the web
// store data and the native plugin's seven callbacks.
//
// The purchaser calls a store on the main thread, and the plugin callback bridge delivers the
// callbacks there. A store's Purchase task ends when the store has reported an outcome; the
// outcome itself reaches the game through the transaction factory. Dispose releases the store's
// native resources and callbacks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/plugin_callback_result.h"
#include "core/result/result.h"
#include "payments/purchase_request.h"
#include "payments/purchase_results.h"
#include "payments/service/additional_purchase_params.h"
#include "payments/service/in_app_purchase_service_results.h"
#include "payments/stores/fetch_store_products_result.h"
#include "payments/stores/transaction_data.h"
#include "payments/stores/transaction_factory_base.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

class StoreBase {
 public:
  using RequestPtr = std::shared_ptr<const PurchaseRequest>;
  using CallbackResult = core::PluginCallbackResult;

  StoreBase() = default;
  StoreBase(const StoreBase&) = delete;
  StoreBase& operator=(const StoreBase&) = delete;
  virtual ~StoreBase() = default;

  virtual std::shared_ptr<TransactionFactoryBase> TransactionFactory() const = 0;
  // Success when purchases can be made.
  virtual platform::Task<core::Result<>> Initialize() = 0;
  virtual bool PostInitialize() = 0;
  virtual void Dispose() = 0;
  virtual platform::Task<FetchProductsResult> FetchProducts() = 0;
  virtual platform::Task<FetchStoreProductsResult> FetchStoreProducts(
      const std::vector<std::string>& productIds) = 0;
  virtual platform::Task<InAppPurchaseServiceResult> InitializePurchase(const RequestPtr& request) = 0;
  virtual platform::Task<core::Result<>> Purchase(const RequestPtr& request,
                                                  const std::optional<AdditionalPurchaseParams>& params) = 0;
  platform::Task<core::Result<>> Purchase(const RequestPtr& request) {
    return Purchase(request, std::nullopt);
  }
  virtual platform::Task<core::Result<>> FinishPurchase(const TransactionData& data) = 0;
  virtual void SubscriptionManualReclaim() = 0;
  virtual void RestorePurchases() = 0;
  virtual bool CanAccessInflightPurchases() const = 0;
  virtual bool IsPurchaseInflight(const std::string& productId) = 0;
  virtual void PruneNonInflightPassthroughData() = 0;
  virtual platform::Task<VStoreDataResult> GetVStoreData() = 0;
  virtual void OnResume() = 0;

  virtual void OnInitializationCallback(const CallbackResult& result) = 0;
  virtual void OnGetProductsCallback(const CallbackResult& result) = 0;
  virtual void OnPurchaseCallback(const CallbackResult& result) = 0;
  virtual void OnRestorePurchaseCallback(const CallbackResult& result) = 0;
  virtual void OnFinishPurchaseCallback(const CallbackResult& result) = 0;
  virtual void OnNativeLogCallback(const CallbackResult& result) = 0;
  virtual void OnGetUserDataCallback(const CallbackResult& result) = 0;
};

}  // namespace kavrik::payments

// The simulation store: the store of the Microsoft and Simulator store values and the fallback
// when no other store can be made. It needs no native plugin: listings come from the payments
// service's products call, and each purchase's outcome from the settings' simulator controller.
// Its records go through the same transaction factory Save as real purchases, so a simulated
// Completed purchase is validated on the payments service with an empty receipt.
//
// Main thread; no state beyond its fields (no callbacks, no waiting purchases). Held by
// std::shared_ptr like every store.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "payments/simulator_store_controller.h"
#include "payments/stores/store_common.h"
#include "payments/transaction.h"

namespace kavrik::payments {

class SimulationTransaction : public Transaction {
 public:
  SimulationTransaction(TransactionData data, std::optional<PassthroughData> passthroughData)
      : Transaction(std::move(data), std::move(passthroughData)) {}
};

class SimulationTransactionFactory : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::Create;
  using TransactionFactoryBase::TransactionFactoryBase;

  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override;
  TransactionData CreateSimulatorComplete(const std::string& productId, const std::string& transactionId,
                                          const std::string& receipt, const std::string& date,
                                          core::DateTime delayedUntil);
};

class SimulationStore : public StoreCommon {
 public:
  static const StoreProductKeySchema SimulationStoreProductKeySchema;

  // A null factory means a new SimulationTransactionFactory over the same collaborators.
  explicit SimulationStore(const StoreDependencies& dependencies,
                           std::shared_ptr<SimulationTransactionFactory> factory = nullptr);

  std::string StorePrefix() const override { return "simulation_"; }
  std::shared_ptr<TransactionFactoryBase> TransactionFactory() const override { return transactionFactory_; }
  platform::Task<core::Result<>> Initialize() override;
  bool PostInitialize() override;
  void Dispose() override;
  platform::Task<FetchStoreProductsResult> FetchStoreProducts(
      const std::vector<std::string>& productIds) override;
  platform::Task<core::Result<>> Purchase(const RequestPtr& request,
                                          const std::optional<AdditionalPurchaseParams>& params) override;
  using StoreBase::Purchase;
  platform::Task<core::Result<>> FinishPurchase(const TransactionData& data) override;
  void OnResume() override;
  void OnInitializationCallback(const CallbackResult& result) override;
  void OnGetProductsCallback(const CallbackResult& result) override;
  void OnPurchaseCallback(const CallbackResult& result) override;
  void OnRestorePurchaseCallback(const CallbackResult& result) override;
  void OnFinishPurchaseCallback(const CallbackResult& result) override;

  platform::Task<core::Result<>> CompleteUnconsumedPurchase(const RequestPtr& request);

 private:
  core::Result<> Outcome(const platform::Task<SimulatorPurchaseConfig>& done, const RequestPtr& request);
  FetchStoreProductsResult ReadListings(const InAppPurchaseServiceResult& result);
  void Track(Text clazz, const char* family, Text genus, const Text& attribute);

  std::shared_ptr<SimulationTransactionFactory> transactionFactory_;
  std::shared_ptr<ISimulatorStoreController> controller_;
};

}  // namespace kavrik::payments

// IAppleStoreAdapter: the contract of the maker's native Apple purchase library. Every call
// returns at once; answers come as plugin callbacks to the named scene object, with the seven
// callback ids joined by "|" (initialization, products, purchase, restore, finish, native log,
// user data). The two text results answer synchronously: the in-flight list as the JSON text
// {"status", "product_identifiers"}, and the country of purchase (empty when unknown).
//
// AppleStoreAdapter is the build's implementation, one per process (CreateInstance, Instance).
// This client runs on Android, where no Apple library exists: every operation does nothing and
// both texts are none, so an Apple store here falls back to the payments service for its country.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::payments {

class IAppleStoreAdapter {
 public:
  virtual ~IAppleStoreAdapter() = default;
  virtual void Initialize(const std::string& callbackObjectName, const std::string& callbacks) = 0;
  virtual void PostInitialize() = 0;
  virtual void GetProducts(const std::string& productIds) = 0;
  virtual void Purchase(const std::string& productId, const std::string& requestId) = 0;
  virtual void RefreshReceipt(bool userAsked) = 0;
  virtual void FinishPurchase(const std::string& transactionIdentifier) = 0;
  virtual std::optional<std::string> GetInflightPurchases() = 0;
  virtual void UnregisterCallbacks() = 0;
  virtual std::optional<std::string> GetCountryOfPurchase() = 0;
};

class AppleStoreAdapter final : public IAppleStoreAdapter {
 public:
  static std::shared_ptr<AppleStoreAdapter> CreateInstance(
      std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher);
  // nullptr before CreateInstance.
  static std::shared_ptr<AppleStoreAdapter> Instance();

  explicit AppleStoreAdapter(std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher)
      : dispatcher_(std::move(dispatcher)) {}

  void Initialize(const std::string&, const std::string&) override {}
  void PostInitialize() override {}
  void GetProducts(const std::string&) override {}
  void Purchase(const std::string&, const std::string&) override {}
  void RefreshReceipt(bool) override {}
  void FinishPurchase(const std::string&) override {}
  std::optional<std::string> GetInflightPurchases() override { return std::nullopt; }
  void UnregisterCallbacks() override {}
  std::optional<std::string> GetCountryOfPurchase() override { return std::nullopt; }

 private:
  static std::shared_ptr<AppleStoreAdapter>& Current();
  std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher_;
};

}  // namespace kavrik::payments

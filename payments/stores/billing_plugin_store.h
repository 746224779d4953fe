// BillingPluginStore: what the stores over a native billing plugin (Google Play, Amazon, Apple)
// share beyond StoreCommon — construction over the store dependencies and a transaction factory
// of the store's own kind (a null one means a new one over the same dependencies), the factory's
// hand-over to the purchaser, and making the store through Create, which then installs the plugin
// callbacks.
//
// The install step registers the seven callbacks and hands their ids to the store's
// UsePluginCallbacks. When the callback bridge is full nothing is handed over: the store then has
// no plugin to answer it, and its start-up fails. A store whose plugin takes the callbacks at
// start-up (Apple's) makes itself through Make and registers them there.
//
// `Store` is the store class, `Factory` its transaction factory. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "payments/stores/store_common.h"
#include "payments/stores/store_dependencies.h"
#include "payments/stores/transaction_factory_base.h"

namespace kavrik::payments {

template <typename Store, typename Factory>
class BillingPluginStore : public StoreCommon {
 protected:
  // Only Make constructs a store: its callbacks hold a weak handle, so it must live in a shared_ptr.
  struct Key {
    explicit Key() = default;
  };

 public:
  // Makes the store and installs its plugin callbacks.
  static std::shared_ptr<Store> Create(const StoreDependencies& dependencies,
                                       std::shared_ptr<Factory> factory = nullptr) {
    auto store = Make(dependencies, std::move(factory));
    store->InstallCallbacks();
    return store;
  }

  std::shared_ptr<TransactionFactoryBase> TransactionFactory() const override { return transactionFactory; }

 protected:
  BillingPluginStore(const StoreDependencies& dependencies, std::shared_ptr<Factory> factory)
      : StoreCommon(dependencies), transactionFactory(dependencies.FactoryOr(std::move(factory))) {}

  // The store over `args` (after the key its constructor takes first), nothing installed yet.
  template <typename... Args>
  static std::shared_ptr<Store> Make(Args&&... args) {
    return std::make_shared<Store>(Key(), std::forward<Args>(args)...);
  }

  // The plugin's share of the install step: `callbacks` are the registered callbacks' ids.
  virtual void UsePluginCallbacks(const std::string& /*callbacks*/) {}

  std::shared_ptr<Factory> transactionFactory;

 private:
  void InstallCallbacks() {
    const auto callbacks = GetCallbacksInString();
    if (!callbacks) return;
    UsePluginCallbacks(*callbacks);
  }
};

}  // namespace kavrik::payments

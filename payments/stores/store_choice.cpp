/*
 * Maps the configured store value to an adapter. A case that has an adapter returns from the
 * switch, and a case that breaks reaches the simulation store at the end.
 */
#include "payments/stores/store_choice.h"

#include "core/logging/log.h"
#include "payments/stores/amazon_store.h"
#include "payments/stores/apple_store.h"
#include "payments/stores/google_play_store.h"
#include "payments/stores/simulation_store.h"

namespace kavrik::payments {
namespace {

// An empty tag type that gives this free function's log lines their own logger type.
class StoreChoice {};
using Log = core::Log<StoreChoice>;

}  // namespace

std::shared_ptr<StoreCommon> CreateStore(const StoreDependencies& dependencies) {
  Log::Trace("Entered InAppPurchaser.CreateStore()");
  const auto store = dependencies.settings->Store();
  // Both Apple cases share this lambda and differ only in the type; the adapter instance is
  // requested when one of them runs, not for other stores.
  const auto apple = [&](AppleStore::AppleStoreType type) {
    return AppleStore::Create(
        dependencies, AppleStoreAdapter::CreateInstance(dependencies.settings->ThreadDispatcher()), type);
  };
  switch (store) {
    case Store::Apple: return apple(AppleStore::AppleStoreType::IOS);
    case Store::AppleMac: return apple(AppleStore::AppleStoreType::MAC);
    case Store::GooglePlay: return GooglePlayStore::Create(dependencies);
    case Store::Amazon: return AmazonStore::Create(dependencies);
    // These two break without a log line because simulation is their regular store; the cases
    // below log an error first and then end at the same place.
    case Store::Microsoft:
    case Store::Simulator: break;
    case Store::Facebook: Log::Error("Unable to reflect FacebookStore, returning SimulationStore"); break;
    case Store::DirectPay:
      Log::Trace("IAP - Direct Pay STORE IS ENABLED");
      Log::Error("Unable to reflect DirectPay Store, returning SimulationStore");
      break;
    case Store::Steam:
      Log::Trace("IAP - Steam STORE IS ENABLED");
      Log::Error("Unable to reflect Steam Store, returning SimulationStore");
      break;
    case Store::MicrosoftUWP:
      Log::Trace("IAP - UWP STORE IS ENABLED");
      Log::Error("Unable to reflect UWP Store, returning SimulationStore");
      break;
    default:
      Log::Error("Unsupported store {0}, returning SimulationStore", static_cast<std::int32_t>(store));
      break;
  }
  return std::make_shared<SimulationStore>(dependencies);
}

}  // namespace kavrik::payments

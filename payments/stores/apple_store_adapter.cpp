/*
 * Holds the process-wide adapter in one function-local static: CreateInstance replaces whatever is
 * there, Instance returns it or null, and earlier holders keep their old adapter alive.
 */
#include "payments/stores/apple_store_adapter.h"

namespace kavrik::payments {

std::shared_ptr<AppleStoreAdapter>& AppleStoreAdapter::Current() {
  static std::shared_ptr<AppleStoreAdapter> instance;
  return instance;
}

std::shared_ptr<AppleStoreAdapter> AppleStoreAdapter::CreateInstance(
    std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher) {
  Current() = std::make_shared<AppleStoreAdapter>(std::move(dispatcher));
  return Current();
}

std::shared_ptr<AppleStoreAdapter> AppleStoreAdapter::Instance() { return Current(); }

}  // namespace kavrik::payments

// CreateStore: the store adapter for the settings' store choice — Google Play or Amazon on this
// platform's devices, Apple for the Apple stores, and the simulation store for every store this
// client has no adapter for (it logs which). The stores get the same collaborators; the Apple
// stores also the process's Apple store adapter, made for the settings' dispatcher.
//
// Main thread.
#pragma once

#include <memory>

#include "payments/stores/store_common.h"

namespace kavrik::payments {

std::shared_ptr<StoreCommon> CreateStore(const StoreDependencies& dependencies);

}  // namespace kavrik::payments

// NetworkProfiler: the public facade of the traffic profiler, switched off as shipped. It reports
// itself disabled, cannot be activated, drops every registration and gives no result and no state;
// only Reset and Dispose reach the scope manager, and only when its instance exists.
// NetworkRegistrationExecutor is the facade's activation hook, inert likewise.
// Class-wide operations; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/profiling/network_scope_manager.h"

namespace kavrik::net::profiling {

class NetworkRegistrationExecutor {
 public:
  static bool Activated() { return false; }
  static void Activate() {}
  static void Input(const std::optional<std::string>& /*url*/, std::uint64_t /*dataSize*/) {}
  static void Output(const std::optional<std::string>& /*url*/, std::uint64_t /*dataSize*/) {}
};

class NetworkProfiler {
 public:
  static bool IsEnabled() { return false; }
  static bool TryActivate() { return false; }
  static void RegisterNetworkIncomingTransfer(const std::optional<std::string>& /*url*/,
                                              std::uint64_t /*dataSize*/) {}
  static void RegisterNetworkOutgoingTransfer(const std::optional<std::string>& /*url*/,
                                              std::uint64_t /*dataSize*/) {}
  static std::shared_ptr<NetworkProfilingResult> GetNetworkProfilingResult() { return nullptr; }
  static std::shared_ptr<ProfilerState> SaveState() { return nullptr; }
  static void SetState(const std::shared_ptr<ProfilerState>& /*profilerState*/) {}
  static void Reset() {
    if (const auto manager = NetworkScopeManager::ExistingInstance()) manager->Reset();
  }
  static void Dispose() {
    if (const auto manager = NetworkScopeManager::ExistingInstance()) manager->Dispose();
  }
};

}  // namespace kavrik::net::profiling

// NetworkScopeManager: the one process-wide counter of network traffic, in total, per URL and per
// named scope; NetworkScope brackets a stretch of code as a scope.
//
// The instance is made on first use and at most once per process: after Dispose it stays absent
// and every scope and registration does nothing. Scopes nest per thread (the current scope UID is
// thread-local) and traffic is booked to the innermost scope only; a URL is booked under the text
// before its first "?" (when that is not its first character), a null URL under "null".
//
// Thread-safe: creation is double-checked under a lock, and every read or change of the counting
// state holds the access lock. A result shares the live info objects and is not protected once
// returned.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "net/profiling/network_profiling_result.h"
#include "net/profiling/profiler_state.h"

namespace kavrik::net::profiling {

// The method that reported a transfer: the simple name of the type through which it was reached
// and its printed signature (return type, name and parameter types).
struct MethodDescriptor {
  std::string TypeName;
  std::string Signature;
};

class NetworkScopeManager {
 public:
  static constexpr std::size_t InitialDictSizeForScopeInfos = 65536;
  static constexpr std::size_t InitialDictSizeForTrafficPerUrlInfosInfos = 8192;

  NetworkScopeManager();

  // The instance, made on first use; nullptr once disposed.
  static std::shared_ptr<NetworkScopeManager> NetworkScopeManagerInstance();
  // The stored instance without making one.
  static std::shared_ptr<NetworkScopeManager> ExistingInstance() { return instance_.load(); }

  void Reset();
  ProfilerState SaveState();
  void SetState(const ProfilerState& profilerState);
  void OnScopeBegin(const std::string& networkScopeName, const std::string& networkScopeUid);
  static void OnScopeEnd(const std::optional<std::string>& previousNetworkScopeUid);
  void RegisterNetworkIncomingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                       const MethodDescriptor& methodBase);
  void RegisterNetworkOutgoingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                       const MethodDescriptor& methodBase);
  NetworkProfilingResult GetNetworkProfilingResult();
  void Dispose();
  bool IsReleased() const { return isReleased_.load(); }

  static std::string UrlIdentifier(const std::optional<std::string>& url);
  static std::string CallerIdentifier(const MethodDescriptor& methodBase);
  // The calling thread's current scope UID.
  static std::optional<std::string>& CurrentNetworkScopeUid();

 private:
  void Register(const std::optional<std::string>& url, std::uint64_t dataSize,
                const MethodDescriptor& methodBase, bool incoming);

  ProfilerState profilerState_;
  std::atomic<bool> isReleased_{false};
  std::mutex networkScopeManagerAccessLock_;

  static std::mutex NetworkScopeManagerLock;
  static std::atomic<std::shared_ptr<NetworkScopeManager>> instance_;
  static std::atomic<bool> WasInstanceCreated;
};

// Begins a scope on the calling thread; Dispose (or destruction) ends it. Bound to the thread that
// made it.
class NetworkScope {
 public:
  NetworkScope(const std::string& networkScopeName, const std::string& networkScopeUid);
  NetworkScope(const NetworkScope&) = delete;
  NetworkScope& operator=(const NetworkScope&) = delete;
  ~NetworkScope() { Dispose(true); }

  void Dispose() { Dispose(true); }
  static bool IsNetworkScope() { return NetworkScopeManager::CurrentNetworkScopeUid().has_value(); }

 protected:
  void Dispose(bool disposing);

 private:
  std::optional<std::string> parentNetworkScopeUid_;
  bool ended_ = false;
};

}  // namespace kavrik::net::profiling

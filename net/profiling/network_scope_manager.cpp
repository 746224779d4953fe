/*
 * Books each reported transfer into the total, the info of its URL and, where one is found, the
 * info of the current scope. NetworkScope saves the thread's current scope UID, lets OnScopeBegin
 * replace it and puts it back on Dispose; Register reads that UID to pick the scope. The counters
 * live in one shared instance and change under its access lock, while the current UID is
 * thread-local and needs none. Nested scopes must end in reverse order of their start, or the
 * wrong UID becomes current.
 */
#include "net/profiling/network_scope_manager.h"

#include "core/text/format.h"

namespace kavrik::net::profiling {

// Guards creation only; the counters have a lock of their own inside the instance.
std::mutex NetworkScopeManager::NetworkScopeManagerLock;
std::atomic<std::shared_ptr<NetworkScopeManager>> NetworkScopeManager::instance_;
// Stays true after Dispose empties instance_, which tells a disposed manager from one not yet
// made.
std::atomic<bool> NetworkScopeManager::WasInstanceCreated{false};

NetworkScopeManager::NetworkScopeManager() {
  profilerState_.UsedScopeInfos.emplace();
  // Room reserved up front spares the maps from growing under the access lock, up to 65536 scopes
  // and 8192 URLs.
  profilerState_.UsedScopeInfos->reserve(InitialDictSizeForScopeInfos);
  profilerState_.UrlTrafficInfos.emplace();
  profilerState_.UrlTrafficInfos->reserve(InitialDictSizeForTrafficPerUrlInfosInfos);
  profilerState_.TotalTrafficInfo = std::make_shared<NetworkTrafficInfo>();
}

std::shared_ptr<NetworkScopeManager> NetworkScopeManager::NetworkScopeManagerInstance() {
  // load returns an owning pointer, so a manager in use outlives a Dispose on another thread.
  if (auto existing = instance_.load()) return existing;
  std::lock_guard lock(NetworkScopeManagerLock);
  // Another thread may have made the instance while this one waited for the lock.
  if (!instance_.load() && !WasInstanceCreated.load()) {
    instance_.store(std::make_shared<NetworkScopeManager>());
    WasInstanceCreated.store(true);
  }
  return instance_.load();
}

std::optional<std::string>& NetworkScopeManager::CurrentNetworkScopeUid() {
  thread_local std::optional<std::string> current;
  return current;
}

// A scope open across a reset keeps its thread's UID but loses its entry: its traffic then counts
// only in the total and per URL until that UID begins again.
void NetworkScopeManager::Reset() {
  std::lock_guard lock(networkScopeManagerAccessLock_);
  profilerState_.Reset();
}

ProfilerState NetworkScopeManager::SaveState() {
  std::lock_guard lock(networkScopeManagerAccessLock_);
  return ProfilerState(&profilerState_);
}

void NetworkScopeManager::SetState(const ProfilerState& profilerState) {
  std::lock_guard lock(networkScopeManagerAccessLock_);
  // Copying again keeps later transfers out of the total and URL infos the caller still holds.
  profilerState_ = ProfilerState(&profilerState);
}

void NetworkScopeManager::OnScopeBegin(const std::string& networkScopeName,
                                       const std::string& networkScopeUid) {
  std::lock_guard lock(networkScopeManagerAccessLock_);
  if (!profilerState_.UsedScopeInfos) profilerState_.UsedScopeInfos.emplace();
  // A UID seen before keeps its first name and info: beginning "load" twice leaves one entry with
  // NumberOfCalls 2.
  if (auto* found = profilerState_.UsedScopeInfos->Find(networkScopeUid)) {
    ++(*found)->NumberOfCalls;
  } else {
    auto info = std::make_shared<NetworkScopeInfo>(networkScopeName);
    info->NumberOfCalls = 1;
    profilerState_.UsedScopeInfos->Add(networkScopeUid, std::move(info));
  }
  CurrentNetworkScopeUid() = networkScopeUid;
}

void NetworkScopeManager::OnScopeEnd(const std::optional<std::string>& previousNetworkScopeUid) {
  CurrentNetworkScopeUid() = previousNetworkScopeUid;
}

std::string NetworkScopeManager::UrlIdentifier(const std::optional<std::string>& url) {
  if (!url) return "null";
  // "/play?id=7" has its mark at 5 and gives "/play"; "?id=7" has it at 0 and stays whole, so the
  // identifier does not become empty.
  const auto mark = url->find('?');
  return mark != std::string::npos && mark >= 1 ? url->substr(0, mark) : *url;
}

std::string NetworkScopeManager::CallerIdentifier(const MethodDescriptor& methodBase) {
  // Type "Client" with signature "void Send(int)" gives "Client/void Send(int)"; overloads stay
  // apart because the signature carries the parameter types.
  return core::Format("{0}/{1}", methodBase.TypeName, methodBase.Signature);
}

void NetworkScopeManager::RegisterNetworkIncomingTransfer(const std::optional<std::string>& url,
                                                          std::uint64_t dataSize,
                                                          const MethodDescriptor& methodBase) {
  Register(url, dataSize, methodBase, true);
}

void NetworkScopeManager::RegisterNetworkOutgoingTransfer(const std::optional<std::string>& url,
                                                          std::uint64_t dataSize,
                                                          const MethodDescriptor& methodBase) {
  Register(url, dataSize, methodBase, false);
}

void NetworkScopeManager::Register(const std::optional<std::string>& url, std::uint64_t dataSize,
                                   const MethodDescriptor& methodBase, bool incoming) {
  // A transfer of 0 bytes still counts: 120 bytes and then 0 give 120 bytes in 2 transfers.
  const auto book = [&](NetworkTrafficInfo& info) {
    (incoming ? info.IncomingTransferredBytes : info.OutgoingTransferredBytes) += dataSize;
    ++(incoming ? info.IncomingTransfers : info.OutgoingTransfers);
  };
  std::lock_guard lock(networkScopeManagerAccessLock_);
  const std::string urlId = UrlIdentifier(url);
  const std::string caller = CallerIdentifier(methodBase);
  if (!profilerState_.TotalTrafficInfo)
    profilerState_.TotalTrafficInfo = std::make_shared<NetworkTrafficInfo>();
  book(*profilerState_.TotalTrafficInfo);
  const auto& current = CurrentNetworkScopeUid();
  auto* scope =
      current && profilerState_.UsedScopeInfos ? profilerState_.UsedScopeInfos->Find(*current) : nullptr;
  if (scope) {
    book(*(*scope)->TrafficInfo);
    (*scope)->TrafficInfo->AddTransferCaller(caller);
  }
  if (!profilerState_.UrlTrafficInfos) profilerState_.UrlTrafficInfos.emplace();
  // Points into the map's own storage, which Add may move, so it is dereferenced only before the
  // Add below.
  auto* entry = profilerState_.UrlTrafficInfos->Find(urlId);
  const auto info = entry ? *entry : std::make_shared<NetworkTrafficInfo>();
  book(*info);
  (incoming ? info->IncomingBytesList : info->OutgoingBytesList).push_back(dataSize);
  info->AddTransferCaller(caller);
  if (!entry) profilerState_.UrlTrafficInfos->Add(urlId, info);
}

NetworkProfilingResult NetworkScopeManager::GetNetworkProfilingResult() {
  std::lock_guard lock(networkScopeManagerAccessLock_);
  NetworkProfilingResult result;
  // Null when SetState brought in a state without a total and neither a transfer nor Reset has
  // followed.
  result.TotalTrafficInfo = profilerState_.TotalTrafficInfo;
  if (profilerState_.UsedScopeInfos) {
    for (const auto& [uid, info] : *profilerState_.UsedScopeInfos) result.NetworkScopeInfos.push_back(info);
  }
  if (profilerState_.UrlTrafficInfos) {
    for (const auto& [url, info] : *profilerState_.UrlTrafficInfos)
      result.UrlTrafficInfos.push_back({url, info});
  }
  return result;
}

void NetworkScopeManager::Dispose() {
  if (isReleased_.exchange(true)) return;
  instance_.store(nullptr);
}

NetworkScope::NetworkScope(const std::string& networkScopeName, const std::string& networkScopeUid) {
  const auto manager = NetworkScopeManager::NetworkScopeManagerInstance();
  if (!manager) return;
  // Must be read before OnScopeBegin overwrites it. With "b" opened inside "a", b keeps "a" and a
  // keeps nothing, so ending b makes "a" current again and ending a leaves no scope.
  parentNetworkScopeUid_ = NetworkScopeManager::CurrentNetworkScopeUid();
  manager->OnScopeBegin(networkScopeName, networkScopeUid);
}

void NetworkScope::Dispose(bool disposing) {
  // Without ended_, the destructor running after an explicit Dispose would clear the thread's
  // current UID, because the saved parent has been reset by then.
  if (!disposing || ended_) return;
  ended_ = true;
  NetworkScopeManager::OnScopeEnd(parentNetworkScopeUid_);
  parentNetworkScopeUid_.reset();
}

}  // namespace kavrik::net::profiling

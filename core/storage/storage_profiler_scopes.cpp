/*
 * Charges storage transfers to a total, to a file and to the scope the calling thread is in. A
 * scope object puts its id in a thread-local slot and counts its opening in the manager; a later
 * registration on that thread reads the slot to find the scope's record. One lock guards the
 * process-wide instance pointer and another, inside the manager, guards its state; no code here
 * holds both at once.
 */
#include "core/storage/storage_profiler_scopes.h"

#include <exception>
#include <filesystem>

#include "core/logging/log.h"
#include "core/util/exception.h"

namespace kavrik::core {

namespace {

// The id is kept per thread, so work handed to another thread isn't charged to the scope that
// started it.
thread_local std::optional<std::uint64_t> currentStorageScopeUid;

struct Instance {
  std::mutex storageScopeManagerLock;
  std::shared_ptr<StorageScopeManager> manager;
  bool wasInstanceCreated = false;
};

Instance& TheInstance() {
  static Instance instance;
  return instance;
}

// The absolute, normalised path without trailing separators.
std::string FullPath(const std::string& file) {
  if (file.empty()) throw ArgumentException("The path is empty.", "file");
  // Normalising is purely textual: "/a/b/../c/" ends up as "/a/c", and symbolic links aren't
  // resolved.
  std::string path = std::filesystem::absolute(std::filesystem::path(file)).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// The parent id is read in the initialiser, before the body overwrites the slot.
StorageScope::StorageScope(const std::string& scopeName, std::uint64_t scopeUid)
    : parentStorageScopeUid_(currentStorageScopeUid) {
  currentStorageScopeUid = scopeUid;
  StorageScopeManager::StorageScopeManagerInstance()->OpenScope(scopeUid, scopeName);
}

// Nested scopes must be disposed in reverse order, on the thread that opened them, since this
// writes back the saved id: with 7 opened inside 3, disposing 7 restores 3, and disposing 3 then
// restores none. The flag makes the destructor's call a no-op after an explicit one.
void StorageScope::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  currentStorageScopeUid = parentStorageScopeUid_;
}

std::optional<std::uint64_t> StorageScope::CurrentStorageScopeUid() { return currentStorageScopeUid; }

std::shared_ptr<StorageScopeManager> StorageScopeManager::StorageScopeManagerInstance() {
  Instance& instance = TheInstance();
  std::lock_guard lock(instance.storageScopeManagerLock);
  if (!instance.manager) {
    instance.manager = std::make_shared<StorageScopeManager>();
    instance.wasInstanceCreated = true;
  }
  return instance.manager;
}

// Stays true once a manager has been made, even after Dispose has released it; asking doesn't make
// one.
bool StorageScopeManager::WasInstanceCreated() {
  Instance& instance = TheInstance();
  std::lock_guard lock(instance.storageScopeManagerLock);
  return instance.wasInstanceCreated;
}

void StorageScopeManager::RegisterInput(const std::string& file, std::uint64_t dataSize,
                                        std::string_view typeName, std::string_view methodName) {
  Register(Direction::Input, file, dataSize, typeName, methodName);
}

void StorageScopeManager::RegisterOutput(const std::string& file, std::uint64_t dataSize,
                                         std::string_view typeName, std::string_view methodName) {
  Register(Direction::Output, file, dataSize, typeName, methodName);
}

void StorageScopeManager::Register(Direction direction, const std::string& file, std::uint64_t dataSize,
                                   std::string_view typeName, std::string_view methodName) {
  // The path is resolved before the lock is taken, and a failure returns before anything is
  // counted, so the total and the per-file records stay in step.
  std::string fileId;
  try {
    fileId = FullPath(file);
  } catch (...) {
    logging::Log<StorageScopeManager>::Error(std::current_exception(), "Cannot get full path for {0}", file);
    return;
  }
  const std::string caller = std::string(typeName) + "/" + std::string(methodName);
  const auto add = [&](StorageTransferInfo& info) {
    direction == Direction::Input ? info.AddInput(dataSize, caller) : info.AddOutput(dataSize, caller);
  };
  std::lock_guard lock(storageScopeManagerAccessLock_);
  if (isDisposed_) return;
  add(profilerState_.TotalTransferInfo);
  add(profilerState_.FileTransferInfos[fileId]);
  const auto scope = StorageScope::CurrentStorageScopeUid();
  if (scope) add(profilerState_.UsedScopeInfos[*scope].TransferInfo);
}

void StorageScopeManager::OpenScope(std::uint64_t scopeUid, const std::string& scopeName) {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  if (isDisposed_) return;
  StorageScopeInfo& info = profilerState_.UsedScopeInfos[scopeUid];
  info.ScopeName = scopeName;
  ++info.NumberOfCalls;
}

StorageProfilingResult StorageScopeManager::GetStorageProfilingResult() const {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  StorageProfilingResult result;
  for (const auto& [uid, scope] : profilerState_.UsedScopeInfos) result.StorageScopeInfos.push_back(scope);
  for (const auto& [file, info] : profilerState_.FileTransferInfos)
    result.FileTransferInfos.push_back({file, info});
  result.TotalTransferInfo = profilerState_.TotalTransferInfo;
  return result;
}

ProfilerState StorageScopeManager::SaveState() const {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  return profilerState_;
}

void StorageScopeManager::SetState(const ProfilerState& state) {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  if (!isDisposed_) profilerState_ = state;
}

void StorageScopeManager::Reset() {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  profilerState_.Reset();
}

void StorageScopeManager::Dispose() {
  {
    std::lock_guard lock(storageScopeManagerAccessLock_);
    // The flag and the emptying share one lock, so a registration from a thread still holding this
    // manager is either wiped here or dropped by the check in Register.
    isDisposed_ = true;
    profilerState_.Reset();
  }
  Instance& instance = TheInstance();
  std::lock_guard lock(instance.storageScopeManagerLock);
  // A newer instance may already be in place, so only a reference to this very manager is
  // released.
  if (instance.manager.get() == this) instance.manager.reset();
}

bool StorageScopeManager::IsDisposed() const {
  std::lock_guard lock(storageScopeManagerAccessLock_);
  return isDisposed_;
}

}  // namespace kavrik::core

// The accounting behind the storage profiler: StorageScope names the place in the code that the
// calling thread is in, and StorageScopeManager adds every reported transfer to the totals, to its
// file and to the current scope.
//
// The manager is one process-wide instance, made on first use (StorageScopeManagerInstance) and
// released by Dispose; a later use makes a fresh one. It is fed only while the profiler is active,
// which it never is in this system, so in the running game it stays empty. A file is identified by
// its absolute, normalised path without trailing separators; a path that cannot be made absolute is
// logged ("Cannot get full path for {0}") and the transfer skipped. The caller is "{0}/{1}", the
// reporting class's name and its operation's name.
//
// StorageScope: opening one makes it the calling thread's current scope and counts a call of it;
// Dispose (or the destructor) restores the scope that was current before. Thread-safe: the manager
// takes its lock for every registration and state operation; the current scope is per thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/storage_profiler_types.h"

namespace kavrik::core {

class StorageScope {
 public:
  static constexpr std::optional<std::uint64_t> NoSuchScopeUid = std::nullopt;

  StorageScope(const std::string& scopeName, std::uint64_t scopeUid);
  ~StorageScope() { Dispose(); }
  StorageScope(const StorageScope&) = delete;
  StorageScope& operator=(const StorageScope&) = delete;

  void Dispose();

  static std::optional<std::uint64_t> CurrentStorageScopeUid();
  static bool IsStorageScope() { return CurrentStorageScopeUid().has_value(); }

 private:
  std::optional<std::uint64_t> parentStorageScopeUid_;
  bool disposed_ = false;
};

class StorageScopeManager {
 public:
  static constexpr std::size_t InitialDictSizeForScopeInfos = 1024;
  static constexpr std::size_t InitialDictSizeForTransferPerFileInfosInfos = 512;

  static std::shared_ptr<StorageScopeManager> StorageScopeManagerInstance();
  static bool WasInstanceCreated();

  void RegisterInput(const std::string& file, std::uint64_t dataSize, std::string_view typeName,
                     std::string_view methodName);
  void RegisterOutput(const std::string& file, std::uint64_t dataSize, std::string_view typeName,
                      std::string_view methodName);
  void OpenScope(std::uint64_t scopeUid, const std::string& scopeName);

  StorageProfilingResult GetStorageProfilingResult() const;
  ProfilerState SaveState() const;
  void SetState(const ProfilerState& state);
  void Reset();
  // Empties the state, stops all accounting and releases the process-wide instance.
  void Dispose();
  bool IsDisposed() const;

 private:
  enum class Direction { Input, Output };

  void Register(Direction direction, const std::string& file, std::uint64_t dataSize,
                std::string_view typeName, std::string_view methodName);

  mutable std::mutex storageScopeManagerAccessLock_;
  ProfilerState profilerState_;
  bool isDisposed_ = false;
};

}  // namespace kavrik::core

// StorageProfiler: the one place storage code reports its reads and writes to.
//
// In this system the profiler is built inactive: IsEnabled and TryActivate are false, every
// registration is dropped (one call, nothing counted), GetStorageProfilingResult and SaveState give
// none and SetState does nothing. Reset and Dispose act on the scope manager behind it. Callers
// that would need extra work only to report (finding the file behind a stream) test IsEnabled
// first and skip the report.
//
// StorageRegistrationExecutor is the registration back end behind the facade; inactive likewise.
//
// RegisterStorageProfilerType() publishes IsEnabled and the two (file, size) registrations under
// the type name "kavrik::core::StorageProfiler" in the TypeRegistry, where code that may run
// without the profiler (the log rule-file loader, the file system) looks them up; start-up calls
// it once. Thread-safe.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/storage/storage_profiler_types.h"

namespace kavrik::core {

class StorageRegistrationExecutor {
 public:
  static bool Activated() { return false; }
  static void Activate() {}
  static void Input(const std::string& /*file*/, std::uint64_t /*dataSize*/) {}
  static void Input(const std::istream& /*stream*/) {}
  static void Output(const std::ostream& /*stream*/) {}
  static void Output(const std::string& /*file*/, std::uint64_t /*dataSize*/) {}
};

class StorageProfiler {
 public:
  static bool IsEnabled() { return StorageRegistrationExecutor::Activated(); }
  static bool TryActivate() { return false; }

  static void RegisterStorageInputTransfer(const std::string& file, std::uint64_t dataSize) {
    StorageRegistrationExecutor::Input(file, dataSize);
  }
  static void RegisterStorageInputTransfer(const std::istream& inputStream) {
    StorageRegistrationExecutor::Input(inputStream);
  }
  static void RegisterStorageOutputTransfer(const std::ostream& outputStream) {
    StorageRegistrationExecutor::Output(outputStream);
  }
  static void RegisterStorageOutputTransfer(const std::string& file, std::uint64_t dataSize) {
    StorageRegistrationExecutor::Output(file, dataSize);
  }

  static std::optional<StorageProfilingResult> GetStorageProfilingResult() { return std::nullopt; }
  static std::optional<ProfilerState> SaveState() { return std::nullopt; }
  static void SetState(const ProfilerState& /*state*/) {}
  static void Reset();
  static void Dispose();
};

void RegisterStorageProfilerType();

}  // namespace kavrik::core

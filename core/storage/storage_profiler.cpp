/*
 * Forwards the facade's state operations to the process-wide scope manager, and publishes the
 * enabled flag and the two (file, size) registrations in the TypeRegistry. Callers there find them
 * by type and method name, without including the facade's header.
 */
#include "core/storage/storage_profiler.h"

#include <functional>

#include "core/logging/config.h"
#include "core/storage/storage_profiler_scopes.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

void StorageProfiler::Reset() { StorageScopeManager::StorageScopeManagerInstance()->Reset(); }

// The temporary shared pointer keeps the manager alive while its Dispose drops the instance's own
// reference. With no manager yet, this call makes one and then disposes it.
void StorageProfiler::Dispose() { StorageScopeManager::StorageScopeManagerInstance()->Dispose(); }

void RegisterStorageProfilerType() {
  using Registration = void(const std::string&, std::uint64_t);
  const std::string typeName(logging::kStorageProfilerTypeName);
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterProperty<bool>(typeName, "IsEnabled", [] { return StorageProfiler::IsEnabled(); });
  // The lambda fixes the (file, size) overload; the bare name would be ambiguous with the stream
  // overload.
  registry.RegisterStaticMethod<Registration>(typeName, "RegisterStorageInputTransfer",
                                              [](const std::string& file, std::uint64_t dataSize) {
                                                StorageProfiler::RegisterStorageInputTransfer(file, dataSize);
                                              });
  registry.RegisterStaticMethod<Registration>(
      typeName, "RegisterStorageOutputTransfer", [](const std::string& file, std::uint64_t dataSize) {
        StorageProfiler::RegisterStorageOutputTransfer(file, dataSize);
      });
}

}  // namespace kavrik::core

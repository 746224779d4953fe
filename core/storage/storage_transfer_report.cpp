/*
 * Passes a transfer on to the profiler registered by name, without depending on its class. The
 * method strings here must match the names it was registered under, or the report is dropped
 * silently.
 */
#include "core/storage/storage_transfer_report.h"

#include <string_view>

#include "core/logging/config.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

namespace {

void Report(std::string_view method, const std::string& file, std::uint64_t bytes) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  const std::string_view profiler = logging::kStorageProfilerTypeName;
  // A profiler that isn't registered yields no property, which counts as disabled.
  if (!registry.TryGetProperty<bool>(profiler, "IsEnabled").value_or(false)) return;
  const auto report =
      registry.TryResolveStaticMethod<void(const std::string&, std::uint64_t)>(profiler, method);
  if (report) (*report)(file, bytes);
}

}  // namespace

void ReportStorageInput(const std::string& file, std::uint64_t bytes) {
  Report("RegisterStorageInputTransfer", file, bytes);
}

void ReportStorageOutput(const std::string& file, std::uint64_t bytes) {
  Report("RegisterStorageOutputTransfer", file, bytes);
}

}  // namespace kavrik::core

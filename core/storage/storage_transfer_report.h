// Reports of storage transfers to the storage profiler, when one is registered and active.
//
// The profiler is an optional part found by name in the TypeRegistry (kStorageProfilerTypeName
// of core/logging/config.h); with none, or with an inactive one, a report costs one lookup.
// Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace kavrik::core {

void ReportStorageInput(const std::string& file, std::uint64_t bytes);
void ReportStorageOutput(const std::string& file, std::uint64_t bytes);

}  // namespace kavrik::core

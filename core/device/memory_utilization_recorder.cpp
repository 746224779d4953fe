#include "core/device/memory_utilization_recorder.h"

#include <map>
#include <utility>

#include "core/device/linux_system_files.h"

namespace kavrik::core {

MemoryUtilizationRecorder::MemoryUtilizationRecorder(CounterSource source) : source_(std::move(source)) {}

MemoryUtilizationRecorder::CounterSource MemoryUtilizationRecorder::ProcessCounters(std::string statusFile) {
  return [statusFile = std::move(statusFile)](std::string_view counter) -> std::optional<std::int64_t> {
    static const std::map<std::string_view, std::string_view> kStatusKeys = {
        {"System Used Memory", "VmRSS"}, {"Total Used Memory", "VmRSS"}, {"Total Reserved Memory", "VmSize"}};
    const auto key = kStatusKeys.find(counter);
    if (key == kStatusKeys.end()) return std::nullopt;
    const auto status = linux_files::ReadSystemFile(statusFile);
    if (!status) return std::nullopt;
    const auto kilobytes = linux_files::ColonValue(*status, key->second);
    if (!kilobytes) return std::nullopt;
    return *kilobytes * 1024;
  };
}

MemoryUtilizationInfo MemoryUtilizationRecorder::Read() const {
  using Field = std::int64_t MemoryUtilizationInfo::*;
  static constexpr std::pair<std::string_view, Field> kCounters[] = {
      {"System Used Memory", &MemoryUtilizationInfo::SystemUsedMemory},
      {"Total Used Memory", &MemoryUtilizationInfo::TotalUsedMemory},
      {"Total Reserved Memory", &MemoryUtilizationInfo::TotalReservedMemory},
      {"GC Used Memory", &MemoryUtilizationInfo::GCUsedMemory},
      {"GC Reserved Memory", &MemoryUtilizationInfo::GCReservedMemory},
      {"Gfx Used Memory", &MemoryUtilizationInfo::GfxUsedMemory},
      {"Gfx Reserved Memory", &MemoryUtilizationInfo::GfxReservedMemory},
      {"Audio Used Memory", &MemoryUtilizationInfo::AudioUsedMemory},
      {"Audio Reserved Memory", &MemoryUtilizationInfo::AudioReservedMemory},
      {"Video Used Memory", &MemoryUtilizationInfo::VideoUsedMemory},
      {"Video Reserved Memory", &MemoryUtilizationInfo::VideoReservedMemory},
      {"Profiler Used Memory", &MemoryUtilizationInfo::ProfilerUsedMemory},
      {"Profiler Reserved Memory", &MemoryUtilizationInfo::ProfilerReservedMemory},
  };
  MemoryUtilizationInfo info;
  for (const auto& [name, field] : kCounters) info.*field = source_ ? source_(name).value_or(0) : 0;
  info.PerformanceProfile = std::string(ProfileName);
  return info;
}

}  // namespace kavrik::core

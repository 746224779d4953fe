// MemoryUtilizationRecorder: reads the engine's memory counters into a MemoryUtilizationInfo.
//
// Each Read asks its counter source for the counters named "System Used Memory", "Total Used
// Memory", "Total Reserved Memory", "GC Used Memory", "GC Reserved Memory", "Gfx Used Memory",
// "Gfx Reserved Memory", "Audio Used Memory", "Audio Reserved Memory", "Video Used Memory",
// "Video Reserved Memory", "Profiler Used Memory" and "Profiler Reserved Memory" and fills the
// info with their latest values (0 for a counter the source does not have) and the profile name
// "Engine Memory Profiler".
//
// The headless engine keeps no counters of its own, so the default source reads the process's
// figures from /proc/self/status: resident memory for the system and total used counters, the
// virtual size for total reserved; it has none of the others.
//
// Thread-safe when its source is (the default one is).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_records.h"

namespace kavrik::core {

class MemoryUtilizationRecorder {
 public:
  // Reads one counter by name, in bytes; nullopt when the source has no such counter.
  using CounterSource = std::function<std::optional<std::int64_t>(std::string_view counterName)>;

  static constexpr std::string_view ProfileName = "Engine Memory Profiler";

  explicit MemoryUtilizationRecorder(CounterSource source = ProcessCounters("/proc/self/status"));

  MemoryUtilizationInfo Read() const;

  // Megabytes of a byte count.
  static std::int64_t ToMegabytes(std::int64_t bytes) { return bytes >> 20; }
  // The default source over a status file of the /proc/<pid>/status form.
  static CounterSource ProcessCounters(std::string statusFile);

 private:
  CounterSource source_;
};

}  // namespace kavrik::core

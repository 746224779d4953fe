// The records and constants of device information. Plain values; ToString gives each record's
// invariant text for logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/device/device_enums.h"

namespace kavrik::core {

struct DeviceInfoConstants {
  // The text of TriState Unknown, and the fallback of every text value.
  static constexpr std::string_view UnknownValue = "Unknown";
  // An advertising identifier of all zeros: the value before (or instead of) a real one.
  static constexpr std::string_view ZeroedIDFA = "00000000-0000-0000-0000-000000000000";
};

struct Rect {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  std::string ToString() const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  float Width = 0;
  float Height = 0;
  std::string ToString() const;
  friend bool operator==(const Size&, const Size&) = default;
};

struct PhysicalMemoryInfo {
  std::string RamManufacturerName;
  MemoryType RamType = MemoryType::Unknown;
  std::string RamName;
  std::int64_t RamSize = 0;
  std::int64_t RamSpeed = 0;
  std::string ToString() const;
  friend bool operator==(const PhysicalMemoryInfo&, const PhysicalMemoryInfo&) = default;
};

struct DeviceStorageInfo {
  // Decimal byte counts.
  std::string RemainingSizeInBytes;
  std::string TotalSizeInBytes;
  bool IsExternalStorage = false;
  std::string ToString() const;
  friend bool operator==(const DeviceStorageInfo&, const DeviceStorageInfo&) = default;
};

struct DeviceControllerInfo {
  static constexpr std::string_view ApiEngineInputSystem = "engine-inputsystem";
  static constexpr std::string_view ApiEngineLegacy = "engine-legacy";
  static constexpr std::string_view ApiNativeWmi = "native-wmi";
  static constexpr std::string_view ApiOther = "other";

  core::DeviceControllerType DeviceControllerType = core::DeviceControllerType::Unknown;
  std::string DeviceControllerName;
  std::string ApiMethod;
  std::string ToString() const;
  friend bool operator==(const DeviceControllerInfo&, const DeviceControllerInfo&) = default;
};

// Byte counts of the engine's memory counters.
struct MemoryUtilizationInfo {
  std::int64_t VideoUsedMemory = 0;
  std::int64_t VideoReservedMemory = 0;
  std::int64_t TotalUsedMemory = 0;
  std::int64_t TotalReservedMemory = 0;
  std::int64_t SystemUsedMemory = 0;
  std::int64_t ProfilerUsedMemory = 0;
  std::int64_t ProfilerReservedMemory = 0;
  std::int64_t GfxUsedMemory = 0;
  std::int64_t GfxReservedMemory = 0;
  std::int64_t GCUsedMemory = 0;
  std::int64_t GCReservedMemory = 0;
  std::int64_t AudioUsedMemory = 0;
  std::int64_t AudioReservedMemory = 0;
  std::string PerformanceProfile{DeviceInfoConstants::UnknownValue};
  std::string ToString() const;
  friend bool operator==(const MemoryUtilizationInfo&, const MemoryUtilizationInfo&) = default;
};

}  // namespace kavrik::core

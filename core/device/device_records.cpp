#include "core/device/device_records.h"

#include "core/text/format.h"

namespace kavrik::core {

std::string Rect::ToString() const {
  return Format("(x:{0}, y:{1}, width:{2}, height:{3})", X, Y, Width, Height);
}

std::string Size::ToString() const { return Format("({0}, {1})", Width, Height); }

std::string PhysicalMemoryInfo::ToString() const {
  return Format("{0} {1} {2} size={3} speed={4}", RamManufacturerName, RamType, RamName, RamSize, RamSpeed);
}

std::string DeviceStorageInfo::ToString() const {
  return Format("remaining={0} total={1} external={2}", RemainingSizeInBytes, TotalSizeInBytes,
                IsExternalStorage);
}

std::string DeviceControllerInfo::ToString() const {
  return Format("{0} {1} ({2})", DeviceControllerType, DeviceControllerName, ApiMethod);
}

std::string MemoryUtilizationInfo::ToString() const {
  return Format("total used={0} total reserved={1} system used={2} profile={3}", TotalUsedMemory,
                TotalReservedMemory, SystemUsedMemory, PerformanceProfile);
}

}  // namespace kavrik::core

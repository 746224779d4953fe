#include "core/device/device_info_base.h"

namespace kavrik::core {

#define KAVRIK_DEVICE_INFO_DEFINE(Type, Name, Check, Caching) \
  Type DeviceInfoBase::Name() { return DeviceValue<Type>::NotKnown(); }
KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_DEFINE)
#undef KAVRIK_DEVICE_INFO_DEFINE

platform::Task<double> DeviceInfoBase::CPULoadPercentage() { return platform::Task<double>::FromResult(0.0); }

}  // namespace kavrik::core

// DeviceInfoBase: a provider of device information — identifiers, locale, screen, memory, CPU,
// GPU, battery, storage, network carrier and connection (the operations of
// device_info_operations.h, plus GetClientId, CPULoadPercentage and Initialize).
//
// Every operation has a working answer here: what a provider that knows nothing says
// (DeviceValue::NotKnown — "Unknown", 0, NoValue, empty). Providers override what they can
// know; GetClientId is ClientId as its number. A provider may throw or answer badly: callers
// reach providers through DeviceInfoCacheDecorator, which turns that into logged fallbacks.
//
// Not constructed directly (the constructor is protected). Thread rules are each provider's.
#pragma once

#include "core/device/device_info_operations.h"
#include "platform/tasks/task.h"

namespace kavrik::core {

class DeviceInfoBase {
 public:
  virtual ~DeviceInfoBase() = default;

#define KAVRIK_DEVICE_INFO_DECLARE(Type, Name, Check, Caching) virtual Type Name();
  KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_DECLARE)
#undef KAVRIK_DEVICE_INFO_DECLARE

  virtual int GetClientId() { return static_cast<int>(ClientId()); }
  // The current CPU load in percent, when it comes.
  virtual platform::Task<double> CPULoadPercentage();
  // Called once by the builder before first use.
  virtual void Initialize() {}

 protected:
  DeviceInfoBase() = default;
};

}  // namespace kavrik::core

// DeviceInfoBuilder: makes the device-information provider.
//
// Build: the platform provider, found by name in the TypeRegistry — the Android provider
// ("Varlo.Core.Platform.DeviceInfoEngineAndroid", registered by an Android host), else this
// platform's Linux provider ("Varlo.Core.Platform.DeviceInfoEngineLinux", registered by the
// client's start-up) — on which Initialize is called (a failure is logged at Error as
// "DeviceInfoBuilder.Initialize error" and the provider is still used). With neither it logs the
// warning "Attempt to reflect Varlo.Core.Platform.DeviceInfoEngineAndroid failed.  Returning
// DeviceInfoDefault." and gives a DeviceInfoDefault.
// BuildCaching: a DeviceInfoCacheDecorator around the given provider, or around Build().
//
// Stateless; any thread.
#pragma once

#include <memory>
#include <string_view>

#include "core/device/device_info_base.h"

namespace kavrik::core {

class DeviceInfoBuilder {
 public:
  std::shared_ptr<DeviceInfoBase> Build() const;
  std::shared_ptr<DeviceInfoBase> BuildCaching(std::shared_ptr<DeviceInfoBase> provider = nullptr) const;
  // The provider registered under `typeName`, or nullptr.
  static std::shared_ptr<DeviceInfoBase> ReflectPlatformDeviceInfo(std::string_view typeName);
};

}  // namespace kavrik::core

#include "core/device/device_info_builder.h"

#include <exception>
#include <string>

#include "core/device/device_info_cache_decorator.h"
#include "core/device/device_info_default.h"
#include "core/device/device_info_engine_android.h"
#include "core/device/device_info_engine_linux.h"
#include "core/logging/log.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

std::shared_ptr<DeviceInfoBase> DeviceInfoBuilder::ReflectPlatformDeviceInfo(std::string_view typeName) {
  return TypeRegistry::Instance().TryResolve<DeviceInfoBase>(typeName);
}

std::shared_ptr<DeviceInfoBase> DeviceInfoBuilder::Build() const {
  for (const std::string_view typeName :
       {DeviceInfoEngineAndroid::TypeName, DeviceInfoEngineLinux::TypeName}) {
    std::shared_ptr<DeviceInfoBase> provider = ReflectPlatformDeviceInfo(typeName);
    if (!provider) continue;
    try {
      provider->Initialize();
    } catch (...) {
      Log<DeviceInfoBuilder>::Error(std::current_exception(), "DeviceInfoBuilder.Initialize error");
    }
    return provider;
  }
  Log<DeviceInfoBuilder>::Warn("{0}", "Attempt to reflect " + std::string(DeviceInfoEngineAndroid::TypeName) +
                                          " failed.  Returning DeviceInfoDefault.");
  return std::make_shared<DeviceInfoDefault>();
}

std::shared_ptr<DeviceInfoBase> DeviceInfoBuilder::BuildCaching(
    std::shared_ptr<DeviceInfoBase> provider) const {
  return std::make_shared<DeviceInfoCacheDecorator>(provider ? std::move(provider) : Build());
}

}  // namespace kavrik::core

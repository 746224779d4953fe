// DeviceInfoDefault: the provider of fixed defaults, used when no platform provider exists.
// Texts are "Unknown" except LocaleCode and PreferredLanguage "en-US", TimeZone "Local" and an
// empty PersistentDataPath; numbers 0; enumerations their NoValue member; lists empty.
// Stateless; any thread.
#pragma once

#include "core/device/device_info_base.h"

namespace kavrik::core {

class DeviceInfoDefault : public DeviceInfoBase {
 public:
  DeviceInfoDefault() = default;

  DeviceText PersistentDataPath() override { return std::string(); }
  DeviceText LocaleCode() override { return std::string("en-US"); }
  DeviceText PreferredLanguage() override { return std::string("en-US"); }
  DeviceText TimeZone() override { return std::string("Local"); }
};

}  // namespace kavrik::core

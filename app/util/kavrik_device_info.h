// KavrikDeviceInfo: the game's device-information provider, registered in the service container
// for the game's services. It forwards every question to the provider it wraps, except
// ConnectionType, which combines the network and the carrier: "NETWORK(wifi),CARRIER(Unknown)".
// On top it offers the facts the login and the experiments need: the game's DeviceType (always
// Android in this build), whether the engine's device model names an iPad, the country code after
// the locale's first separator, and the operating system's major version.
//
// DeviceTypeExtensions::StrValue is the device type as the login flow sends it.
//
// Thread rules are the wrapped provider's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/container/vdk_initializer.h"
#include "core/device/device_info_wrapper.h"

namespace kavrik::app::util {

enum class DeviceType { Unknown = 0, Android = 1, Iphone = 2, Ipad = 3, Web = 4 };

struct DeviceTypeExtensions {
  // "android", "iphone", "ipad", "web" for codes 1 to 4, else the empty text.
  static std::string_view StrValue(DeviceType type);
};

class KavrikDeviceInfo final : public core::DeviceInfoWrapper {
 public:
  // Over the container's registered provider, or over the default caching provider when the
  // container has none.
  explicit KavrikDeviceInfo(core::VdkInitializer& initializer);
  explicit KavrikDeviceInfo(std::shared_ptr<core::DeviceInfoBase> deviceInfo);

  core::DeviceText ConnectionType() override;
  core::DeviceText LocaleCode() override { return wrapped_->LocaleCode(); }

  util::DeviceType DeviceType() const { return util::DeviceType::Android; }
  bool IsIpad();
  std::string DeviceCountryCode();
  int MajorOsVersion();

  // The part after the first "-" (else the first "_") of a locale code; empty without one.
  static std::string CountryCodeOf(std::string_view localeCode);
};

}  // namespace kavrik::app::util

/*
 * Derives the game's device facts on demand from the wrapped provider's answers and stores none of
 * the results. Both constructors replace a null provider with the default caching one, because
 * later calls go through the wrapped pointer without a check. Absent text is read as empty and an
 * absent version as 0, so callers get a plain value in either case.
 */
#include "app/util/kavrik_device_info.h"

#include "core/device/device_info_builder.h"
#include "core/logging/log.h"

namespace kavrik::app::util {

namespace {

std::shared_ptr<core::DeviceInfoBase> RegisteredOrDefault(core::VdkInitializer& initializer) {
  // Not registered: the default provider serves.
  auto registered = initializer.Find<core::DeviceInfoBase>();
  return registered ? registered : core::DeviceInfoBuilder().BuildCaching();
}

}  // namespace

std::string_view DeviceTypeExtensions::StrValue(DeviceType type) {
  switch (type) {
    case DeviceType::Android: return "android";
    case DeviceType::Iphone: return "iphone";
    case DeviceType::Ipad: return "ipad";
    case DeviceType::Web: return "web";
    case DeviceType::Unknown: break;
  }
  return "";
}

KavrikDeviceInfo::KavrikDeviceInfo(core::VdkInitializer& initializer)
    : KavrikDeviceInfo(RegisteredOrDefault(initializer)) {}

KavrikDeviceInfo::KavrikDeviceInfo(std::shared_ptr<core::DeviceInfoBase> deviceInfo)
    : DeviceInfoWrapper(deviceInfo ? std::move(deviceInfo) : core::DeviceInfoBuilder().BuildCaching()) {}

core::DeviceText KavrikDeviceInfo::ConnectionType() {
  const core::DeviceText network = wrapped_->ConnectionType();
  const core::DeviceText carrier = CarrierName();
  return "NETWORK(" + network.value_or("") + "),CARRIER(" + carrier.value_or("") + ")";
}

bool KavrikDeviceInfo::IsIpad() { return DeviceModel().value_or("").find("iPad") != std::string::npos; }

std::string KavrikDeviceInfo::DeviceCountryCode() { return CountryCodeOf(LocaleCode().value_or("")); }

std::string KavrikDeviceInfo::CountryCodeOf(std::string_view localeCode) {
  // The hyphen is tried over the whole code before the underscore, and the result stops at the
  // next separator of the same kind: "en-US-x" gives "US", and "en_US", having no hyphen, gives
  // "US" on the second pass.
  for (const char separator : {'-', '_'}) {
    const std::size_t first = localeCode.find(separator);
    if (first == std::string_view::npos) continue;
    const std::string_view rest = localeCode.substr(first + 1);
    return std::string(rest.substr(0, rest.find(separator)));
  }
  return "";
}

int KavrikDeviceInfo::MajorOsVersion() {
  const core::OptionalVersion version = OperatingSystemVersion();
  return version ? version->Major() : 0;
}

}  // namespace kavrik::app::util

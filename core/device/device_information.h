// DeviceInformation: the device facts most services read, as members over one provider
// (BaseInstance), so that a service can take device information as a dependency. DeviceInfo
// offers the same facts statically over the process-wide provider.
//
// Texts are plain strings: an absent text (possible only from an undecorated provider) reads
// "Unknown". The rest are the provider's answers unchanged.
//
// Copyable; thread rules are the provider's.
#pragma once

#include <memory>
#include <string>

#include "core/device/device_info_base.h"

// X(ReturnType, Name): the facts of DeviceInformation and of the DeviceInfo facade.
#define KAVRIK_DEVICE_INFO_FACADE(X)         \
  X(std::string, PersistentDataPath)         \
  X(TriState, AreRemoteNotificationsEnabled) \
  X(TriState, AreNotificationsDisplayed)     \
  X(std::string, CarrierName)                \
  X(std::string, ConnectionType)             \
  X(TriState, IsAdTrackingEnabled)           \
  X(std::string, AndroidId)                  \
  X(std::string, GoogleAdvertisingId)        \
  X(std::string, LocaleCode)                 \
  X(std::string, PreferredLanguage)          \
  X(std::string, TimeZone)                   \
  X(::kavrik::core::FormFactor, FormFactor)  \
  X(::kavrik::core::ClientId, ClientId)      \
  X(int, GetClientId)                        \
  X(std::string, OperatingSystem)            \
  X(OptionalVersion, OperatingSystemVersion) \
  X(::kavrik::core::Platform, Platform)      \
  X(std::string, Manufacturer)               \
  X(std::string, DeviceModel)                \
  X(std::string, DeviceUniqueIdentifier)     \
  X(std::string, DeviceName)                 \
  X(double, DeviceMemoryMB)                  \
  X(double, CurrentMemoryMB)                 \
  X(double, RemainingMemoryMB)               \
  X(int, ScreenHeight)                       \
  X(int, ScreenWidth)                        \
  X(double, ScreenDpi)

namespace kavrik::core {

class DeviceInformation {
 public:
  explicit DeviceInformation(std::shared_ptr<DeviceInfoBase> baseInstance)
      : baseInstance_(std::move(baseInstance)) {}

  // Over the process-wide provider (DeviceInfo::Instance()).
  static DeviceInformation Get();

  const std::shared_ptr<DeviceInfoBase>& BaseInstance() const { return baseInstance_; }
  void SetBaseInstance(std::shared_ptr<DeviceInfoBase> baseInstance) {
    baseInstance_ = std::move(baseInstance);
  }

#define KAVRIK_DEVICE_INFORMATION_MEMBER(ReturnType, Name) \
  ReturnType Name() const { return Convert(baseInstance_->Name()); }
  KAVRIK_DEVICE_INFO_FACADE(KAVRIK_DEVICE_INFORMATION_MEMBER)
#undef KAVRIK_DEVICE_INFORMATION_MEMBER

 private:
  template <typename T>
  static T Convert(T value) {
    return value;
  }
  static std::string Convert(const DeviceText& text) {
    return text.value_or(std::string(DeviceInfoConstants::UnknownValue));
  }

  std::shared_ptr<DeviceInfoBase> baseInstance_;
};

}  // namespace kavrik::core

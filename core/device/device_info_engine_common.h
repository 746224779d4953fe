// DeviceInfoEngineCommon: the values every engine build answers the same way; the platform
// providers (Android, Linux) derive from it.
//
// - DeviceUniqueIdentifier: kept in the engine's key-value store under
//   "Varlo_Core_EngineUtil_DeviceInfo_DeviceUniqueIdentifierKey"; when absent a new random GUID
//   (hyphenated lower-case text) is stored there and the store saved. It therefore lives as long
//   as the app's stored preferences. A failure is logged ("Caught exception" with the class, the
//   key and the value).
// - UserAgent: "{0}/{1} @{2}; U; {3}; {4}_" of the product name and version (the identity given
//   at construction), the operating-system family, OperatingSystem and DeviceModel.
// - PersistentDataPath: the engine's persistent data path.
// - MemoryUtilizationInfo: MemoryUtilizationRecorder over the process's counters.
// The headless engine has no graphics device and no input manager, so GraphicsApiName and
// DeviceControllerInfos keep the base answers.
//
// Thread-safe (the engine store and the recorder are).
#pragma once

#include <string>
#include <string_view>

#include "core/device/device_info_base.h"
#include "core/device/memory_utilization_recorder.h"

namespace kavrik::core {

// The product whose user agent the provider builds.
struct ApplicationIdentity {
  std::string productName;
  std::string version;
};

class DeviceInfoEngineCommon : public DeviceInfoBase {
 public:
  static constexpr std::string_view DeviceUniqueIdentifierKey =
      "Varlo_Core_EngineUtil_DeviceInfo_DeviceUniqueIdentifierKey";

  DeviceText PersistentDataPath() override;
  DeviceText DeviceUniqueIdentifier() override;
  DeviceText UserAgent() override;
  core::MemoryUtilizationInfo MemoryUtilizationInfo() override;

  // A new random (version 4) GUID as hyphenated lower-case text.
  static std::string NewGuid();

 protected:
  explicit DeviceInfoEngineCommon(ApplicationIdentity identity);

  // The operating-system family as the engine names it ("Linux").
  virtual std::string OperatingSystemFamily();

 private:
  ApplicationIdentity identity_;
  MemoryUtilizationRecorder recorder_;
};

}  // namespace kavrik::core

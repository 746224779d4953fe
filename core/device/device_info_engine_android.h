// DeviceInfoEngineAndroid: the provider of an Android device build, over the maker's Android
// helper class "com.varlo.core.platform.DeviceInfo" and Google Play services, reached through an
// IAndroidJavaBridge.
//
// Most values are static methods of the helper ("Varlo_Core_Platform_CarrierName", ...): each
// call passes the current activity and returns a result object whose "boolResult",
// "doubleResult" or "stringResult" field (by the expected type) holds the answer; a non-empty
// "exceptionString" is logged at Error as "Exception in Java method {0}\n{1}" and gives the
// type's default (false, 0, null). Composite answers come as JSON text in "stringResult": sizes
// {"Width","Height"}, the notch frame {"X","Y","Width","Height"}, the audio devices a list of
// names, the storage infos a list of {"TotalSizeInBytes","FreeSizeInBytes","IsExternal"}.
// Besides:
// - Platform is Amazon when the manufacturer contains "amazon" in any letter case, else
//   Android; ClientId is Kindle for those, else AndroidTablet for a tablet, else AndroidPhone;
// - OperatingSystemVersion comes from the operating-system text without "Android OS ", commas
//   made points and ".0" added to a bare integer ("Failed to parse Android version: " when it
//   does not parse);
// - PersistentDataPath is the activity's files directory when a test file can be written there,
//   else the engine's persistent data path, with the logged reason;
// - Initialize asks for the advertising identifier; until it arrives GoogleAdvertisingId is the
//   zeroed IDFA and IsAdTrackingEnabled Unknown;
// - GoogleAppSetId needs Google Play services, else "Unknown" with a logged reason.
//
// Registered by name as "Varlo.Core.Platform.DeviceInfoEngineAndroid" by the Android host
// (RegisterType with its bridge). Thread-safe: the bridge is, and the advertising state has a
// lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/device/android_java_bridge.h"
#include "core/device/device_info_engine_common.h"

namespace kavrik::core {

class DeviceInfoEngineAndroid final : public DeviceInfoEngineCommon {
 public:
  static constexpr std::string_view TypeName = "Varlo.Core.Platform.DeviceInfoEngineAndroid";
  static constexpr std::string_view HelperClassName = "com.varlo.core.platform.DeviceInfo";
  static constexpr std::string_view WritableTestFileName = "ec4b297d59178d25616a06de5d8aa5ed.txt";

  DeviceInfoEngineAndroid(std::shared_ptr<IAndroidJavaBridge> bridge, ApplicationIdentity identity = {});

  static void RegisterType(const std::shared_ptr<IAndroidJavaBridge>& bridge,
                           const ApplicationIdentity& identity);

  DeviceText PersistentDataPath() override;
  TriState AreRemoteNotificationsEnabled() override;
  TriState AreNotificationsDisplayed() override;
  DeviceText CarrierName() override;
  DeviceText ConnectionType() override;
  TriState IsAdTrackingEnabled() override;
  DeviceText LocaleCode() override;
  DeviceText TimeZone() override;
  core::FormFactor FormFactor() override;
  core::ClientId ClientId() override;
  DeviceText OperatingSystem() override;
  core::Platform Platform() override;
  DeviceText Manufacturer() override;
  DeviceText DeviceModel() override;
  DeviceText DeviceName() override;
  double DeviceMemoryMB() override;
  double CurrentMemoryMB() override;
  double RemainingMemoryMB() override;
  OptionalVersion OperatingSystemVersion() override;
  DeviceTextList AudioDevices() override;
  DeviceText AudioPrimaryInputDevice() override;
  DeviceText AudioPrimaryOutputDevice() override;
  int AudioPrimaryOutputChannels() override;
  DeviceText CPUManufacturerName() override;
  DeviceText CPUArchitectureName() override;
  DeviceText CPUProcessorName() override;
  int CPUMaxClockSpeedInMhz() override;
  int CPUNumberOfLogicalCores() override;
  double DeviceBatteryLevelPercentage() override;
  PowerMode DevicePowerMode() override;
  BatteryChargingStatus DeviceBatteryChargingStatus() override;
  int DisplayCount() override;
  Size MainDisplaySize() override;
  Rect MainDisplayNotchFrame() override;
  int ScreenHeight() override;
  int ScreenWidth() override;
  double ScreenDpi() override;
  double TemperatureInCelsius() override;
  core::ThermalState ThermalState() override;
  DeviceStorageInfoList DeviceStorageInfos() override;
  DeviceText AndroidId() override;
  DeviceText GoogleAdvertisingId() override;
  DeviceText GoogleAppSetId() override;
  void Initialize() override;

  // "Android OS 8,1" -> 8.1, "Android OS 12" -> 12.0; nullopt (logged) when it does not parse.
  static OptionalVersion ParseAndroidVersion(std::string_view operatingSystem);

 private:
  struct AdvertisingState {
    std::mutex mutex;
    std::string advertisingId{DeviceInfoConstants::ZeroedIDFA};
    TriState isAdTrackingEnabled = TriState::Unknown;
  };

  std::shared_ptr<IAndroidJavaObject> Call(std::string_view method);
  bool CallBool(std::string_view method);
  double CallDouble(std::string_view method);
  DeviceText CallString(std::string_view method);
  int CallInt(std::string_view method) { return static_cast<int>(CallDouble(method)); }
  bool IsAmazon();
  std::string EnginePersistentDataPath();

  std::shared_ptr<IAndroidJavaBridge> bridge_;
  std::shared_ptr<AdvertisingState> advertising_;
};

}  // namespace kavrik::core

#include "core/device/device_info_engine_android.h"

#include <algorithm>

#include "core/device/android_google_data_fetcher.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/storage/file_path.h"
#include "core/storage/file_system.h"
#include "core/storage/io_exceptions.h"
#include "core/text/string_util.h"
#include "core/util/collections_util.h"
#include "core/util/type_registry.h"
#include "platform/engine/application.h"

namespace kavrik::core {

namespace {

using AndroidLog = Log<DeviceInfoEngineAndroid>;

// The members of a JSON object answer; an empty map when the text is not one.
JsonObject ParseObject(const DeviceText& text) {
  if (!text) return {};
  const JsonValue value = Json::Deserialize(*text);
  const JsonObject* object = value.GetIf<JsonObject>();
  return object != nullptr ? *object : JsonObject();
}

JsonValue::List ParseList(const DeviceText& text) {
  if (!text) return {};
  const JsonValue value = Json::Deserialize(*text);
  const JsonValue::List* list = value.GetIf<JsonValue::List>();
  return list != nullptr ? *list : JsonValue::List();
}

TriState ToTriState(bool value) { return value ? TriState::True : TriState::False; }

}  // namespace

DeviceInfoEngineAndroid::DeviceInfoEngineAndroid(std::shared_ptr<IAndroidJavaBridge> bridge,
                                                 ApplicationIdentity identity)
    : DeviceInfoEngineCommon(std::move(identity)),
      bridge_(std::move(bridge)),
      advertising_(std::make_shared<AdvertisingState>()) {}

void DeviceInfoEngineAndroid::RegisterType(const std::shared_ptr<IAndroidJavaBridge>& bridge,
                                           const ApplicationIdentity& identity) {
  TypeRegistry::Instance().RegisterFactory<DeviceInfoBase>(
      std::string(TypeName), std::function<std::shared_ptr<DeviceInfoBase>()>([bridge, identity] {
        return std::make_shared<DeviceInfoEngineAndroid>(bridge, identity);
      }));
}

std::shared_ptr<IAndroidJavaObject> DeviceInfoEngineAndroid::Call(std::string_view method) {
  std::shared_ptr<IAndroidJavaObject> result = bridge_->CallStaticWithActivity(HelperClassName, method);
  if (!result) return nullptr;
  const std::optional<std::string> failure = result->GetStringField("exceptionString");
  if (failure && !failure->empty()) {
    AndroidLog::Error("Exception in Java method {0}\n{1}", method, *failure);
    return nullptr;
  }
  return result;
}

bool DeviceInfoEngineAndroid::CallBool(std::string_view method) {
  const auto result = Call(method);
  return result && result->GetBoolField("boolResult");
}

double DeviceInfoEngineAndroid::CallDouble(std::string_view method) {
  const auto result = Call(method);
  return result ? result->GetDoubleField("doubleResult") : 0.0;
}

DeviceText DeviceInfoEngineAndroid::CallString(std::string_view method) {
  const auto result = Call(method);
  return result ? result->GetStringField("stringResult") : std::nullopt;
}

DeviceText DeviceInfoEngineAndroid::CarrierName() { return CallString("Varlo_Core_Platform_CarrierName"); }
DeviceText DeviceInfoEngineAndroid::ConnectionType() {
  return CallString("Varlo_Core_Platform_ConnectionType");
}
TriState DeviceInfoEngineAndroid::AreRemoteNotificationsEnabled() {
  return ToTriState(CallBool("Varlo_Core_Platform_AreRemoteNotificationsEnabled"));
}
TriState DeviceInfoEngineAndroid::AreNotificationsDisplayed() {
  return ToTriState(CallBool("Varlo_Core_Platform_AreNotificationsDisplayed"));
}
DeviceText DeviceInfoEngineAndroid::LocaleCode() { return CallString("Varlo_Core_Platform_LocaleCode"); }
DeviceText DeviceInfoEngineAndroid::TimeZone() { return CallString("Varlo_Core_Platform_TimeZone"); }
core::FormFactor DeviceInfoEngineAndroid::FormFactor() {
  return CallBool("Varlo_Core_Platform_IsTablet") ? core::FormFactor::Tablet : core::FormFactor::Phone;
}
DeviceText DeviceInfoEngineAndroid::OperatingSystem() {
  return CallString("Varlo_Core_Platform_OperatingSystem");
}
DeviceText DeviceInfoEngineAndroid::Manufacturer() { return CallString("Varlo_Core_Platform_Manufacturer"); }
DeviceText DeviceInfoEngineAndroid::DeviceModel() { return CallString("Varlo_Core_Platform_DeviceModel"); }
DeviceText DeviceInfoEngineAndroid::DeviceName() { return CallString("Varlo_Core_Platform_DeviceName"); }
double DeviceInfoEngineAndroid::DeviceMemoryMB() { return CallDouble("Varlo_Core_Platform_DeviceMemoryMB"); }
double DeviceInfoEngineAndroid::CurrentMemoryMB() {
  return CallDouble("Varlo_Core_Platform_CurrentMemoryMB");
}
double DeviceInfoEngineAndroid::RemainingMemoryMB() {
  return CallDouble("Varlo_Core_Platform_RemainingMemoryMB");
}
int DeviceInfoEngineAndroid::ScreenWidth() { return CallInt("Varlo_Core_Platform_ScreenWidth"); }
int DeviceInfoEngineAndroid::ScreenHeight() { return CallInt("Varlo_Core_Platform_ScreenHeight"); }
double DeviceInfoEngineAndroid::ScreenDpi() { return CallDouble("Varlo_Core_Platform_ScreenDpi"); }
int DeviceInfoEngineAndroid::DisplayCount() { return CallInt("Varlo_Core_Platform_DisplayCount"); }
DeviceText DeviceInfoEngineAndroid::CPUManufacturerName() {
  return CallString("Varlo_Core_Platform_CPUManufacturerName");
}
DeviceText DeviceInfoEngineAndroid::CPUArchitectureName() {
  return CallString("Varlo_Core_Platform_CPUArchitectureName");
}
DeviceText DeviceInfoEngineAndroid::CPUProcessorName() {
  return CallString("Varlo_Core_Platform_CPUProcessorName");
}
int DeviceInfoEngineAndroid::CPUMaxClockSpeedInMhz() {
  return CallInt("Varlo_Core_Platform_CPUMaxClockSpeedInMhz");
}
int DeviceInfoEngineAndroid::CPUNumberOfLogicalCores() {
  return CallInt("Varlo_Core_Platform_CPUNumberOfLogicalCores");
}
double DeviceInfoEngineAndroid::DeviceBatteryLevelPercentage() {
  return CallDouble("Varlo_Core_Platform_RemainingBatteryPercentage");
}
BatteryChargingStatus DeviceInfoEngineAndroid::DeviceBatteryChargingStatus() {
  return CallBool("Varlo_Core_Platform_ChargingMode") ? BatteryChargingStatus::Charging
                                                      : BatteryChargingStatus::Discharging;
}
PowerMode DeviceInfoEngineAndroid::DevicePowerMode() {
  return CallBool("Varlo_Core_Platform_IsPowerSaveMode") ? PowerMode::PowerSaver : PowerMode::Balanced;
}
double DeviceInfoEngineAndroid::TemperatureInCelsius() {
  return CallDouble("Varlo_Core_Platform_BatteryTemperatureInCelsius");
}
DeviceText DeviceInfoEngineAndroid::AudioPrimaryInputDevice() {
  return CallString("Varlo_Core_Platform_GetPrimaryAudioInputDevice");
}
DeviceText DeviceInfoEngineAndroid::AudioPrimaryOutputDevice() {
  return CallString("Varlo_Core_Platform_GetPrimaryAudioOutputDevice");
}
int DeviceInfoEngineAndroid::AudioPrimaryOutputChannels() {
  return CallInt("Varlo_Core_Platform_GetPrimaryAudioOutputChannels");
}
DeviceText DeviceInfoEngineAndroid::AndroidId() { return CallString("Varlo_Core_Platform_AndroidId"); }

core::ThermalState DeviceInfoEngineAndroid::ThermalState() {
  // Android's thermal status numbers 0 (none) to 6 (shutdown).
  static constexpr core::ThermalState kStates[] = {
      core::ThermalState::AndroidNone,     core::ThermalState::AndroidLight,
      core::ThermalState::AndroidModerate, core::ThermalState::AndroidSevere,
      core::ThermalState::AndroidCritical, core::ThermalState::AndroidEmergency,
      core::ThermalState::AndroidShutdown};
  const double status = CallDouble("Varlo_Core_Platform_ThermalState");
  if (status < 0 || status >= static_cast<double>(std::size(kStates))) return core::ThermalState::Unknown;
  return kStates[static_cast<std::size_t>(status)];
}

Size DeviceInfoEngineAndroid::MainDisplaySize() {
  const JsonObject size = ParseObject(CallString("Varlo_Core_Platform_MainDisplaySize"));
  return {CollectionsUtil::GetFloat(size, "Width", 0), CollectionsUtil::GetFloat(size, "Height", 0)};
}

Rect DeviceInfoEngineAndroid::MainDisplayNotchFrame() {
  const JsonObject frame = ParseObject(CallString("Varlo_Core_Platform_MainDisplayNotchFrame"));
  return {CollectionsUtil::GetFloat(frame, "X", 0), CollectionsUtil::GetFloat(frame, "Y", 0),
          CollectionsUtil::GetFloat(frame, "Width", 0), CollectionsUtil::GetFloat(frame, "Height", 0)};
}

DeviceTextList DeviceInfoEngineAndroid::AudioDevices() {
  DeviceTextList names;
  for (const JsonValue& name : ParseList(CallString("Varlo_Core_Platform_AudioDeviceNames"))) {
    if (const std::string* text = name.GetIf<std::string>()) names.push_back(*text);
  }
  return names;
}

DeviceStorageInfoList DeviceInfoEngineAndroid::DeviceStorageInfos() {
  DeviceStorageInfoList infos;
  for (const JsonValue& entry : ParseList(CallString("Varlo_Core_Platform_GetDeviceStorageInfos"))) {
    const JsonObject* storage = entry.GetIf<JsonObject>();
    if (storage == nullptr) continue;
    infos.push_back({CollectionsUtil::GetString(*storage, "FreeSizeInBytes", "0"),
                     CollectionsUtil::GetString(*storage, "TotalSizeInBytes", "0"),
                     CollectionsUtil::GetBool(*storage, "IsExternal", false)});
  }
  return infos;
}

bool DeviceInfoEngineAndroid::IsAmazon() {
  const std::string manufacturer = StringUtil::ToLowerInvariant(Manufacturer().value_or(""));
  return manufacturer.find("amazon") != std::string::npos;
}

core::Platform DeviceInfoEngineAndroid::Platform() {
  return IsAmazon() ? core::Platform::Amazon : core::Platform::Android;
}

core::ClientId DeviceInfoEngineAndroid::ClientId() {
  if (IsAmazon()) return core::ClientId::Kindle;
  return FormFactor() == core::FormFactor::Tablet ? core::ClientId::AndroidTablet
                                                  : core::ClientId::AndroidPhone;
}

OptionalVersion DeviceInfoEngineAndroid::ParseAndroidVersion(std::string_view operatingSystem) {
  std::string text(operatingSystem);
  constexpr std::string_view kPrefix = "Android OS ";
  if (text.starts_with(kPrefix)) text.erase(0, kPrefix.size());
  std::replace(text.begin(), text.end(), ',', '.');
  if (text.find('.') == std::string::npos && StringUtil::TryParseInvariant<std::int32_t>(text)) text += ".0";
  OptionalVersion version = Version::TryParse(text);
  if (!version) AndroidLog::Error("{0}", "Failed to parse Android version: " + text);
  return version;
}

OptionalVersion DeviceInfoEngineAndroid::OperatingSystemVersion() {
  const DeviceText system = OperatingSystem();
  if (!system) return std::nullopt;
  return ParseAndroidVersion(*system);
}

std::string DeviceInfoEngineAndroid::EnginePersistentDataPath() {
  return platform::Application::Instance().PersistentDataPath().string();
}

DeviceText DeviceInfoEngineAndroid::PersistentDataPath() {
  const std::string fallback = EnginePersistentDataPath();
  std::optional<std::string> directory;
  try {
    directory = bridge_->FilesDirAbsolutePath();
  } catch (...) {
    AndroidLog::Warn(std::current_exception(),
                     "Exception while getting the Android file directory.  Defaulting to "
                     "Application.persistentDataPath: {0}",
                     fallback);
    return fallback;
  }
  if (!directory || directory->empty()) {
    AndroidLog::Warn(
        "getFilesDir().getAbsolutePath() return null or empty.  Using Application.persistentDataPath: {0}",
        fallback);
    return fallback;
  }
  try {
    FileSystem fileSystem;
    const std::string testFile = CombinePath(*directory, WritableTestFileName);
    fileSystem.File().WriteAllText(testFile, "test");
    fileSystem.File().Delete(testFile);
  } catch (const SystemException&) {
    AndroidLog::Warn(std::current_exception(),
                     "Error while attempting to write to internal files directory.  Defaulting to "
                     "Application.persistentDataPath: {0}",
                     fallback);
    return fallback;
  } catch (...) {
    AndroidLog::Warn(std::current_exception(),
                     "Exception while attempting to write to internal files directory.  Defaulting to "
                     "Application.persistentDataPath: {0}",
                     fallback);
    return fallback;
  }
  AndroidLog::Info("Using the internal file directory for DeviceInfo.PersistentDataPath: {0}", *directory);
  return directory;
}

void DeviceInfoEngineAndroid::Initialize() {
  std::weak_ptr<AdvertisingState> state = advertising_;
  AndroidGoogleDataFetcher::FetchAdvertisingId(
      *bridge_, [state](const std::string& id, bool limitAdTracking) {
        const auto advertising = state.lock();
        if (!advertising) return;
        {
          std::lock_guard lock(advertising->mutex);
          advertising->advertisingId = id;
          advertising->isAdTrackingEnabled = ToTriState(!limitAdTracking);
        }
        AndroidLog::Info("{0}", "DeviceInfoEngineAndroid AdvertisingID: " + id +
                                    "; LAT: " + (limitAdTracking ? "True" : "False"));
      });
}

DeviceText DeviceInfoEngineAndroid::GoogleAdvertisingId() {
  std::lock_guard lock(advertising_->mutex);
  return advertising_->advertisingId;
}

TriState DeviceInfoEngineAndroid::IsAdTrackingEnabled() {
  std::lock_guard lock(advertising_->mutex);
  return advertising_->isAdTrackingEnabled;
}

DeviceText DeviceInfoEngineAndroid::GoogleAppSetId() {
  try {
    if (!bridge_->IsGooglePlayServicesAvailable()) {
      AndroidLog::Warn("GoogleAppSetId called while Google Play Services are not available.");
      return std::string(DeviceInfoConstants::UnknownValue);
    }
    return bridge_->GetAppSetId();
  } catch (...) {
    AndroidLog::Warn(std::current_exception(),
                     "Exception while getting the App Set Id. Defaulting to UnknownValue");
    return std::string(DeviceInfoConstants::UnknownValue);
  }
}

}  // namespace kavrik::core

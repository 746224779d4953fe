#include "kit/track/cold_start_events.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/device/device_records.h"
#include "core/logging/secret_masker.h"
#include "core/text/number_format.h"
#include "core/text/string_util.h"
#include "kit/track/track_utils.h"
#include "platform/engine/system_info.h"

namespace kavrik::kit::track {

namespace {

using core::StringUtil;

bool IsKnownText(const core::DeviceText& text) {
  return text && !text->empty() && *text != core::DeviceInfoConstants::UnknownValue;
}

// The identifiers travel in the events only: every log line (the transport's request traces
// included) shows them masked from here on.
core::DeviceText KeptOutOfLogs(core::DeviceText identifier) {
  if (IsKnownText(identifier)) core::logging::SecretMasker::AddSecret(*identifier);
  return identifier;
}

std::optional<std::string> Lower(const core::DeviceText& text) {
  return text ? std::optional<std::string>(StringUtil::ToLowerInvariant(*text)) : std::nullopt;
}

std::string DoubleText(double value) {
  std::string text;
  core::AppendDouble(text, value);
  return text;
}

std::string FloatText(float value) {
  std::string text;
  core::AppendFloat(text, value);
  return text;
}

std::string SizeText(const core::Size& size) { return FloatText(size.Width) + "x" + FloatText(size.Height); }

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

// Positive infinity and NaN become the lowest 32-bit value, as every truncated device number does.
std::int64_t Truncated(double value) { return TrackUtils::ToInt32Truncated(value); }

std::string NotchText(const core::Rect& notch) {
  if (!(notch.Width > 0 && notch.Height > 0)) return "no_notch";
  return std::to_string(Truncated(notch.X)) + "_" + std::to_string(Truncated(notch.Y)) + "_" +
         std::to_string(Truncated(notch.Width)) + "_" + std::to_string(Truncated(notch.Height));
}

void SendIdentity(const ColdStartFacts& facts, core::DeviceInfoBase& device,
                  const std::function<void(const VTrackEvent&)>& send) {
  VTrackColdAppLoadId cold(facts.analyticsTriggered);
  cold.SetColdAppLoadId(facts.previousColdAppLoadId);
  cold.SetAction(facts.action);
  send(cold);
  VTrackServerLoadId server;
  server.SetServerLoadId(facts.serverLoadId);
  send(server);
  VTrackPackageVersion package;
  package.SetPackageName(std::string(kTrackPackageName));
  package.SetPackageVersion(std::string(kTrackPackageVersion));
  package.SetLanguage(std::string(kKitLanguageTag));
  package.SetSdkType(VTrackPackageVersion::ESdkType::Vdk);
  send(package);
  VTrackClientBuildVersion build;
  build.SetClientBuildVersion(facts.appVersion);
  send(build);
  if (const core::OptionalVersion version = device.OperatingSystemVersion()) {
    VTrackClientOsVersion os;
    os.SetClientOsVersion(StringUtil::ToLowerInvariant(version->ToString()));
    os.SetClientOs(device.OperatingSystem());
    send(os);
  }
  VTrackClientPlatform platform;
  platform.SetClientPlatform(StringUtil::ToLowerInvariant(core::ToString(device.Platform())));
  send(platform);
  VTrackDeviceId deviceId;
  deviceId.SetDeviceId(KeptOutOfLogs(device.DeviceUniqueIdentifier()));
  send(deviceId);
}

void SendClient(const ColdStartFacts& facts, core::DeviceInfoBase& device,
                const std::function<void(const VTrackEvent&)>& send) {
  VTrackClientMake make;
  make.SetClientMake(Lower(device.Manufacturer()));
  send(make);
  VTrackClientModelVersion model;
  model.SetClientModelVersion(device.DeviceModel());
  send(model);
  VTrackClientNetworkCarrier carrier;
  carrier.SetClientNetworkCarrier(device.CarrierName());
  send(carrier);
  VTrackClientNetworkConnection connection;
  connection.SetClientNetworkConnection(device.ConnectionType());
  send(connection);
  VTrackColdAppLoadCounter counter;
  counter.SetColdAppLoadCounter(facts.coldStartCounter);
  send(counter);
  if (!facts.appVersion.empty() && facts.storedAppVersion != facts.appVersion) {
    VTrackDeviceMemoryCapacityBytes memory;
    memory.SetDeviceMemoryCapacityBytes(DoubleText(device.DeviceMemoryMB()));
    send(memory);
    if (facts.memoryCapacityReported) facts.memoryCapacityReported();
  }
  if (const core::DeviceText zone = device.TimeZone(); IsKnownText(zone)) {
    VTrackTimeZone timeZone;
    timeZone.SetTimeZone(zone);
    send(timeZone);
  }
  if (const core::DeviceText language = device.PreferredLanguage(); IsKnownText(language)) {
    std::string lang = *language;
    for (char& c : lang) {
      if (c == '-') c = '_';
    }
    VTrackDeviceLocale locale;
    locale.SetDeviceLang(lang);
    send(locale);
  }
}

void SendProcessorAndMemory(core::DeviceInfoBase& device,
                            const std::function<void(const VTrackEvent&)>& send) {
  VTrackDeviceCpuProfile cpu;
  cpu.SetBrand(device.CPUManufacturerName());
  cpu.SetArchitecture(device.CPUArchitectureName());
  cpu.SetName(device.CPUProcessorName());
  cpu.SetMaxClockSpeedMegaHertz(std::to_string(device.CPUMaxClockSpeedInMhz()));
  cpu.SetNumberLogicalProcessors(device.CPUNumberOfLogicalCores());
  send(cpu);
  const core::PhysicalMemoryInfoList modules = device.PhysicalMemoryInfos();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    VTrackDeviceRamProfile ram;
    ram.SetRelativePosition(static_cast<std::int64_t>(i + 1));
    ram.SetBrand(modules[i].RamManufacturerName);
    ram.SetName(modules[i].RamName);
    ram.SetArchitecture(ConvertRamArchitecture(modules[i].RamType));
    ram.SetCapacityBytes(std::to_string(modules[i].RamSize));
    ram.SetSpeed(std::to_string(modules[i].RamSpeed));
    send(ram);
  }
}

void SendDisplay(core::DeviceInfoBase& device, const std::function<void(const VTrackEvent&)>& send) {
  VTrackDeviceDisplay display;
  display.SetDisplayCount(std::to_string(device.DisplayCount()));
  display.SetVirtualScreenDimensionsPixels(SizeText(device.VirtualScreenSize()));
  display.SetPixelsPrimaryDisplay(SizeText(device.MainDisplaySize()));
  const core::Size physical = device.MainDisplayPhysicalSize();
  const double diagonal = std::sqrt(static_cast<double>(physical.Width) * physical.Width +
                                    static_cast<double>(physical.Height) * physical.Height);
  display.SetScreenSizePixels(StringUtil::ToStringInvariant(diagonal, "F1"));
  display.SetScreenDensityPPI(std::to_string(Truncated(device.MainDisplayDpi())));
  display.SetRefreshRateHertz(Truncated(device.MainDisplayRefreshRate()));
  display.SetNotchSizePixels(NotchText(device.MainDisplayNotchFrame()));
  send(display);
  VTrackClientMemory memory;
  memory.SetClientMemory(DoubleText(device.RemainingMemoryMB()));
  send(memory);
  VTrackClientModel model;
  std::string text = platform::SystemInfo::DeviceModel();
  if (text.empty()) text = device.DeviceModel().value_or(std::string());
  model.SetModel(text.empty() ? std::string(core::DeviceInfoConstants::UnknownValue) : text);
  send(model);
}

void SendGraphics(core::DeviceInfoBase& device, const std::function<void(const VTrackEvent&)>& send) {
  VTrackDeviceGpuProfile gpu;
  gpu.SetArchitecture(ConvertGpuArchitecture(device.GPUArchitecture()));
  gpu.SetBrand(device.GPUManufacturer());
  gpu.SetName(device.GPUName());
  gpu.SetVideoMemoryType(ConvertGpuMemoryType(device.GPUMemoryType()));
  gpu.SetVideoRamBytes(device.GPUMemorySize());
  send(gpu);
  VTrackDeviceGpuDriver driver;
  driver.SetBrand(device.GPUManufacturer());
  driver.SetDriverVersion(device.GPUDriverVersion());
  driver.SetDisplayDrivers(Join(device.GPUDriverList(), ", "));
  send(driver);
  VTrackDeviceGraphicsApi api;
  api.SetGraphicsApiName(device.GraphicsApiName());
  api.SetDriverVersionNumber(device.GraphicsApiVersion());
  api.SetFeatureLevel(device.GraphicsApiFeatureLevel());
  send(api);
}

void SendControllers(core::DeviceInfoBase& device, const std::function<void(const VTrackEvent&)>& send) {
  const core::DeviceControllerInfoList controllers = device.DeviceControllerInfos();
  for (const core::DeviceControllerType type :
       {core::DeviceControllerType::Unknown, core::DeviceControllerType::Touch,
        core::DeviceControllerType::Mouse, core::DeviceControllerType::Keyboard,
        core::DeviceControllerType::GameController}) {
    std::vector<std::string> names;
    std::vector<std::string> methods;
    for (const core::DeviceControllerInfo& info : controllers) {
      if (info.DeviceControllerType != type) continue;
      names.push_back(info.DeviceControllerName);
      if (std::find(methods.begin(), methods.end(), info.ApiMethod) == methods.end()) {
        methods.push_back(info.ApiMethod);
      }
    }
    if (names.empty()) continue;
    VTrackDeviceController controller;
    controller.SetControllerCategory(ConvertDeviceControllerConfiguration(type));
    controller.SetControllerName(Join(names, "_"));
    if (const std::string method = Join(methods, "_"); !method.empty()) controller.SetApiMethod(method);
    send(controller);
  }
}

void SendAudioStorageAndIds(const ColdStartFacts& facts, core::DeviceInfoBase& device,
                            const std::function<void(const VTrackEvent&)>& send) {
  VTrackDeviceAudio audio;
  audio.SetDeviceList(Join(device.AudioDevices(), ", "));
  audio.SetPrimaryInputDevice(device.AudioPrimaryInputDevice());
  audio.SetPrimaryOutputDevice(device.AudioPrimaryOutputDevice());
  audio.SetAudioChannel(std::to_string(device.AudioPrimaryOutputChannels()));
  send(audio);
  const core::DeviceStorageInfoList storages = device.DeviceStorageInfos();
  for (std::size_t i = 0; i < storages.size(); ++i) {
    VTrackDeviceStorageProfile storage;
    storage.SetValue(static_cast<std::int64_t>(i + 1));
    storage.SetAttribute(std::to_string(storages.size()));
    storage.SetInternalOrExternal(storages[i].IsExternalStorage
                                      ? VTrackDeviceStorageProfile::EInternalOrExternal::External
                                      : VTrackDeviceStorageProfile::EInternalOrExternal::Internal);
    storage.SetTotalSizeBytes(storages[i].TotalSizeInBytes);
    storage.SetRemainingSizeBytes(storages[i].RemainingSizeInBytes);
    send(storage);
  }
  VTrackGoogleAid aid;
  aid.SetGoogleAid(KeptOutOfLogs(device.GoogleAdvertisingId()));
  send(aid);
  VTrackPlayerDemographics demographics;
  demographics.SetSourceLocation(VTrackPlayerDemographics::ESourceLocation::Internal);
  demographics.SetSurfaceLocation(std::string(kDemographicsSurfaceLocation));
  demographics.SetSourceAppId(facts.varloAppId);
  send(demographics);
}

}  // namespace

void DescribeColdStart(const ColdStartFacts& facts, core::DeviceInfoBase& device,
                       const std::function<void(const VTrackEvent&)>& send) {
  SendIdentity(facts, device, send);
  SendClient(facts, device, send);
  SendProcessorAndMemory(device, send);
  SendDisplay(device, send);
  SendGraphics(device, send);
  SendControllers(device, send);
  SendAudioStorageAndIds(facts, device, send);
}

VTrackDeviceRamProfile::EArchitecture ConvertRamArchitecture(core::MemoryType type) {
  using A = VTrackDeviceRamProfile::EArchitecture;
  using M = core::MemoryType;
  static const std::map<M, A> table{{M::Other, A::Other},
                                    {M::DRAM, A::Dram},
                                    {M::SynchronousDRAM, A::Synchronous},
                                    {M::CacheDRAM, A::Cache},
                                    {M::EDO, A::Edo},
                                    {M::EDRAM, A::Edram},
                                    {M::VRAM, A::Vram},
                                    {M::SRAM, A::Sram},
                                    {M::RAM, A::Ram},
                                    {M::ROM, A::Rom},
                                    {M::Flash, A::Flash},
                                    {M::EEPROM, A::Eeprom},
                                    {M::FEPROM, A::Feprom},
                                    {M::EPROM, A::Eprom},
                                    {M::CDRAM, A::Cdram},
                                    {M::_3DRAM, A::Ram3d},
                                    {M::SDRAM, A::Sdram},
                                    {M::SGRAM, A::Sgram},
                                    {M::RDRAM, A::Rdram},
                                    {M::DDR, A::Ddr},
                                    {M::DDR2, A::Ddr2},
                                    {M::DDR2FBDIMM, A::Ddr2FbDimm},
                                    {M::DDR3, A::Ddr3},
                                    {M::FBD2, A::Fbd2},
                                    {M::DDR4, A::Ddr4}};
  const auto found = table.find(type);
  return found == table.end() ? A::Unknown : found->second;
}

// The device and event enumerations carry the same members from 1 to 11, so the number is kept.
VTrackDeviceGpuProfile::EArchitecture ConvertGpuArchitecture(core::GPUArchitecture architecture) {
  const auto value = static_cast<std::int32_t>(architecture);
  return static_cast<VTrackDeviceGpuProfile::EArchitecture>(value >= 1 && value <= 11 ? value : 0);
}

VTrackDeviceGpuProfile::EVideoMemoryType ConvertGpuMemoryType(core::GPUMemoryType type) {
  const auto value = static_cast<std::int32_t>(type);
  return static_cast<VTrackDeviceGpuProfile::EVideoMemoryType>(value >= 1 && value <= 11 ? value : 0);
}

VTrackDeviceController::EControllerCategory ConvertDeviceControllerConfiguration(
    core::DeviceControllerType type) {
  using C = VTrackDeviceController::EControllerCategory;
  switch (type) {
    case core::DeviceControllerType::Touch: return C::Touch;
    case core::DeviceControllerType::Mouse: return C::Mouse;
    case core::DeviceControllerType::Keyboard: return C::Keyboard;
    case core::DeviceControllerType::GameController: return C::Controller;
    default: return C::Other;
  }
}

}  // namespace kavrik::kit::track

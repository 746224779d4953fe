// The enumerations of device information, with the platform's values and names.
//
// FormFactor, Platform, ClientId (the numeric client codes of the maker's services), PowerMode,
// BatteryChargingStatus, ThermalState, DeviceControllerType and TriState are the system's own;
// GPUArchitecture, GPUMemoryType and MemoryType follow the platform's hardware report and are
// passed through unchanged. Each prints by name (ToString, and in formatted text).
//
// Constant data; any thread.
#pragma once

#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::core {

enum class FormFactor { Unknown = 0, Tablet = 1, Phone = 2, Desktop = 3, NoValue = 4 };
inline constexpr auto kFormFactorNames = MakeEnumTable<FormFactor>({{FormFactor::Unknown, "Unknown"},
                                                                    {FormFactor::Tablet, "Tablet"},
                                                                    {FormFactor::Phone, "Phone"},
                                                                    {FormFactor::Desktop, "Desktop"},
                                                                    {FormFactor::NoValue, "NoValue"}});
constexpr const auto& EnumNamesOf(FormFactor) { return kFormFactorNames; }
inline std::string_view ToString(FormFactor value) { return kFormFactorNames.Name(value); }

enum class Platform {
  iOS = 0,
  Android = 1,
  Amazon = 2,
  Windows = 3,
  macOS = 4,
  Web = 5,
  Editor = 6,
  Unknown = 7,
  NoValue = 8
};
inline constexpr auto kPlatformNames = MakeEnumTable<Platform>({{Platform::iOS, "iOS"},
                                                                {Platform::Android, "Android"},
                                                                {Platform::Amazon, "Amazon"},
                                                                {Platform::Windows, "Windows"},
                                                                {Platform::macOS, "macOS"},
                                                                {Platform::Web, "Web"},
                                                                {Platform::Editor, "Editor"},
                                                                {Platform::Unknown, "Unknown"},
                                                                {Platform::NoValue, "NoValue"}});
constexpr const auto& EnumNamesOf(Platform) { return kPlatformNames; }
inline std::string_view ToString(Platform value) { return kPlatformNames.Name(value); }

enum class ClientId {
  Unknown = -1,
  Web = 1,
  iPhone = 2,
  AndroidPhone = 3,
  AndroidTablet = 13,
  Kindle = 24,
  iPad = 25,
  WP8 = 26,
  Metro = 27,
  PC = 273,
  MAC = 274,
  ArmMAC = 275,
  DotNetCore = 348,
  WebGLFacebook = 438,
  ZazIDOzadezovuzUzudi = 457,
  VazODUvuvudovadEve = 460,
  ZidOVEredaderuzUzizUzUzozaza = 461,
  VizEREvevoreruvIzidoVadire = 462,
  WebGLStandaloneEP = 463,
  NoValue = 464
};
inline constexpr auto kClientIdNames =
    MakeEnumTable<ClientId>({{ClientId::Unknown, "Unknown"},
                             {ClientId::Web, "Web"},
                             {ClientId::iPhone, "iPhone"},
                             {ClientId::AndroidPhone, "AndroidPhone"},
                             {ClientId::AndroidTablet, "AndroidTablet"},
                             {ClientId::Kindle, "Kindle"},
                             {ClientId::iPad, "iPad"},
                             {ClientId::WP8, "WP8"},
                             {ClientId::Metro, "Metro"},
                             {ClientId::PC, "PC"},
                             {ClientId::MAC, "MAC"},
                             {ClientId::ArmMAC, "ArmMAC"},
                             {ClientId::DotNetCore, "DotNetCore"},
                             {ClientId::WebGLFacebook, "WebGLFacebook"},
                             {ClientId::ZazIDOzadezovuzUzudi, "ZazIDOzadezovuzUzudi"},
                             {ClientId::VazODUvuvudovadEve, "VazODUvuvudovadEve"},
                             {ClientId::ZidOVEredaderuzUzizUzUzozaza, "ZidOVEredaderuzUzizUzUzozaza"},
                             {ClientId::VizEREvevoreruvIzidoVadire, "VizEREvevoreruvIzidoVadire"},
                             {ClientId::WebGLStandaloneEP, "WebGLStandaloneEP"},
                             {ClientId::NoValue, "NoValue"}});
constexpr const auto& EnumNamesOf(ClientId) { return kClientIdNames; }
inline std::string_view ToString(ClientId value) { return kClientIdNames.Name(value); }

enum class PowerMode { NoValue = -1, Unknown = 0, PowerSaver = 1, Balanced = 2, HighPerformance = 3 };
inline constexpr auto kPowerModeNames =
    MakeEnumTable<PowerMode>({{PowerMode::NoValue, "NoValue"},
                              {PowerMode::Unknown, "Unknown"},
                              {PowerMode::PowerSaver, "PowerSaver"},
                              {PowerMode::Balanced, "Balanced"},
                              {PowerMode::HighPerformance, "HighPerformance"}});
constexpr const auto& EnumNamesOf(PowerMode) { return kPowerModeNames; }
inline std::string_view ToString(PowerMode value) { return kPowerModeNames.Name(value); }

enum class BatteryChargingStatus { NoValue = -1, Unknown = 0, Charging = 1, Discharging = 2 };
inline constexpr auto kBatteryChargingStatusNames =
    MakeEnumTable<BatteryChargingStatus>({{BatteryChargingStatus::NoValue, "NoValue"},
                                          {BatteryChargingStatus::Unknown, "Unknown"},
                                          {BatteryChargingStatus::Charging, "Charging"},
                                          {BatteryChargingStatus::Discharging, "Discharging"}});
constexpr const auto& EnumNamesOf(BatteryChargingStatus) { return kBatteryChargingStatusNames; }
inline std::string_view ToString(BatteryChargingStatus value) {
  return kBatteryChargingStatusNames.Name(value);
}

enum class ThermalState {
  Unknown = -200,
  Other = -100,
  NoValue = -1,
  AndroidNone = 101,
  AndroidLight = 201,
  AndroidModerate = 301,
  AndroidSevere = 601,
  AndroidCritical = 800,
  AndroidEmergency = 901,
  AndroidShutdown = 1001,
  iOSNominal = 102,
  iOSFair = 202,
  iOSSerious = 602,
  iOSCritical = 802,
  MacOSNominal = 103,
  MacOSFair = 203,
  MacOSSerious = 603,
  MacOSCritical = 803,
  WindowsSafe = 104,
  WindowsWarning = 404,
  WindowsCritical = 804,
  WindowsNonRecoverable = 1004
};
inline constexpr auto kThermalStateNames =
    MakeEnumTable<ThermalState>({{ThermalState::Unknown, "Unknown"},
                                 {ThermalState::Other, "Other"},
                                 {ThermalState::NoValue, "NoValue"},
                                 {ThermalState::AndroidNone, "AndroidNone"},
                                 {ThermalState::AndroidLight, "AndroidLight"},
                                 {ThermalState::AndroidModerate, "AndroidModerate"},
                                 {ThermalState::AndroidSevere, "AndroidSevere"},
                                 {ThermalState::AndroidCritical, "AndroidCritical"},
                                 {ThermalState::AndroidEmergency, "AndroidEmergency"},
                                 {ThermalState::AndroidShutdown, "AndroidShutdown"},
                                 {ThermalState::iOSNominal, "iOSNominal"},
                                 {ThermalState::iOSFair, "iOSFair"},
                                 {ThermalState::iOSSerious, "iOSSerious"},
                                 {ThermalState::iOSCritical, "iOSCritical"},
                                 {ThermalState::MacOSNominal, "MacOSNominal"},
                                 {ThermalState::MacOSFair, "MacOSFair"},
                                 {ThermalState::MacOSSerious, "MacOSSerious"},
                                 {ThermalState::MacOSCritical, "MacOSCritical"},
                                 {ThermalState::WindowsSafe, "WindowsSafe"},
                                 {ThermalState::WindowsWarning, "WindowsWarning"},
                                 {ThermalState::WindowsCritical, "WindowsCritical"},
                                 {ThermalState::WindowsNonRecoverable, "WindowsNonRecoverable"}});
constexpr const auto& EnumNamesOf(ThermalState) { return kThermalStateNames; }
inline std::string_view ToString(ThermalState value) { return kThermalStateNames.Name(value); }

enum class DeviceControllerType { Unknown = 0, Touch = 1, Mouse = 2, Keyboard = 3, GameController = 4 };
inline constexpr auto kDeviceControllerTypeNames =
    MakeEnumTable<DeviceControllerType>({{DeviceControllerType::Unknown, "Unknown"},
                                         {DeviceControllerType::Touch, "Touch"},
                                         {DeviceControllerType::Mouse, "Mouse"},
                                         {DeviceControllerType::Keyboard, "Keyboard"},
                                         {DeviceControllerType::GameController, "GameController"}});
constexpr const auto& EnumNamesOf(DeviceControllerType) { return kDeviceControllerTypeNames; }
inline std::string_view ToString(DeviceControllerType value) {
  return kDeviceControllerTypeNames.Name(value);
}

enum class TriState { False = 0, True = 1, Unknown = 2 };
inline constexpr auto kTriStateNames = MakeEnumTable<TriState>(
    {{TriState::False, "False"}, {TriState::True, "True"}, {TriState::Unknown, "Unknown"}});
constexpr const auto& EnumNamesOf(TriState) { return kTriStateNames; }
inline std::string_view ToString(TriState value) { return kTriStateNames.Name(value); }

enum class GPUArchitecture {
  NoValue = -1,
  Unknown = 0,
  CGA = 1,
  EGA = 2,
  VGA = 3,
  SVGA = 4,
  MDA = 5,
  HGC = 6,
  MCGA = 7,
  _8514A = 8,
  XGA = 9,
  LinearFrameBuffer = 10,
  PC98 = 11
};
inline constexpr auto kGPUArchitectureNames =
    MakeEnumTable<GPUArchitecture>({{GPUArchitecture::NoValue, "NoValue"},
                                    {GPUArchitecture::Unknown, "Unknown"},
                                    {GPUArchitecture::CGA, "CGA"},
                                    {GPUArchitecture::EGA, "EGA"},
                                    {GPUArchitecture::VGA, "VGA"},
                                    {GPUArchitecture::SVGA, "SVGA"},
                                    {GPUArchitecture::MDA, "MDA"},
                                    {GPUArchitecture::HGC, "HGC"},
                                    {GPUArchitecture::MCGA, "MCGA"},
                                    {GPUArchitecture::_8514A, "8514A"},
                                    {GPUArchitecture::XGA, "XGA"},
                                    {GPUArchitecture::LinearFrameBuffer, "LinearFrameBuffer"},
                                    {GPUArchitecture::PC98, "PC98"}});
constexpr const auto& EnumNamesOf(GPUArchitecture) { return kGPUArchitectureNames; }
inline std::string_view ToString(GPUArchitecture value) { return kGPUArchitectureNames.Name(value); }

enum class GPUMemoryType {
  NoValue = -1,
  Unknown = 0,
  VRAM = 1,
  DRAM = 2,
  SRAM = 3,
  WRAM = 4,
  EDORAM = 5,
  BurstSynchronousDRAM = 6,
  PipelinedBurstSRAM = 7,
  CDRAM = 8,
  _3DRAM = 9,
  SDRAM = 10,
  SGRAM = 11
};
inline constexpr auto kGPUMemoryTypeNames =
    MakeEnumTable<GPUMemoryType>({{GPUMemoryType::NoValue, "NoValue"},
                                  {GPUMemoryType::Unknown, "Unknown"},
                                  {GPUMemoryType::VRAM, "VRAM"},
                                  {GPUMemoryType::DRAM, "DRAM"},
                                  {GPUMemoryType::SRAM, "SRAM"},
                                  {GPUMemoryType::WRAM, "WRAM"},
                                  {GPUMemoryType::EDORAM, "EDORAM"},
                                  {GPUMemoryType::BurstSynchronousDRAM, "BurstSynchronousDRAM"},
                                  {GPUMemoryType::PipelinedBurstSRAM, "PipelinedBurstSRAM"},
                                  {GPUMemoryType::CDRAM, "CDRAM"},
                                  {GPUMemoryType::_3DRAM, "3DRAM"},
                                  {GPUMemoryType::SDRAM, "SDRAM"},
                                  {GPUMemoryType::SGRAM, "SGRAM"}});
constexpr const auto& EnumNamesOf(GPUMemoryType) { return kGPUMemoryTypeNames; }
inline std::string_view ToString(GPUMemoryType value) { return kGPUMemoryTypeNames.Name(value); }

enum class MemoryType {
  Unknown = 0,
  Other = 1,
  DRAM = 2,
  SynchronousDRAM = 3,
  CacheDRAM = 4,
  EDO = 5,
  EDRAM = 6,
  VRAM = 7,
  SRAM = 8,
  RAM = 9,
  ROM = 10,
  Flash = 11,
  EEPROM = 12,
  FEPROM = 13,
  EPROM = 14,
  CDRAM = 15,
  _3DRAM = 16,
  SDRAM = 17,
  SGRAM = 18,
  RDRAM = 19,
  DDR = 20,
  DDR2 = 21,
  DDR2FBDIMM = 22,
  DDR3 = 24,
  FBD2 = 25,
  DDR4 = 26
};
inline constexpr auto kMemoryTypeNames =
    MakeEnumTable<MemoryType>({{MemoryType::Unknown, "Unknown"},
                               {MemoryType::Other, "Other"},
                               {MemoryType::DRAM, "DRAM"},
                               {MemoryType::SynchronousDRAM, "SynchronousDRAM"},
                               {MemoryType::CacheDRAM, "CacheDRAM"},
                               {MemoryType::EDO, "EDO"},
                               {MemoryType::EDRAM, "EDRAM"},
                               {MemoryType::VRAM, "VRAM"},
                               {MemoryType::SRAM, "SRAM"},
                               {MemoryType::RAM, "RAM"},
                               {MemoryType::ROM, "ROM"},
                               {MemoryType::Flash, "Flash"},
                               {MemoryType::EEPROM, "EEPROM"},
                               {MemoryType::FEPROM, "FEPROM"},
                               {MemoryType::EPROM, "EPROM"},
                               {MemoryType::CDRAM, "CDRAM"},
                               {MemoryType::_3DRAM, "3DRAM"},
                               {MemoryType::SDRAM, "SDRAM"},
                               {MemoryType::SGRAM, "SGRAM"},
                               {MemoryType::RDRAM, "RDRAM"},
                               {MemoryType::DDR, "DDR"},
                               {MemoryType::DDR2, "DDR2"},
                               {MemoryType::DDR2FBDIMM, "DDR2FBDIMM"},
                               {MemoryType::DDR3, "DDR3"},
                               {MemoryType::FBD2, "FBD2"},
                               {MemoryType::DDR4, "DDR4"}});
constexpr const auto& EnumNamesOf(MemoryType) { return kMemoryTypeNames; }
inline std::string_view ToString(MemoryType value) { return kMemoryTypeNames.Name(value); }

}  // namespace kavrik::core

// The table of device-information operations, in the provider's slot order: each row gives the
// value kind, the operation's name, the check its answers must pass (DeviceValueCheck) and how
// the caching decorator keeps it:
//   Cached — kept for the whole run once a valid, present answer came;
//   Live   — asked of the provider on every call;
//   Screen — live until CacheScreenWidth/Height/DPI has kept a valid answer.
// The base class, the forwarding wrapper and the caching decorator are all generated from it, so
// an operation is added in one place. GetClientId, CPULoadPercentage (asynchronous) and
// Initialize are declared by hand.
#pragma once

#include "core/device/device_value.h"

// X(Type, Name, Check, Caching)
#define KAVRIK_DEVICE_INFO_OPERATIONS(X)                                      \
  X(DeviceText, PersistentDataPath, NotNull, Cached)                          \
  X(TriState, AreRemoteNotificationsEnabled, None, Live)                      \
  X(TriState, AreNotificationsDisplayed, None, Live)                          \
  X(DeviceText, CarrierName, NotNull, Cached)                                 \
  X(DeviceText, ConnectionType, NotNullOrEmpty, Live)                         \
  X(TriState, IsAdTrackingEnabled, None, Live)                                \
  X(DeviceText, LocaleCode, NotNullOrEmpty, Live)                             \
  X(DeviceText, PreferredLanguage, NotNull, Live)                             \
  X(DeviceText, TimeZone, NotNull, Live)                                      \
  X(::kavrik::core::FormFactor, FormFactor, HasValue, Cached)                 \
  X(::kavrik::core::ClientId, ClientId, HasValue, Cached)                     \
  X(DeviceText, OperatingSystem, NotNull, Cached)                             \
  X(::kavrik::core::Platform, Platform, HasValue, Cached)                     \
  X(DeviceText, Manufacturer, NotNull, Cached)                                \
  X(DeviceText, DeviceModel, NotNull, Cached)                                 \
  X(DeviceText, DeviceUniqueIdentifier, NotNullOrEmpty, Cached)               \
  X(DeviceText, UserAgent, NotNull, Cached)                                   \
  X(DeviceText, DeviceName, NotNull, Live)                                    \
  X(double, DeviceMemoryMB, NotNegative, Cached)                              \
  X(double, CurrentMemoryMB, NotNegative, Live)                               \
  X(double, RemainingMemoryMB, NotNegative, Live)                             \
  X(OptionalVersion, OperatingSystemVersion, NotNull, Cached)                 \
  X(DeviceText, GPUManufacturer, NotNullOrEmpty, Cached)                      \
  X(::kavrik::core::GPUArchitecture, GPUArchitecture, HasValue, Cached)       \
  X(DeviceText, GPUName, NotNullOrEmpty, Cached)                              \
  X(std::int64_t, GPUMemorySize, NotNegative, Cached)                         \
  X(::kavrik::core::GPUMemoryType, GPUMemoryType, HasValue, Cached)           \
  X(DeviceText, GPUDriverVersion, NotNullOrEmpty, Cached)                     \
  X(DeviceTextList, GPUDriverList, None, Cached)                              \
  X(DeviceText, GraphicsApiName, NotNullOrEmpty, Cached)                      \
  X(DeviceText, GraphicsApiVersion, NotNullOrEmpty, Cached)                   \
  X(DeviceText, GraphicsApiFeatureLevel, NotNullOrEmpty, Cached)              \
  X(DeviceTextList, AudioDevices, None, Live)                                 \
  X(DeviceText, AudioPrimaryInputDevice, NotNull, Live)                       \
  X(DeviceText, AudioPrimaryOutputDevice, NotNull, Live)                      \
  X(int, AudioPrimaryOutputChannels, NotNegative, Live)                       \
  X(DeviceText, CPUManufacturerName, NotNullOrEmpty, Cached)                  \
  X(DeviceText, CPUArchitectureName, NotNullOrEmpty, Cached)                  \
  X(DeviceText, CPUProcessorName, NotNullOrEmpty, Cached)                     \
  X(int, CPUMaxClockSpeedInMhz, NotNegative, Cached)                          \
  X(int, CPUNumberOfPhysicalCores, NotNegative, Cached)                       \
  X(int, CPUNumberOfLogicalCores, NotNegative, Cached)                        \
  X(double, DeviceBatteryLevelPercentage, NotNegative, Live)                  \
  X(PowerMode, DevicePowerMode, HasValue, Live)                               \
  X(BatteryChargingStatus, DeviceBatteryChargingStatus, HasValue, Live)       \
  X(int, DisplayCount, NotNegative, Live)                                     \
  X(Size, VirtualScreenSize, None, Live)                                      \
  X(Size, MainDisplaySize, None, Live)                                        \
  X(Size, MainDisplayPhysicalSize, None, Live)                                \
  X(Rect, MainDisplayNotchFrame, None, Live)                                  \
  X(double, MainDisplayDpi, NotNegative, Live)                                \
  X(double, MainDisplayRefreshRate, NotNegative, Live)                        \
  X(int, ScreenHeight, NotNegative, Screen)                                   \
  X(int, ScreenWidth, NotNegative, Screen)                                    \
  X(double, ScreenDpi, NotNegative, Screen)                                   \
  X(PhysicalMemoryInfoList, PhysicalMemoryInfos, None, Cached)                \
  X(::kavrik::core::MemoryUtilizationInfo, MemoryUtilizationInfo, None, Live) \
  X(double, TemperatureInCelsius, None, Live)                                 \
  X(::kavrik::core::ThermalState, ThermalState, HasValue, Live)               \
  X(DeviceStorageInfoList, DeviceStorageInfos, None, Live)                    \
  X(DeviceControllerInfoList, DeviceControllerInfos, None, Live)              \
  X(DeviceText, AndroidId, NotNull, Cached)                                   \
  X(DeviceText, GoogleAdvertisingId, NotNull, Live)                           \
  X(DeviceText, GoogleAppSetId, NotNull, Live)

// The events that describe a cold start: the cold and server load ids, the kit package, the client
// build, the operating system and platform, the device (identifier, make, model, network, memory,
// time zone, locale, CPU, RAM, display, GPU, graphics API, controllers, audio, storage), the
// Google advertising id and the player demographics, in that fixed order. Rows whose facts are not
// known are skipped: the OS version, the memory capacity (only after an app-version change), the
// time zone and language ("Unknown" or empty), RAM modules, controllers and storage (none listed).
//
// DescribeColdStart builds each event from the facts and the device information and hands it to
// `send` at once, before it reads the next fact, so an exception ends the sequence with the
// earlier events already sent. Device and advertising identifiers travel only inside the events:
// nothing here logs them, and they are registered with core's secret masker before they are sent,
// so that no log line (a transport's request trace included) can show them.
//
// Runs on the caller's thread; the device information must be safe to read there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/device/device_info_base.h"
#include "kit/track/schemas/named_schemas.h"

namespace kavrik::kit::track {

struct ColdStartFacts {
  std::int64_t previousColdAppLoadId = 0;
  std::int64_t serverLoadId = 0;
  std::optional<std::string> action;
  bool analyticsTriggered = false;
  // The stored number of cold starts, this one included.
  std::int64_t coldStartCounter = 0;
  std::string appVersion;
  // The app version of the last start that reported the memory capacity, if any.
  std::optional<std::string> storedAppVersion;
  std::optional<std::string> varloAppId;
  // Called right after the memory capacity event was sent, to remember appVersion.
  std::function<void()> memoryCapacityReported;
};

// The language the kit is written in, as the package-version event names it.
inline constexpr std::string_view kKitLanguageTag = "cpp";
inline constexpr std::string_view kTrackPackageName = "track";
inline constexpr std::string_view kTrackPackageVersion = "8.0.1";
inline constexpr std::string_view kDemographicsSurfaceLocation = "appLoadId-metadata";

void DescribeColdStart(const ColdStartFacts& facts, core::DeviceInfoBase& device,
                       const std::function<void(const VTrackEvent&)>& send);

// The RAM and GPU enumerations of the device information as the profile events write them.
VTrackDeviceRamProfile::EArchitecture ConvertRamArchitecture(core::MemoryType type);
VTrackDeviceGpuProfile::EArchitecture ConvertGpuArchitecture(core::GPUArchitecture architecture);
VTrackDeviceGpuProfile::EVideoMemoryType ConvertGpuMemoryType(core::GPUMemoryType type);
VTrackDeviceController::EControllerCategory ConvertDeviceControllerConfiguration(
    core::DeviceControllerType type);

}  // namespace kavrik::kit::track

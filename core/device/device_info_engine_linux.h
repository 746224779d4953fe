// DeviceInfoEngineLinux: the provider of this platform (a Linux desktop or server running the
// headless client). It reads what Linux tells about the machine:
// - memory: DeviceMemoryMB and RemainingMemoryMB from /proc/meminfo (MemTotal, MemAvailable),
//   CurrentMemoryMB from the process's resident size (/proc/self/status);
// - CPU: vendor, model name, logical and physical cores from /proc/cpuinfo, the maximum clock from
//   /sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq (else the highest "cpu MHz"), the
//   architecture from uname;
// - locale: LocaleCode from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "de-DE"; none, "C"
//   or "POSIX" give "en-US"), PreferredLanguage from the first entry of LANGUAGE or else the
//   locale, TimeZone from TZ, /etc/timezone or the /etc/localtime link ("Local" when none);
// - host: DeviceName from /proc/sys/kernel/hostname, OperatingSystem from the kernel's type and
//   release and the distribution's PRETTY_NAME (/etc/os-release), OperatingSystemVersion from
//   the release's leading numbers, Manufacturer and DeviceModel from /sys/class/dmi/id ("Unknown"
//   when not readable).
// It is a desktop: FormFactor Desktop, ClientId PC; Platform has no Linux member and reads
// Unknown. The file-system root is a constructor argument so tests can give a prepared tree.
//
// Registered by name as "Varlo.Core.Platform.DeviceInfoEngineLinux" (RegisterType) for the
// builder's lookup. Thread-safe: every answer is read afresh from files and the environment.
#pragma once

#include <string>
#include <string_view>

#include "core/device/device_info_engine_common.h"

namespace kavrik::core {

class DeviceInfoEngineLinux final : public DeviceInfoEngineCommon {
 public:
  static constexpr std::string_view TypeName = "Varlo.Core.Platform.DeviceInfoEngineLinux";

  explicit DeviceInfoEngineLinux(ApplicationIdentity identity = {}, std::string root = "/");

  // Makes the builder find this provider (a factory under TypeName in the TypeRegistry).
  static void RegisterType(const ApplicationIdentity& identity);

  DeviceText LocaleCode() override;
  DeviceText PreferredLanguage() override;
  DeviceText TimeZone() override;
  core::FormFactor FormFactor() override { return core::FormFactor::Desktop; }
  core::ClientId ClientId() override { return core::ClientId::PC; }
  DeviceText OperatingSystem() override;
  core::Platform Platform() override { return core::Platform::Unknown; }
  DeviceText Manufacturer() override;
  DeviceText DeviceModel() override;
  DeviceText DeviceName() override;
  double DeviceMemoryMB() override;
  double CurrentMemoryMB() override;
  double RemainingMemoryMB() override;
  OptionalVersion OperatingSystemVersion() override;
  DeviceText CPUManufacturerName() override;
  DeviceText CPUArchitectureName() override;
  DeviceText CPUProcessorName() override;
  int CPUMaxClockSpeedInMhz() override;
  int CPUNumberOfPhysicalCores() override;
  int CPUNumberOfLogicalCores() override;

 private:
  std::optional<std::string> Read(std::string_view relativePath) const;
  std::optional<std::string> ReadTrimmed(std::string_view relativePath) const;
  double MeminfoMegabytes(std::string_view file, std::string_view key) const;

  std::string root_;
};

}  // namespace kavrik::core

#include "core/device/device_info_engine_linux.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/device/linux_system_files.h"
#include "core/text/string_util.h"
#include "core/util/environment.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

namespace {

std::optional<std::string> Environment(const char* name) {
  auto value = EnvironmentVariable(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

DeviceText KnownOrUnknown(std::optional<std::string> text) {
  if (!text || text->empty()) return std::string(DeviceInfoConstants::UnknownValue);
  return text;
}

}  // namespace

DeviceInfoEngineLinux::DeviceInfoEngineLinux(ApplicationIdentity identity, std::string root)
    : DeviceInfoEngineCommon(std::move(identity)), root_(std::move(root)) {}

void DeviceInfoEngineLinux::RegisterType(const ApplicationIdentity& identity) {
  TypeRegistry::Instance().RegisterFactory<DeviceInfoBase>(
      std::string(TypeName), std::function<std::shared_ptr<DeviceInfoBase>()>(
                                 [identity] { return std::make_shared<DeviceInfoEngineLinux>(identity); }));
}

std::optional<std::string> DeviceInfoEngineLinux::Read(std::string_view relativePath) const {
  return linux_files::ReadSystemFile((std::filesystem::path(root_) / relativePath).string());
}

std::optional<std::string> DeviceInfoEngineLinux::ReadTrimmed(std::string_view relativePath) const {
  const auto text = Read(relativePath);
  if (!text) return std::nullopt;
  return std::string(StringUtil::Trim(*text));
}

double DeviceInfoEngineLinux::MeminfoMegabytes(std::string_view file, std::string_view key) const {
  const auto text = Read(file);
  const auto kilobytes = text ? linux_files::ColonValue(*text, key) : std::nullopt;
  return kilobytes ? static_cast<double>(*kilobytes) / 1024.0 : 0.0;
}

DeviceText DeviceInfoEngineLinux::LocaleCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const auto locale = Environment(name))
      return linux_files::LocaleToLanguageTag(*locale).value_or("en-US");
  }
  return std::string("en-US");
}

DeviceText DeviceInfoEngineLinux::PreferredLanguage() {
  if (const auto languages = Environment("LANGUAGE")) {
    const std::string first = languages->substr(0, languages->find(':'));
    if (auto tag = linux_files::LocaleToLanguageTag(first)) return tag;
  }
  return LocaleCode();
}

DeviceText DeviceInfoEngineLinux::TimeZone() {
  if (auto zone = Environment("TZ")) return zone->front() == ':' ? zone->substr(1) : *zone;
  if (auto zone = ReadTrimmed("etc/timezone"); zone && !zone->empty()) return zone;
  std::error_code error;
  const std::string link =
      std::filesystem::read_symlink(std::filesystem::path(root_) / "etc/localtime", error).string();
  if (const std::size_t at = link.find("zoneinfo/"); !error && at != std::string::npos)
    return link.substr(at + 9);
  return std::string("Local");
}

DeviceText DeviceInfoEngineLinux::OperatingSystem() {
  std::string text = ReadTrimmed("proc/sys/kernel/ostype").value_or("Linux");
  if (const auto release = ReadTrimmed("proc/sys/kernel/osrelease")) text += " " + *release;
  const auto osRelease = Read("etc/os-release");
  if (const auto pretty = osRelease ? linux_files::OsReleaseField(*osRelease, "PRETTY_NAME") : std::nullopt) {
    text += " " + *pretty;
  }
  return text;
}

DeviceText DeviceInfoEngineLinux::Manufacturer() {
  return KnownOrUnknown(ReadTrimmed("sys/class/dmi/id/sys_vendor"));
}

DeviceText DeviceInfoEngineLinux::DeviceModel() {
  return KnownOrUnknown(ReadTrimmed("sys/class/dmi/id/product_name"));
}

DeviceText DeviceInfoEngineLinux::DeviceName() {
  return KnownOrUnknown(ReadTrimmed("proc/sys/kernel/hostname"));
}

double DeviceInfoEngineLinux::DeviceMemoryMB() { return MeminfoMegabytes("proc/meminfo", "MemTotal"); }

double DeviceInfoEngineLinux::RemainingMemoryMB() { return MeminfoMegabytes("proc/meminfo", "MemAvailable"); }

double DeviceInfoEngineLinux::CurrentMemoryMB() { return MeminfoMegabytes("proc/self/status", "VmRSS"); }

OptionalVersion DeviceInfoEngineLinux::OperatingSystemVersion() {
  const auto release = ReadTrimmed("proc/sys/kernel/osrelease");
  if (!release) return std::nullopt;
  std::string text = linux_files::LeadingVersionText(*release);
  if (!text.empty() && text.find('.') == std::string::npos) text += ".0";
  return Version::TryParse(text);
}

DeviceText DeviceInfoEngineLinux::CPUManufacturerName() {
  const auto cpuInfo = Read("proc/cpuinfo");
  return KnownOrUnknown(cpuInfo ? linux_files::CpuInfoField(*cpuInfo, "vendor_id") : std::nullopt);
}

DeviceText DeviceInfoEngineLinux::CPUProcessorName() {
  const auto cpuInfo = Read("proc/cpuinfo");
  return KnownOrUnknown(cpuInfo ? linux_files::CpuInfoField(*cpuInfo, "model name") : std::nullopt);
}

DeviceText DeviceInfoEngineLinux::CPUArchitectureName() {
  struct utsname names {};
  if (::uname(&names) != 0) return std::string(DeviceInfoConstants::UnknownValue);
  return KnownOrUnknown(std::string(names.machine));
}

int DeviceInfoEngineLinux::CPUMaxClockSpeedInMhz() {
  if (const auto khz = ReadTrimmed("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
    if (const auto value = StringUtil::TryParseInvariant<std::int64_t>(*khz))
      return static_cast<int>(*value / 1000);
  }
  const auto cpuInfo = Read("proc/cpuinfo");
  double highest = 0;
  for (const std::string& line : cpuInfo ? StringUtil::SplitLines(*cpuInfo) : std::vector<std::string>{}) {
    if (const auto mhz = linux_files::CpuInfoField(line, "cpu MHz")) {
      highest = std::max(highest, StringUtil::TryParseDouble(*mhz).value_or(0));
    }
  }
  return static_cast<int>(highest);
}

int DeviceInfoEngineLinux::CPUNumberOfPhysicalCores() {
  const auto cpuInfo = Read("proc/cpuinfo");
  return cpuInfo ? linux_files::CountCpus(*cpuInfo).physical : 0;
}

int DeviceInfoEngineLinux::CPUNumberOfLogicalCores() {
  const auto cpuInfo = Read("proc/cpuinfo");
  return cpuInfo ? linux_files::CountCpus(*cpuInfo).logical : 0;
}

}  // namespace kavrik::core

/*
 * Tests the Linux device provider on a temporary folder that takes the place of the file system
 * root, with the environment and the key-value store under the test's control. Files are written
 * below that root, the provider reads them, and the parsed values are compared. The text helpers
 * and the memory recorder are tested directly, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "core/device/device_info_cache_decorator.h"
#include "core/device/device_info_engine_linux.h"
#include "core/device/linux_system_files.h"
#include "core/device/memory_utilization_recorder.h"
#include "core/util/environment.h"
#include "log_capture.h"
#include "platform/engine/application.h"
#include "platform/engine/key_value_store.h"
#include "temp_folder.h"

namespace kavrik::core {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  // The old value is saved only on the first Set of a name. LANG is set twice in one test, and
  // saving again would restore "de_DE.UTF-8" instead of the value from before the test. An empty
  // optional stands for a variable that is not set.
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) saved_[name] = EnvironmentVariable(name);
    SetEnvironmentVariable(name, value);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) SetEnvironmentVariable(name, value);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// The root starts out empty, so the parent folders are made first. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the provider reads it.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class DeviceEngineProviderTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::KeyValueStore::Open(store_.Path());
  }
  void TearDown() override {
    // Closes the store while its folder still exists, because store_ is removed only when the
    // fixture is destroyed after TearDown.
    platform::KeyValueStore::ResetInstance();
    LogCaptureTest::TearDown();
  }
  // Imitates a new process: values held in memory are dropped and the same folder is read again,
  // so only saved values survive.
  void Restart() {
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(store_.Path());
  }

  testing::TempFolder store_;
  testing::TempFolder root_;
};

// The pattern asks for a random GUID: a 4 opens the third group and 8, 9, a or b the fourth. A new
// provider is made for each read, so an equal identifier must come from the store and not from the
// object.
TEST_F(DeviceEngineProviderTest, DeviceIdentifierPersistsAcrossRestartsUntilPreferencesAreCleared) {
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string first = DeviceInfoEngineLinux({}, root_.Path().string()).DeviceUniqueIdentifier().value();
  EXPECT_TRUE(std::regex_match(first, guid)) << first;
  EXPECT_EQ(platform::KeyValueStore::Instance().FindString(DeviceInfoEngineCommon::DeviceUniqueIdentifierKey),
            first);
  Restart();  // the identifier was saved when it was made
  EXPECT_EQ(DeviceInfoEngineLinux({}, root_.Path().string()).DeviceUniqueIdentifier(), first);
  platform::KeyValueStore::Instance().DeleteAll();
  // Writes the deletion to disk; Restart reads the folder again and must not find the old
  // identifier.
  platform::KeyValueStore::Instance().Save();
  Restart();
  const std::string second =
      DeviceInfoEngineLinux({}, root_.Path().string()).DeviceUniqueIdentifier().value();
  EXPECT_TRUE(std::regex_match(second, guid)) << second;
  EXPECT_NE(second, first);
}

TEST_F(DeviceEngineProviderTest, LinuxProviderReadsTheSystemFiles) {
  const fs::path root = root_.Path();
  // The sizes are in kB and are divided by 1024: 16384000 gives 16000 MB in total. The remaining
  // 8000 MB come from MemAvailable, not from the far smaller MemFree.
  WriteFile(root / "proc/meminfo",
            "MemTotal:       16384000 kB\nMemFree:  100 kB\nMemAvailable:    8192000 kB\n");
  WriteFile(root / "proc/self/status", "Name:\tkavrik\nVmSize:\t  409600 kB\nVmRSS:\t  102400 kB\n");
  // Three processor blocks make three logical cores. Processors 0 and 1 share physical id 0 and
  // core id 0, and processor 2 has core id 1, so there are two physical cores. The clock is the
  // highest value found, 3100, not the first.
  WriteFile(
      root / "proc/cpuinfo",
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7\ncpu MHz\t\t: 2400.5\n"
      "physical id\t: 0\ncore id\t\t: 0\n\nprocessor\t: 1\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 3100.0\n"
      "physical id\t: 0\ncore id\t\t: 0\n\nprocessor\t: 2\nphysical id\t: 0\ncore id\t\t: 1\n");
  WriteFile(root / "proc/sys/kernel/hostname", "table-host\n");
  WriteFile(root / "proc/sys/kernel/ostype", "Linux\n");
  WriteFile(root / "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
  WriteFile(root / "etc/os-release",
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  WriteFile(root / "etc/timezone", "Europe/Berlin\n");
  WriteFile(root / "sys/class/dmi/id/sys_vendor", "LENOVO\n");
  ScopedEnvironment environment;
  // LC_ALL and LC_MESSAGES take precedence over LANG, so values from the host machine must be
  // removed for LANG to count.
  environment.Set("LC_ALL", std::nullopt);
  environment.Set("LC_MESSAGES", std::nullopt);
  environment.Set("LANG", "de_DE.UTF-8");
  environment.Set("LANGUAGE", "fr_CA:en");
  // With TZ unset the zone comes from etc/timezone; once it is set further down, it wins over that
  // file.
  environment.Set("TZ", std::nullopt);
  DeviceInfoEngineLinux provider({"Kavrik Plus", "1.4.0"}, root.string());
  EXPECT_EQ(provider.LocaleCode(), "de-DE");
  EXPECT_EQ(provider.PreferredLanguage(), "fr-CA");
  EXPECT_EQ(provider.TimeZone(), "Europe/Berlin");
  EXPECT_EQ(provider.DeviceName(), "table-host");
  EXPECT_EQ(provider.OperatingSystem(), "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(provider.OperatingSystemVersion(), Version(6, 1, 0));
  EXPECT_EQ(provider.Manufacturer(), "LENOVO");
  EXPECT_EQ(provider.DeviceModel(), "Unknown");
  EXPECT_EQ(provider.DeviceMemoryMB(), 16000.0);
  EXPECT_EQ(provider.RemainingMemoryMB(), 8000.0);
  EXPECT_EQ(provider.CurrentMemoryMB(), 100.0);
  EXPECT_EQ(provider.CPUManufacturerName(), "GenuineIntel");
  EXPECT_EQ(provider.CPUProcessorName(), "Intel(R) Core(TM) i7");
  EXPECT_EQ(provider.CPUMaxClockSpeedInMhz(), 3100);
  EXPECT_EQ(provider.CPUNumberOfLogicalCores(), 3);
  EXPECT_EQ(provider.CPUNumberOfPhysicalCores(), 2);
  EXPECT_EQ(provider.FormFactor(), FormFactor::Desktop);
  EXPECT_EQ(provider.GetClientId(), 273);
  EXPECT_EQ(provider.UserAgent(),
            "Kavrik Plus/1.4.0 @Linux; U; Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm); Unknown_");
  // This file is in kHz, so 4200000 gives 4200 MHz, and it is preferred to the 3100 from cpuinfo.
  // It is written after the provider was made, which shows that the value is read on each call.
  WriteFile(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
  EXPECT_EQ(provider.CPUMaxClockSpeedInMhz(), 4200);
  environment.Set("LANG", "C");
  // The leading colon is allowed in TZ and must not appear in the zone name.
  environment.Set("TZ", ":America/Toronto");
  EXPECT_EQ(provider.LocaleCode(), "en-US");
  EXPECT_EQ(provider.TimeZone(), "America/Toronto");
}

TEST_F(DeviceEngineProviderTest, LinuxProviderBehindTheDecoratorOnAnEmptyTree) {
  ScopedEnvironment environment;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "TZ"})
    environment.Set(name, std::nullopt);
  platform::Application::Instance().SetPersistentDataPath(store_.Path());
  DeviceInfoCacheDecorator device(
      std::make_shared<DeviceInfoEngineLinux>(ApplicationIdentity{}, root_.Path().string()));
  EXPECT_EQ(device.LocaleCode(), "en-US");
  EXPECT_EQ(device.TimeZone(), "Local");
  EXPECT_EQ(device.DeviceName(), "Unknown");
  EXPECT_EQ(device.DeviceMemoryMB(), 0.0);
  EXPECT_EQ(device.CPUNumberOfLogicalCores(), 0);
  EXPECT_EQ(device.PersistentDataPath(), store_.Path().string());
  EXPECT_EQ(device.OperatingSystemVersion(), std::nullopt);  // logged, and "no version"
  // Looks at the last log entry, so it has to follow the version call directly.
  EXPECT_EQ(capture_->Entries().back().message,
            "DeviceInfoEngineLinux.OperatingSystemVersion returned null.");
  platform::Application::Instance().SetPersistentDataPath({});
}

// Covers edge cases of the parsers: the encoding and the modifier are cut from a locale, the dot
// in "6.-rc1" is dropped because no digit follows it, and single quotes are removed from a field.
// Processors without core ids each count as a physical core.
TEST(DeviceLinuxSystemFilesTest, Readers) {
  EXPECT_EQ(linux_files::LocaleToLanguageTag("pt_BR.UTF-8@x"), "pt-BR");
  EXPECT_EQ(linux_files::LocaleToLanguageTag("POSIX"), std::nullopt);
  EXPECT_EQ(linux_files::LeadingVersionText("5.15.0-91-generic"), "5.15.0");
  EXPECT_EQ(linux_files::LeadingVersionText("6.-rc1"), "6");
  EXPECT_EQ(linux_files::OsReleaseField("ID=debian\nVERSION_ID='12'\n", "VERSION_ID"), "12");
  EXPECT_EQ(linux_files::ColonValue("MemTotal: 12 kB\n", "MemFree"), std::nullopt);
  EXPECT_EQ(linux_files::CountCpus("processor : 0\nprocessor : 1\n").physical, 2);
}

TEST(DeviceMemoryUtilizationRecorderTest, FillsEveryCounterFromItsSource) {
  std::vector<std::string> asked;
  // Answers one of the 13 counters and gives none for the rest, which must then read as 0. The
  // value 3 << 20 is 3145728 bytes, or 3 MB.
  MemoryUtilizationRecorder recorder([&](std::string_view name) -> std::optional<std::int64_t> {
    asked.emplace_back(name);
    if (name == "GC Used Memory") return 3 << 20;
    return std::nullopt;
  });
  const MemoryUtilizationInfo info = recorder.Read();
  EXPECT_EQ(asked.size(), 13u);
  EXPECT_EQ(info.GCUsedMemory, 3 << 20);
  EXPECT_EQ(MemoryUtilizationRecorder::ToMegabytes(info.GCUsedMemory), 3);
  EXPECT_EQ(info.TotalUsedMemory, 0);
  EXPECT_EQ(info.PerformanceProfile, "Engine Memory Profiler");
  testing::TempFolder folder;
  // The kB values must become bytes: 1024 kB of VmRSS gives 1024 * 1024 and fills both used
  // counters, while VmSize fills the reserved one.
  WriteFile(folder.Path() / "status", "VmSize:\t 2048 kB\nVmRSS:\t 1024 kB\n");
  const MemoryUtilizationInfo process =
      MemoryUtilizationRecorder(MemoryUtilizationRecorder::ProcessCounters(folder / "status")).Read();
  EXPECT_EQ(process.SystemUsedMemory, 1024 * 1024);
  EXPECT_EQ(process.TotalUsedMemory, 1024 * 1024);
  EXPECT_EQ(process.TotalReservedMemory, 2048 * 1024);
}

}  // namespace
}  // namespace kavrik::core

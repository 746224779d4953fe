// Feeds arbitrary bytes to every reader of device facts: the Linux system-file readers, the
// version parsers, and the Android provider's reading of the helper's answers (each answer is the
// fuzz text, as a text, a number from its length and a flag from its first byte). Nothing may
// throw out of the provider (the decorator would log it, but the readers promise defined results),
// and every reader must return.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_info_engine_android.h"
#include "core/device/linux_system_files.h"
#include "core/version.h"
#include "fuzz/quiet_logging.h"

namespace {

using namespace kavrik::core;

class TextAnswer final : public IAndroidJavaObject {
 public:
  explicit TextAnswer(std::string text) : text_(std::move(text)) {}
  bool GetBoolField(std::string_view) override { return !text_.empty() && (text_[0] & 1) != 0; }
  double GetDoubleField(std::string_view) override { return static_cast<double>(text_.size()) - 3.0; }
  std::optional<std::string> GetStringField(std::string_view field) override {
    if (field == "exceptionString") return std::string();
    return text_;
  }

 private:
  std::string text_;
};

class EchoBridge final : public IAndroidJavaBridge {
 public:
  explicit EchoBridge(std::string text) : text_(std::move(text)) {}
  std::shared_ptr<IAndroidJavaObject> CallStaticWithActivity(std::string_view, std::string_view) override {
    return std::make_shared<TextAnswer>(text_);
  }
  std::optional<std::string> FilesDirAbsolutePath() override { return std::nullopt; }
  void RequestAdvertisingId(std::string_view, std::string_view,
                            std::shared_ptr<AdvertisingIdPluginCallback> callback) override {
    callback->OnAdvertisingIdReceived(text_, !text_.empty());
  }
  bool IsGooglePlayServicesAvailable() override { return false; }
  std::string GetAppSetId() override { return text_; }

 private:
  std::string text_;
};

void ReadLinuxFacts(std::string_view text) {
  linux_files::ColonValue(text, "MemTotal");
  linux_files::CpuInfoField(text, "model name");
  linux_files::CountCpus(text);
  linux_files::OsReleaseField(text, "PRETTY_NAME");
  linux_files::LocaleToLanguageTag(text);
  const std::string version = linux_files::LeadingVersionText(text);
  if (version.find_first_not_of("0123456789.") != std::string::npos) __builtin_trap();
  Version::TryParse(text);
}

void ReadAndroidAnswers(const std::string& text) {
  DeviceInfoEngineAndroid android(std::make_shared<EchoBridge>(text));
  android.Initialize();
  android.MainDisplaySize();
  android.MainDisplayNotchFrame();
  android.AudioDevices();
  android.DeviceStorageInfos();
  android.ThermalState();
  android.OperatingSystemVersion();
  android.GetClientId();
  android.GoogleAdvertisingId();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadLinuxFacts(text);
  ReadAndroidAnswers(text);
  return 0;
}

// Test support for the preferences file: a model class, a syncer and a crash reporter that count,
// and a fixture with a temporary data directory and every log line captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "app/reporting/crash_exceptions.h"
#include "app/reporting/crash_reporter.h"
#include "tests/core/log_capture.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::testing {

struct RoundRuleModel {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.CheckOrFoldRuleModel";
  static constexpr auto PrefsFields() {
    return std::tuple{prefs::PrefsField{"LastRoundId", &RoundRuleModel::LastRoundId},
                      prefs::PrefsField{"ShowCount", &RoundRuleModel::ShowCount}};
  }
  std::string LastRoundId;
  std::int32_t ShowCount = 0;
  bool operator==(const RoundRuleModel&) const = default;
};

class CountingSyncer final : public prefs::IFileSystemSyncer {
 public:
  void Sync() override { ++syncs; }
  int syncs = 0;
};

// Opens the preferences file in `folder` again, as a new process would: the old store goes first,
// with the models it registered, and the new one reads the file as the last Save left it.
inline void ReopenPrefs(std::unique_ptr<prefs::BinaryPrefs>& store, const std::filesystem::path& folder) {
  store.reset();
  prefs::PrefsModelRegistry::Instance().Clear();
  store = std::make_unique<prefs::BinaryPrefs>(folder.string(), std::make_shared<CountingSyncer>());
}

// Keeps each exception logged to it as its kind and message.
class RecordingCrashReporter final : public reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const reporting::UserData&) override {}
  void Trace(std::string_view, const reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception& exception) override {
    const bool prefsKind = dynamic_cast<const reporting::BinaryPrefsException*>(&exception) != nullptr;
    reports.emplace_back(prefsKind ? "BinaryPrefsException" : "other", exception.what());
    if (throwOnReport) throw std::runtime_error("the crash reporter broke");
  }
  void Notify(std::string_view, std::optional<std::string_view>) override {}
  std::vector<std::pair<std::string, std::string>> reports;
  bool throwOnReport = false;
};

class PrefsFixture : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    prefs::PrefsModelRegistry::Instance().Clear();
    prefs::PrefsModelRegistry::Instance().Register<RoundRuleModel>();
  }

  std::unique_ptr<prefs::BinaryPrefs> Open() {
    return std::make_unique<prefs::BinaryPrefs>(Directory(), syncer_, crash_);
  }
  std::string Directory() const { return folder_ / "data"; }
  std::string FilePath() const { return Directory() + "/playerData.dot"; }

  std::vector<std::string> MessagesAt(core::logging::LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == level) lines.push_back(entry.message);
    }
    return lines;
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<CountingSyncer> syncer_ = std::make_shared<CountingSyncer>();
  std::shared_ptr<RecordingCrashReporter> crash_ = std::make_shared<RecordingCrashReporter>();
};

}  // namespace kavrik::app::testing

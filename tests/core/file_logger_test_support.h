// Test support for the file logger: a fresh temporary folder, a frozen system clock, a manual
// timer service, the engine console's error messages captured, and the expected lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/logging/vtr/file_logger.h"
#include "core/logging/vtr/log_file_io.h"
#include "core/logging/vtr/logger_config.h"
#include "core/text/date_time.h"
#include "core/util/time_util.h"
#include "platform/engine/console.h"
#include "platform/tasks/manual_timer_service.h"

namespace kavrik::core::logging::vtr::testing {

// Reads the bytes unchanged. A file that cannot be opened also gives an empty string, so an empty
// result does not prove that the file exists.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// bytes are in the file when the function returns.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FileLoggerFixture : public ::testing::Test {
 protected:
  static constexpr const char* kPrefix = "KP-";

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavrik-vtr-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it needs a writable string.
    // Afterwards pattern holds the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern + "/";
    // 1'230'000 ticks of 100 ns are 123 ms, so names and lines carry .123.
    now_ = MakeDateTime(2024, 3, 10, 12, 0, 0, 1'230'000);
    TimeUtil::SetOverrideDateTimeUtc(now_);
    previousOutput_ = platform::Console::Instance().SetOutput(&consoleText_);
    consoleToken_ = platform::Console::Instance().LogMessageReceived().Subscribe(
        [this](const std::string& text, const std::string&, platform::LogType type) {
          // A message may be logged from any thread, so the list is guarded both here and in
          // ConsoleErrors.
          std::lock_guard lock(consoleMutex_);
          if (type == platform::LogType::Error) consoleErrors_.push_back(text);
        });
  }

  void TearDown() override {
    // The handler captures this and the console writes into consoleText_, so both links must be
    // cut before the fixture is destroyed.
    platform::Console::Instance().LogMessageReceived().Unsubscribe(consoleToken_);
    platform::Console::Instance().SetOutput(previousOutput_);
    TimeUtil::ClearOverrideDateTimeUtc();
    std::filesystem::remove_all(folder_);
  }

  LoggerConfig::Builder Builder() const {
    LoggerConfig::Builder builder;
    // The slash at the end is removed, so the logger has to add its own; tests compare its file
    // path with folder_ plus the name.
    builder.SetPath(folder_.substr(0, folder_.size() - 1)).Prefix(kPrefix).RotationDays(7);
    return builder;
  }

  // Moves now_ and the overridden clock together, so that expected names and lines match the
  // logger's. The timers in timers_ do not move.
  void Advance(std::chrono::milliseconds by) {
    now_ += by;
    TimeUtil::SetOverrideDateTimeUtc(now_);
  }

  // The names of the prefixed files, oldest first.
  std::vector<std::string> LogFileNames() const {
    std::vector<std::string> names;
    for (const auto& path : log_files::ListWithPrefix(folder_, kPrefix, false)) {
      names.push_back(log_files::FileName(path));
    }
    return names;
  }

  std::string FileNameAt(DateTime time) const {
    return kPrefix + FormatDateTime(time, "yyyyMMdd-HH.mm.ss.fff").value() + ".log";
  }

  // Uses the current now_, so a line logged before an Advance must be built before it too.
  std::string LineAtNow(std::string_view text, LogLevel level = LogLevel::Info) const {
    return LoggerBase::FormatLine(text, level, now_);
  }

  static std::string CurrentFileText(const FileLogger& logger) { return ReadFile(logger.LogFilePath()); }

  std::vector<std::string> ConsoleErrors() {
    std::lock_guard lock(consoleMutex_);
    return consoleErrors_;
  }

  std::string folder_;
  DateTime now_{};
  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  // Built from timers_, and members are initialised in the order of declaration, so it must stay
  // below that member.
  platform::ScopedDefaultTimerService scopedTimers_{timers_};

 private:
  std::ostringstream consoleText_;
  std::ostream* previousOutput_ = nullptr;
  platform::SubscriptionToken consoleToken_ = 0;
  std::mutex consoleMutex_;
  std::vector<std::string> consoleErrors_;
};

}  // namespace kavrik::core::logging::vtr::testing

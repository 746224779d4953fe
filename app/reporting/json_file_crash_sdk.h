// JsonFileCrashSdk: this platform's crash SDK — each report is one JSON file in a folder of the
// persistent data directory, so what the crash reporter sends is real and can be inspected.
//
// A report file "report-<yyyyMMdd-HHmmss.fff>-<n>.json" holds the object
//   {"app": {"version", "bundleVersion", "releaseStage"}, "user": {"id", "email", "name"},
//    "severity", "exceptions": [{"errorClass", "message", "stacktrace"}],
//    "breadcrumbs": [{"timestamp", "name", "type", "metaData": {...}}],
//    "metaData": {<section>: {...}, ...}}
// with the breadcrumbs oldest first. The API key is configuration only and is never written.
// The file is written beside its final name and renamed, so a reader never sees half a report.
// With automatic error detection, engine console messages of the configured types are reported
// with the class before the first ": " of the message ("Exception" when there is none);
// identical messages within the unique-logs period are reported once.
//
// Thread-safe (one lock). The console subscription ends with the object.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "core/text/date_time.h"
#include "platform/crash/crash_sdk.h"

namespace kavrik::app::reporting {

class JsonFileCrashSdk final : public platform::ICrashSdk {
 public:
  static constexpr std::string_view kFolderName = "crash-reports";

  // Reports go to `dataDirectory`/crash-reports (made when the first report is written).
  explicit JsonFileCrashSdk(const std::filesystem::path& dataDirectory);
  ~JsonFileCrashSdk() override;
  JsonFileCrashSdk(const JsonFileCrashSdk&) = delete;
  JsonFileCrashSdk& operator=(const JsonFileCrashSdk&) = delete;

  void Start(const platform::CrashSdkConfiguration& configuration) override;
  void SetUser(std::string id, std::string email, std::string name) override;
  void AddMetadata(std::string section, platform::CrashMetadata metadata) override;
  void LeaveBreadcrumb(std::string name, platform::CrashMetadata metadata,
                       platform::BreadcrumbType type) override;
  void Notify(platform::CrashError error, platform::CrashSeverity severity) override;

  const std::filesystem::path& ReportFolder() const { return folder_; }

 private:
  struct Breadcrumb {
    core::DateTime time;
    std::string name;
    platform::CrashMetadata metadata;
    platform::BreadcrumbType type;
  };
  struct User {
    std::string id;
    std::string email;
    std::string name;
  };

  void OnConsoleMessage(const std::string& message, const std::string& stack, platform::LogType type);
  bool IsRepeatedLogMessage(const std::string& message);
  // Under mutex_.
  std::string ReportText(const platform::CrashError& error, platform::CrashSeverity severity) const;
  void WriteReport(const std::string& text);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::optional<platform::CrashSdkConfiguration> configuration_;
  User user_;
  std::vector<std::pair<std::string, platform::CrashMetadata>> sections_;
  std::deque<Breadcrumb> breadcrumbs_;
  std::map<std::string, core::DateTime> lastLogReports_;
  std::uint64_t reportCount_ = 0;
  std::uint64_t consoleToken_ = 0;
};

}  // namespace kavrik::app::reporting

/*
 * Collects the user, metadata sections and breadcrumbs in memory and joins them to an error when
 * one is reported. A console message passes the type and repeat filters in OnConsoleMessage, is
 * split into class and text, and then takes the same path as a direct Notify: ReportText builds
 * the JSON under the lock and WriteReport stores it after the release. Notify drops errors until
 * Start has run, while a user, sections and breadcrumbs set earlier are kept.
 */
#include "app/reporting/json_file_crash_sdk.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/json/json.h"
#include "core/text/format.h"
#include "core/util/time_util.h"

namespace kavrik::app::reporting {

namespace {

core::JsonValue ToJson(const platform::CrashMetadata& metadata) {
  core::JsonObject object;
  for (const auto& [key, value] : metadata) object.Set(key, value);
  return object;
}

std::string TimeText(core::DateTime time) { return core::Format("{0:yyyy-MM-ddTHH:mm:ss.fffZ}", time); }

}  // namespace

JsonFileCrashSdk::JsonFileCrashSdk(const std::filesystem::path& dataDirectory)
    : folder_(dataDirectory / kFolderName) {}

JsonFileCrashSdk::~JsonFileCrashSdk() {
  // Token 0 means Start never subscribed. Otherwise the handler holds a bare pointer to this
  // object and must go before it does.
  if (consoleToken_ != 0) platform::Console::Instance().LogMessageReceived().Unsubscribe(consoleToken_);
}

void JsonFileCrashSdk::Start(const platform::CrashSdkConfiguration& configuration) {
  {
    std::lock_guard lock(mutex_);
    // A second Start changes nothing, which also keeps the console from being subscribed twice and
    // one token from overwriting the other.
    if (configuration_) return;
    configuration_ = configuration;
    if (!configuration.AutoDetectErrors) return;
  }
  // Subscribed after the configuration is stored, since OnConsoleMessage reads it without a check.
  consoleToken_ = platform::Console::Instance().LogMessageReceived().Subscribe(
      [this](const std::string& message, const std::string& stack, platform::LogType type) {
        OnConsoleMessage(message, stack, type);
      });
}

void JsonFileCrashSdk::SetUser(std::string id, std::string email, std::string name) {
  std::lock_guard lock(mutex_);
  user_ = User{std::move(id), std::move(email), std::move(name)};
}

void JsonFileCrashSdk::AddMetadata(std::string section, platform::CrashMetadata metadata) {
  std::lock_guard lock(mutex_);
  for (auto& [name, values] : sections_) {
    if (name == section) {
      // Replaces the section whole instead of merging: adding "Game" with {a} and later with {b}
      // leaves {b}.
      values = std::move(metadata);
      return;
    }
  }
  sections_.emplace_back(std::move(section), std::move(metadata));
}

void JsonFileCrashSdk::LeaveBreadcrumb(std::string name, platform::CrashMetadata metadata,
                                       platform::BreadcrumbType type) {
  std::lock_guard lock(mutex_);
  breadcrumbs_.push_back({core::TimeUtil::CurrentDateTime(), std::move(name), std::move(metadata), type});
  // Before Start the SDK's default limit applies; a negative setting counts as 0 and empties the
  // queue. With 100 set, the 101st breadcrumb pushes out the oldest.
  const std::size_t limit = configuration_
                                ? static_cast<std::size_t>(std::max(configuration_->MaximumBreadcrumbs, 0))
                                : platform::CrashSdkConfiguration().MaximumBreadcrumbs;
  while (breadcrumbs_.size() > limit) breadcrumbs_.pop_front();
}

void JsonFileCrashSdk::Notify(platform::CrashError error, platform::CrashSeverity severity) {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    if (!configuration_) return;
    text = ReportText(error, severity);
  }
  // Called outside the lock: WriteReport takes the same non-recursive mutex, and disk work would
  // hold up threads leaving breadcrumbs.
  WriteReport(text);
}

void JsonFileCrashSdk::OnConsoleMessage(const std::string& message, const std::string& stack,
                                        platform::LogType type) {
  {
    std::lock_guard lock(mutex_);
    const auto& types = configuration_->NotifyLogTypes;
    if (std::find(types.begin(), types.end(), type) == types.end()) return;
    // Checked after the type, so a message of an unreported type leaves no entry in the repeat
    // table.
    if (IsRepeatedLogMessage(message)) return;
  }
  const std::size_t colon = message.find(": ");
  std::string errorClass = colon == std::string::npos ? "Exception" : message.substr(0, colon);
  // Skips the two characters of ": ". "IOError: disk: full" gives the class "IOError" and the text
  // "disk: full".
  std::string text = colon == std::string::npos ? message : message.substr(colon + 2);
  Notify({std::move(errorClass), std::move(text), stack}, platform::CrashSeverity::Error);
}

// Measures from the last reported copy, since a suppressed one does not renew the time: with a 5 s
// period, copies at 0, 3 and 6 s are reported at 0 and 6. The caller holds mutex_.
bool JsonFileCrashSdk::IsRepeatedLogMessage(const std::string& message) {
  const core::DateTime now = core::TimeUtil::CurrentDateTime();
  const auto found = lastLogReports_.find(message);
  if (found != lastLogReports_.end() && now - found->second < configuration_->UniqueLogsTimePeriod)
    return true;
  lastLogReports_[message] = now;
  return false;
}

std::string JsonFileCrashSdk::ReportText(const platform::CrashError& error,
                                         platform::CrashSeverity severity) const {
  core::JsonValue::List breadcrumbs;
  for (const Breadcrumb& crumb : breadcrumbs_) {
    breadcrumbs.push_back(core::JsonObject{{"timestamp", TimeText(crumb.time)},
                                           {"name", crumb.name},
                                           {"type", std::string(platform::ToString(crumb.type))},
                                           {"metaData", ToJson(crumb.metadata)}});
  }
  core::JsonObject metaData;
  for (const auto& [name, values] : sections_) metaData.Set(name, ToJson(values));
  const core::JsonObject report{
      {"app", core::JsonObject{{"version", configuration_->AppVersion},
                               {"bundleVersion", configuration_->BundleVersion},
                               {"releaseStage", configuration_->ReleaseStage}}},
      {"user", core::JsonObject{{"id", user_.id}, {"email", user_.email}, {"name", user_.name}}},
      {"severity", std::string(platform::ToString(severity))},
      {"exceptions",
       core::JsonValue::List{core::JsonObject{
           {"errorClass", error.ErrorClass}, {"message", error.Message}, {"stacktrace", error.StackTrace}}}},
      {"breadcrumbs", std::move(breadcrumbs)},
      {"metaData", std::move(metaData)}};
  return core::Json::SerializeHumanReadable(core::JsonValue(report));
}

void JsonFileCrashSdk::WriteReport(const std::string& text) {
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    // The running number tells apart reports made within the same millisecond.
    number = ++reportCount_;
  }
  const std::string name =
      core::Format("report-{0:yyyyMMdd-HHmmss.fff}-{1}.json", core::TimeUtil::CurrentDateTime(), number);
  std::error_code error;
  // A failure here surfaces below, where the file cannot be opened and the error is logged.
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path target = folder_ / name;
  const std::filesystem::path partial = folder_ / (name + ".part");
  {
    // The block closes the stream before the rename, because some systems refuse to rename an open
    // file; a failed write returns from inside it and leaves the final name unused.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      platform::Console::Instance().LogError("JsonFileCrashSdk: cannot write the crash report " + name);
      return;
    }
  }
  std::filesystem::rename(partial, target, error);
  if (error)
    platform::Console::Instance().LogError("JsonFileCrashSdk: cannot store the crash report " + name);
}

}  // namespace kavrik::app::reporting

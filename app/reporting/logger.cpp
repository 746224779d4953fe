/*
 * Passes game log lines to VtrLogger and assembles the support text from device, user and build
 * facts and the stored logs. Two replaceable sources, the device provider and the user function,
 * sit behind one mutex; readers copy what they need under it and use the copy after releasing it.
 * Init must run before ConnectKitLog can get a bridge, and SetDeviceInfo before Init if that
 * provider's data folder is to hold the logs.
 */
#include "app/reporting/logger.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "app/reporting/build_info.h"
#include "app/reporting/build_settings.h"
#include "core/device/device_info.h"
#include "core/logging/config.h"
#include "core/logging/secret_masker.h"
#include "core/logging/vtr/vtr_logger.h"
#include "core/release_info.h"
#include "core/util/exception.h"

namespace kavrik::app::reporting {

namespace {

using core::logging::vtr::VtrLogger;

struct Sources {
  std::mutex mutex;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo;
  Logger::UserDataSource userData;
};

// Created on first use, which the language makes thread-safe, so it can be reached even during
// static initialisation.
Sources& TheSources() {
  static Sources sources;
  return sources;
}

std::shared_ptr<core::DeviceInfoBase> CurrentDeviceInfo() {
  Sources& sources = TheSources();
  std::lock_guard lock(sources.mutex);
  // Returns an owning copy, so the provider outlives the lock even if SetDeviceInfo replaces it
  // meanwhile.
  return sources.deviceInfo ? sources.deviceInfo : core::DeviceInfo::Instance();
}

std::string Text(const core::DeviceText& text) { return text.value_or("Unknown"); }

// The message with the exception's text folded in, as the file line would show both, then
// masked: an exception's message may quote a secret as well.
std::string MaskedEntry(std::string_view message, const std::exception_ptr& exception) {
  if (!exception) return core::logging::SecretMasker::Mask(message);
  std::string text(message);
  text.append(" - with exception: ").append(core::ExceptionToString(exception));
  return core::logging::SecretMasker::Mask(text);
}

std::string UserDetailsText() {
  Logger::UserDataSource source;
  {
    Sources& sources = TheSources();
    std::lock_guard lock(sources.mutex);
    // Copied so that the function runs without the lock; calling SetUserDataSource or
    // SetDeviceInfo from inside it would otherwise deadlock. An unset function or a null user
    // gives the empty text.
    source = sources.userData;
  }
  const auto user = source ? source() : nullptr;
  return user ? user->ToString() : std::string();
}

std::string VdkVersionText() {
  const auto version = core::VdkReleaseInfo::GetInfo().VdkVersion();
  return version ? version->ToString() : std::string();
}

}  // namespace

std::shared_ptr<const core::logging::vtr::LoggerConfig> Logger::LoggerConfig() {
  const BuildSettings settings = BuildSettings::Current();
  return core::logging::vtr::LoggerConfig::Builder()
      .SetPath(Text(CurrentDeviceInfo()->PersistentDataPath()))
      .Prefix(std::string(kLogPrefix))
      .RotationDays(7)
      .AutoSaveInterval(std::chrono::seconds(5))
      .EnableNativeLogs(true)
      .MaxArchiveFiles(10)
      .SetProductionMode(true)
      .SkipDebugLogsInProduction(true)
      .SetEncryptionPassword(settings.LogEncryptionKey())
      .SetEncryptionInitialVector(settings.LogInitialVector())
      .EnableConsoleLogs(false)
      .Build();
}

void Logger::Init() {
  // Kept so that the clean-up searches the folder the file logger was given. The logger starts
  // first because the clean-up may end by logging a line.
  const auto config = LoggerConfig();
  VtrLogger::Initialize(config);
  DeletePlainTextLogs(config->Path());
}

void Logger::DeletePlainTextLogs(const std::string& path) {
  std::error_code error;
  // Paths are gathered first, since the standard leaves open how a directory walk sees entries
  // deleted under it. A folder that cannot be opened yields no paths and ends the method quietly.
  std::vector<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with(kPlainTextLogPrefix)) found.push_back(it->path());
  }
  if (found.empty()) return;
  int deleted = 0;
  for (const auto& file : found) {
    // Counts real removals: with three matches and one that cannot be deleted, the line below says
    // 2.
    if (std::filesystem::remove(file, error)) ++deleted;
  }
  Info("[Logger]::DeletePlainTextLogs Deleted {0} logs", deleted);
}

void Logger::Write(LogLevel level, const std::string& message) {
  // The file logger masks the lines written to it directly.
  switch (level) {
    case LogLevel::Trace:
    case LogLevel::Debug: return VtrLogger::Debug(message);
    case LogLevel::Info: return VtrLogger::Info(message);
    case LogLevel::Warn: return VtrLogger::Warn(message);
    case LogLevel::Error: return VtrLogger::Error(message);
  }
}

void Logger::Log(LogLevel level, std::string_view name, std::string_view message,
                 const std::exception_ptr& exception, core::DateTime time) {
  // Null goes in place of the exception because MaskedEntry has already put its text in the
  // message; passing both would show it twice.
  VtrLogger::Log(level, name, MaskedEntry(message, exception), nullptr, time);
}

std::string Logger::ReadLogs() { return VtrLogger::ReadLogs().value_or(std::string()); }

std::vector<std::uint8_t> Logger::GenerateLogsData(std::string_view userMessage) {
  const auto device = CurrentDeviceInfo();
  std::string text = "\n";
  text.append("\nDevice Name: ").append(Text(device->DeviceName())).append(" - ");
  text.append(Text(device->Manufacturer())).append(" - ").append(Text(device->DeviceModel()));
  text.append("\nSystem Version: ").append(Text(device->OperatingSystem()));
  text.append("\nApp Version: v").append(BuildInfo::Version()).append("(").append(BuildInfo::BuildNumber());
  text.append(")\n").append(core::Format("Vdk Version: {0}", VdkVersionText()));
  text.append("\nUser Details: ").append(UserDetailsText());
  text.append("\n").append(userMessage).append("\n\n\n").append(ReadLogs());
  // The iterator pair selects the range constructor, which turns each char into one byte and keeps
  // the UTF-8 as it is.
  return {text.begin(), text.end()};
}

platform::SubscriptionToken Logger::Subscribe(std::function<void(LogLevel, const std::string&)> callback) {
  return VtrLogger::Subscribe(std::move(callback));
}

std::shared_ptr<core::logging::AppenderBase> Logger::GetVLoggerAppender() {
  // The facade masks every entry and the file logger masks an entry's exception text.
  return VtrLogger::GetVLoggerAppender(LogLevel::Warn);
}

void Logger::ConnectKitLog() {
  using core::logging::Config;
  using core::logging::LogConfig;
  const auto bridge = GetVLoggerAppender();
  // Before Init there is no bridge, and returning here leaves the console appender and the current
  // rules as they were.
  if (!bridge) return;
  Config::UnRegisterAppender("console");
  // The bridge takes the name "console" because the rule below refers to its appender by that
  // name, and it is registered before the rule takes effect.
  Config::RegisterAppender("console", bridge);
  Config::SetCurrent(std::make_shared<Config>(
      std::vector<std::shared_ptr<LogConfig>>{LogConfig::Create(true, LogLevel::Info, ".*", {"console"})}));
}

void Logger::Terminate() { VtrLogger::Terminate(); }

void Logger::SetDeviceInfo(std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  Sources& sources = TheSources();
  std::lock_guard lock(sources.mutex);
  sources.deviceInfo = std::move(deviceInfo);
}

void Logger::SetUserDataSource(UserDataSource source) {
  Sources& sources = TheSources();
  std::lock_guard lock(sources.mutex);
  sources.userData = std::move(source);
}

}  // namespace kavrik::app::reporting

// Logger: the game's static log facade over the buffered, enciphered file logger (VtrLogger).
//
// Init starts the file logger with LoggerConfig() and deletes the old plain-text logs ("kavrik-*")
// of the persistent data folder, logging "[Logger]::DeletePlainTextLogs Deleted {0} logs" when
// there were any. Debug/Info/Warn/Error format a "{0}" template (when given arguments) and store
// the line "yyyyMMdd HH:mm:ss.fff | LEVEL | text" (UTC); Debug lines are dropped in production.
// Every message, the game's and the kit's bridged ones, is masked by SecretMasker first.
//
// GenerateLogsData(userMessage) is the UTF-8 support text of a feedback upload: "\n", then
// "\nDevice Name: " name " - " manufacturer " - " model, "\nSystem Version: " os,
// "\nApp Version: v" version "(" number ")", "\nVdk Version: " kit version, "\nUser Details: " and
// the user's text form (nothing without a user source or user), "\n" and the user's message,
// "\n\n\n", then ReadLogs(). Device facts come from SetDeviceInfo's provider (DeviceInfo's by
// default), the user from SetUserDataSource's function.
//
// ConnectKitLog wires the kit's tagged log into the files: the bridge (GetVLoggerAppender,
// threshold Warn) replaces the "console" appender and one rule sends every logger's entries from
// Info up to it; kit Info entries then go only to the (disabled) console.
//
// Thread-safe: any thread may log. Init, ConnectKitLog, the setters and Terminate belong to
// start-up and quit on the main thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/reporting/user_data.h"
#include "core/device/device_info_base.h"
#include "core/logging/appender.h"
#include "core/logging/log_level.h"
#include "core/logging/vtr/logger_config.h"
#include "core/text/date_time.h"
#include "core/text/format.h"
#include "platform/common/event.h"

namespace kavrik::app::reporting {

class Logger {
 public:
  using LogLevel = core::logging::LogLevel;
  using UserDataSource = std::function<std::shared_ptr<const UserData>()>;

  static constexpr std::string_view kLogPrefix = "KP-";
  static constexpr std::string_view kPlainTextLogPrefix = "kavrik-";

  // The game's file log settings, built anew on each call.
  static std::shared_ptr<const core::logging::vtr::LoggerConfig> LoggerConfig();

  static void Init();
  static void DeletePlainTextLogs(const std::string& path);

  template <typename... A>
  static void Debug(std::string_view message, const A&... args) {
    Write(LogLevel::Debug, core::Format(message, args...));
  }
  template <typename... A>
  static void Info(std::string_view message, const A&... args) {
    Write(LogLevel::Info, core::Format(message, args...));
  }
  template <typename... A>
  static void Warn(std::string_view message, const A&... args) {
    Write(LogLevel::Warn, core::Format(message, args...));
  }
  template <typename... A>
  static void Error(std::string_view message, const A&... args) {
    Write(LogLevel::Error, core::Format(message, args...));
  }
  static void Log(LogLevel level, std::string_view name, std::string_view message,
                  const std::exception_ptr& exception, core::DateTime time);

  // All log text, deciphered, oldest file first; empty before Init.
  static std::string ReadLogs();
  static std::vector<std::uint8_t> GenerateLogsData(std::string_view userMessage);
  // Returns 0 before Init.
  static platform::SubscriptionToken Subscribe(std::function<void(LogLevel, const std::string&)> callback);
  // The masking bridge for the kit's log; nullptr before Init.
  static std::shared_ptr<core::logging::AppenderBase> GetVLoggerAppender();
  static void ConnectKitLog();
  static void Terminate();

  // A null provider returns to DeviceInfo's.
  static void SetDeviceInfo(std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  static void SetUserDataSource(UserDataSource source);

 private:
  static void Write(LogLevel level, const std::string& message);
};

}  // namespace kavrik::app::reporting

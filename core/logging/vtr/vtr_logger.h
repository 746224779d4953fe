// VtrLogger: the static front of the buffered file logger, which the game's log facade calls.
//
// Initialize makes one FileLogger (on the first call only), starts it and logs
// "********* APP LAUNCH *********" at Info; a later call while a logger exists only starts it
// again (nothing, while it runs) and logs the launch line again. Terminate terminates the logger
// (its buffered lines are written), disposes it and forgets it. While no logger exists every
// operation does nothing or returns none (nullopt, nullptr, token 0).
//
// GenerateLogsData builds the support text sent with feedback: "\n", then "\nDevice Name: " name
// " - " manufacturer " - " model, "\nSystem Version: " os, "\nApp Version: v" version "(" number ")",
// "\n" and the user's message, "\n\n\n", then every log file's text, oldest first.
//
// Thread-safe: any thread may log while another initialises or terminates; a call that got the
// logger before Terminate finishes on it.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/vtr/logger_base.h"
#include "core/logging/vtr/vlogger_appender.h"

namespace kavrik::core::logging::vtr {

class VtrLogger {
 public:
  static constexpr std::string_view kAppLaunchMessage = "********* APP LAUNCH *********";

  static void Initialize(std::shared_ptr<const LoggerConfig> config);

  static void Debug(std::string_view message) { LogAt(message, LogLevel::Debug); }
  static void Info(std::string_view message) { LogAt(message, LogLevel::Info); }
  static void Warn(std::string_view message) { LogAt(message, LogLevel::Warn); }
  static void Error(std::string_view message) { LogAt(message, LogLevel::Error); }
  static void Log(LogLevel level, std::string_view name, std::string_view message,
                  const std::exception_ptr& exception, DateTime timeOccurred);

  static std::optional<std::string> ReadLogs();
  static std::optional<Bytes> GenerateLogsData(std::string_view userMessage, std::string_view buildVersion,
                                               std::string_view buildNumber, std::string_view deviceName,
                                               std::string_view deviceManufacturer,
                                               std::string_view deviceModel, std::string_view deviceOs);

  static platform::SubscriptionToken Subscribe(std::function<void(LogLevel, const std::string&)> callback);
  static std::shared_ptr<VLoggerAppender> GetVLoggerAppender(LogLevel level);
  static void Terminate();

  // The current logger, or nullptr.
  static std::shared_ptr<LoggerBase> CurrentLogger();

 private:
  static void LogAt(std::string_view message, LogLevel level);
};

}  // namespace kavrik::core::logging::vtr

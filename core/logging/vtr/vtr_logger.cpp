/*
 * Keeps one process-wide logger in a mutex-guarded slot and forwards the static calls to it.
 * Callers copy the shared pointer under the mutex and use the logger after releasing it, so slow
 * logging or reading does not hold up others at the slot, and the copy keeps the logger alive
 * meanwhile. Terminate empties the slot, after which Initialize can build a new logger.
 */
#include "core/logging/vtr/vtr_logger.h"

#include <mutex>
#include <utility>

#include "core/logging/vtr/file_logger.h"

namespace kavrik::core::logging::vtr {

namespace {

struct Holder {
  std::mutex mutex;
  std::shared_ptr<LoggerBase> logger;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Holder& TheHolder() {
  static Holder holder;
  return holder;
}

}  // namespace

std::shared_ptr<LoggerBase> VtrLogger::CurrentLogger() {
  Holder& holder = TheHolder();
  std::lock_guard lock(holder.mutex);
  return holder.logger;
}

void VtrLogger::Initialize(std::shared_ptr<const LoggerConfig> config) {
  std::shared_ptr<LoggerBase> logger;
  {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    // Creating under the mutex makes racing first calls share one logger. When one exists already,
    // the config passed in is ignored.
    if (!holder.logger) holder.logger = std::make_shared<FileLogger>(std::move(config));
    logger = holder.logger;
  }
  logger->Start();
  logger->Log(kAppLaunchMessage, LogLevel::Info);
}

void VtrLogger::LogAt(std::string_view message, LogLevel level) {
  if (const auto logger = CurrentLogger()) logger->Log(message, level);
}

void VtrLogger::Log(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, DateTime timeOccurred) {
  if (const auto logger = CurrentLogger()) logger->Log(level, name, message, exception, timeOccurred);
}

std::optional<std::string> VtrLogger::ReadLogs() {
  const auto logger = CurrentLogger();
  if (!logger) return std::nullopt;
  return logger->GetLogs();
}

std::optional<Bytes> VtrLogger::GenerateLogsData(std::string_view userMessage, std::string_view buildVersion,
                                                 std::string_view buildNumber, std::string_view deviceName,
                                                 std::string_view deviceManufacturer,
                                                 std::string_view deviceModel, std::string_view deviceOs) {
  // Only a missing logger gives nullopt; empty logs still produce the header and the user's
  // message.
  const auto logs = ReadLogs();
  if (!logs) return std::nullopt;
  std::string text = "\n";
  text.append("\nDevice Name: ").append(deviceName).append(" - ").append(deviceManufacturer).append(" - ");
  text.append(deviceModel);
  text.append("\nSystem Version: ").append(deviceOs);
  text.append("\nApp Version: v").append(buildVersion).append("(").append(buildNumber).append(")");
  text.append("\n").append(userMessage).append("\n\n\n").append(*logs);
  return Bytes(text.begin(), text.end());
}

platform::SubscriptionToken VtrLogger::Subscribe(std::function<void(LogLevel, const std::string&)> callback) {
  const auto logger = CurrentLogger();
  if (!logger || !callback) return 0;
  return logger->Listeners().Subscribe(std::move(callback));
}

std::shared_ptr<VLoggerAppender> VtrLogger::GetVLoggerAppender(LogLevel level) {
  const auto logger = CurrentLogger();
  if (!logger) return nullptr;
  // The appender stays tied to this logger and does not switch to one made by a later Initialize.
  return std::make_shared<VLoggerAppender>(logger, level);
}

void VtrLogger::Terminate() {
  std::shared_ptr<LoggerBase> logger;
  {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    // The move leaves the slot null, so of two concurrent calls only one gets the logger and shuts
    // it down.
    logger = std::move(holder.logger);
  }
  if (!logger) return;
  logger->Terminate();
  logger->Dispose();
}

}  // namespace kavrik::core::logging::vtr

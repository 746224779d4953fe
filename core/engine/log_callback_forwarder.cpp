#include "core/engine/log_callback_forwarder.h"

#include <optional>

#include "core/logging/logger_factory.h"

namespace kavrik::core {

namespace {

bool FromLoggingLibrary(const std::string& stackTrace) {
  for (std::string_view source : {"ConsoleAppender", "VLogger", "LogCallbackForwarder"}) {
    if (stackTrace.find(source) != std::string::npos) return true;
  }
  return false;
}

std::optional<logging::LogLevel> LevelOf(platform::LogType type) {
  switch (type) {
    case platform::LogType::Error:
    case platform::LogType::Assert:
    case platform::LogType::Exception: return logging::LogLevel::Error;
    case platform::LogType::Warning: return logging::LogLevel::Warn;
    case platform::LogType::Log: return logging::LogLevel::Info;
  }
  return std::nullopt;
}

}  // namespace

LogCallbackForwarder::LogCallbackForwarder(std::shared_ptr<logging::LoggerBase> logger, bool preventRecursion)
    : logger_(std::move(logger)), preventRecursion_(preventRecursion) {}

LogCallbackForwarder::LogCallbackForwarder(std::string_view logName, bool preventRecursion)
    : LogCallbackForwarder(logging::LoggerFactory::Instance()->ForName(logName), preventRecursion) {}

LogCallbackForwarder::LogCallbackForwarder()
    : LogCallbackForwarder(logging::LoggerFactory::Instance()->ForType<LogCallbackForwarder>(), true) {}

void LogCallbackForwarder::Handler(const std::string& condition, const std::string& stackTrace,
                                   platform::LogType type) {
  if (disposed_ || !logger_ || (preventRecursion_ && FromLoggingLibrary(stackTrace))) return;
  switch (LevelOf(type).value_or(logging::LogLevel::Trace)) {
    case logging::LogLevel::Error: logger_->Error(Format, condition, stackTrace); break;
    case logging::LogLevel::Warn: logger_->Warn(Format, condition, stackTrace); break;
    case logging::LogLevel::Info: logger_->Info(Format, condition, stackTrace); break;
    default: break;  // a type the engine added later is not forwarded
  }
}

void LogCallbackForwarder::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  if (disposing && logger_) logger_->Dispose();
}

}  // namespace kavrik::core

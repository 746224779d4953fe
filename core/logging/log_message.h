// LogMessage: one log entry kept for later output by a deferring appender.
//
// Holds copies of everything it needs; the logger it names (may be null) must outlive it. Its
// stack is either text already rendered or a captured CallStack rendered when first asked.
// A value type owned by whichever queue holds it.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "core/logging/log_level.h"
#include "core/text/date_time.h"
#include "core/util/call_stack.h"

namespace kavrik::core::logging {

class LoggerBase;

class LogMessage {
 public:
  LogMessage(const LoggerBase* logger, LogLevel level, std::string name, std::string message,
             std::exception_ptr exception, std::optional<std::string> stackTrace, DateTime timeOccurred);
  LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
             CallStack stack, DateTime timeOccurred);
  LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
             std::optional<std::string> stackTrace, DateTime timeOccurred);
  LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
             DateTime timeOccurred);

  const LoggerBase* Logger() const { return logger_; }
  LogLevel Level() const { return level_; }
  const std::string& Name() const { return name_; }
  const std::string& Message() const { return message_; }
  const std::exception_ptr& Exception() const { return exception_; }
  const std::optional<CallStack>& LogStackTrace() const { return stack_; }
  void SetLogStackTrace(CallStack stack) { stack_ = stack; }
  DateTime TimeOccurred() const { return timeOccurred_; }

  // The stored text if any, else the captured stack rendered, else nullopt.
  std::optional<std::string> LogStackTraceAsString() const;

 private:
  const LoggerBase* logger_ = nullptr;
  LogLevel level_;
  std::string name_;
  std::string message_;
  std::exception_ptr exception_;
  std::optional<CallStack> stack_;
  std::optional<std::string> stackText_;
  DateTime timeOccurred_;
};

}  // namespace kavrik::core::logging

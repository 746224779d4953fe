// VLoggerAppender: the tagged log's appender that feeds entries into the file logger.
//
// An entry below the threshold only reaches the logger's console output (ConsoleLog); any other is
// logged ("{time} | LEVEL | [name]: message", with the exception's full text when there is one).
// The stack text is not used. The appender holds the logger weakly: once the logger is gone
// (terminated and released), entries are dropped. Thread-safe.
#pragma once

#include <memory>

#include "core/logging/appender.h"
#include "core/logging/vtr/logger_base.h"

namespace kavrik::core::logging::vtr {

class VLoggerAppender final : public AppenderBase {
 public:
  VLoggerAppender(std::weak_ptr<LoggerBase> logger, LogLevel logLevel)
      : logger_(std::move(logger)), logLevel_(logLevel) {}

  using AppenderBase::WriteMessage;
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace,
                    DateTime timeOccurred) override;

  LogLevel Threshold() const { return logLevel_; }

 private:
  std::weak_ptr<LoggerBase> logger_;
  LogLevel logLevel_;
};

}  // namespace kavrik::core::logging::vtr

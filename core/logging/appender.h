// IAppender and AppenderBase: where log entries go.
//
// The logger hands an entry to every appender whose bit is set in its level mask (see Config).
// An AppenderBase receives the six-argument WriteMessage with the stack text (when it asked for
// stacks for that level through UsesStackTrace/UsesStackTraceForLevel) and the UTC time of the
// entry; a plain IAppender receives the four-argument form. Appenders may be called from any
// thread, concurrently; a deferring appender flushes in ProcessLoggedMessages. An appender must
// not rely on logging from inside WriteMessage: such nested calls are dropped.
#pragma once

#include <exception>
#include <string_view>

#include "core/logging/log_level.h"
#include "core/text/date_time.h"

namespace kavrik::core::logging {

class IAppender {
 public:
  virtual ~IAppender() = default;
  virtual void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                            const std::exception_ptr& exception) = 0;
};

class AppenderBase : public IAppender {
 public:
  // Calls the six-argument form with no stack text and the current UTC time.
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception) override;
  virtual bool UsesStackTrace() const { return false; }
  virtual bool UsesStackTraceForLevel(LogLevel /*level*/) const { return false; }
  virtual void ProcessLoggedMessages() {}
  virtual void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                            const std::exception_ptr& exception, std::string_view stackTrace,
                            DateTime timeOccurred) = 0;
};

}  // namespace kavrik::core::logging

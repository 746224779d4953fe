// LogCallbackForwarder: forwards the engine's own console messages into the logging library.
// Its owner subscribes Handler to the console's LogMessageReceived event. Each message is logged
// as "{condition}\n{stackTrace}" at a level chosen by its type (error, assert, exception: Error;
// warning: Warn; log: Info). With preventRecursion, a message whose stack trace shows it came from
// the logging library itself ("ConsoleAppender", "VLogger", "LogCallbackForwarder") is dropped.
//
// Any thread (the console raises on the writing thread). Dispose disposes the logger.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/logging/logger_base.h"
#include "platform/engine/console.h"

namespace kavrik::core {

class LogCallbackForwarder {
 public:
  static constexpr std::string_view Format = "{0}\n{1}";

  LogCallbackForwarder(std::shared_ptr<logging::LoggerBase> logger, bool preventRecursion);
  // The logger of that name from the current logger factory.
  LogCallbackForwarder(std::string_view logName, bool preventRecursion);
  // The logger of this class; preventRecursion is set.
  LogCallbackForwarder();
  LogCallbackForwarder(const LogCallbackForwarder&) = delete;
  LogCallbackForwarder& operator=(const LogCallbackForwarder&) = delete;
  virtual ~LogCallbackForwarder() { Dispose(true); }

  void Handler(const std::string& condition, const std::string& stackTrace, platform::LogType type);
  virtual void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing);

 private:
  std::shared_ptr<logging::LoggerBase> logger_;
  bool preventRecursion_;
  bool disposed_ = false;
};

}  // namespace kavrik::core

// vtr::LoggerBase: the file-logging library's logger, which turns entries into finished lines.
//
// Lines are "yyyyMMdd HH:mm:ss.fff | LEVEL | message" (UTC, from the system clock) for the
// library's own calls, and "{time} | LEVEL | [name]: message" (with " - with exception: " and
// the exception's full text when there is one) for entries bridged from the tagged log. With
// EnableConsoleLogs every line is also written to the engine console: Trace to Info to its
// normal output, Warn to its warning output, Error to its error output.
//
// Listeners (LogListener) receive the level and the finished line of every stored entry; they are
// raised by the subclass, which says on which thread and under which lock. A listener's exception
// is written to the console's error output and the others still run.
//
// Start/Terminate/Dispose: Start marks the logger running, Terminate clears it, Dispose (and the
// destructor of a subclass) terminates. Log may be called from any thread; the subclass decides
// how entries are kept.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/logging/log_level.h"
#include "core/logging/vtr/log_message.h"
#include "core/logging/vtr/logger_config.h"
#include "core/text/date_time.h"
#include "platform/common/event.h"

namespace kavrik::core::logging::vtr {

class LoggerBase {
 public:
  using LogListener = platform::Event<LogLevel, const std::string&>;

  explicit LoggerBase(std::shared_ptr<const LoggerConfig> config);
  LoggerBase(const LoggerBase&) = delete;
  LoggerBase& operator=(const LoggerBase&) = delete;
  virtual ~LoggerBase() = default;

  virtual void Dispose() { Terminate(); }
  virtual void EnableNativeLogs() {}
  virtual void WriteMessage(const LogMessage& message) = 0;
  virtual std::string GetLogs() { return {}; }
  virtual void Start() { isRunning_ = true; }
  virtual void Terminate() { isRunning_ = false; }

  const LoggerConfig& Config() const { return *config_; }
  const std::shared_ptr<const LoggerConfig>& SharedConfig() const { return config_; }
  bool IsRunning() const { return isRunning_; }
  LogListener& Listeners() { return listeners_; }

  // The library's own line; an absent message is the empty text.
  void Log(std::string_view message, LogLevel level);
  // A bridged entry of the tagged log, timed when it occurred.
  void Log(LogLevel level, std::string_view name, std::string_view message,
           const std::exception_ptr& exception, DateTime timeOccurred);
  // The same line as Log, to the console only.
  void ConsoleLog(LogLevel level, std::string_view name, std::string_view message,
                  const std::exception_ptr& exception, DateTime timeOccurred);

  static std::string FormatLine(std::string_view message, LogLevel level, DateTime time);
  static std::string FormatLine(LogLevel level, std::string_view name, std::string_view message,
                                const std::exception_ptr& exception, DateTime timeOccurred);

 protected:
  // Where Log hands its freshly made entry: a subclass that keeps entries takes it over instead of
  // copying it. By default the entry goes to WriteMessage.
  virtual void StoreMessage(LogMessage&& message) { WriteMessage(message); }
  void InvokeMessage(const LogMessage& message);
  void WriteToConsole(const LogMessage& message) const;
  // True while the calling thread writes one of this library's own lines to the console, so that
  // capturing the console's errors does not store that line a second time.
  static bool IsWritingOwnConsoleLine();

 private:
  std::shared_ptr<const LoggerConfig> config_;
  std::atomic<bool> isRunning_{false};
  LogListener listeners_;
};

}  // namespace kavrik::core::logging::vtr

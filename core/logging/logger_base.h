// LoggerBase: the logger interface and its typed helpers — the performance contract of logging.
//
// Every helper first asks IsEnabled(level). Only when it is true are the arguments wrapped (on
// the stack, as LogArg references) and handed to Log(level, exception, message, arguments). A
// call at a disabled level therefore costs one virtual call: no allocation, no formatting, no
// text conversion. The Params helpers pass the caller's array unchanged (the logger overwrites
// its elements with their texts).
//
// Messages are composite templates ("{0}", "{1}", ...) filled with the arguments' texts; see
// Logger for the rules. Loggers may be called from any thread.
#pragma once

#include <exception>
#include <span>
#include <string_view>

#include "core/logging/log_arg.h"
#include "core/logging/log_level.h"

namespace kavrik::core::logging {

class LoggerBase {
 public:
  LoggerBase() = default;
  LoggerBase(const LoggerBase&) = delete;
  LoggerBase& operator=(const LoggerBase&) = delete;
  virtual ~LoggerBase() = default;

  virtual void Dispose() { Dispose(true); }
  virtual bool IsEnabled(LogLevel level) const = 0;
  virtual void Log(LogLevel level, const std::exception_ptr& e, std::string_view message,
                   std::span<LogArg> substitutions) = 0;

  void Log(LogLevel level, std::string_view message, std::span<LogArg> substitutions) {
    Log(level, NoException(), message, substitutions);
  }

#define KAVRIK_LOGGER_LEVEL_HELPERS(Name)                                                      \
  template <typename... A>                                                                     \
  void Name(std::string_view message, const A&... args) {                                      \
    Write(LogLevel::Name, NoException(), message, args...);                                    \
  }                                                                                            \
  template <typename... A>                                                                     \
  void Name(const std::exception_ptr& e, std::string_view message, const A&... args) {         \
    Write(LogLevel::Name, e, message, args...);                                                \
  }                                                                                            \
  void Name##Params(std::string_view message, std::span<LogArg> substitutions) {               \
    if (IsEnabled(LogLevel::Name)) Log(LogLevel::Name, NoException(), message, substitutions); \
  }                                                                                            \
  void Name##Params(const std::exception_ptr& e, std::string_view message,                     \
                    std::span<LogArg> substitutions) {                                         \
    if (IsEnabled(LogLevel::Name)) Log(LogLevel::Name, e, message, substitutions);             \
  }

  KAVRIK_LOGGER_LEVEL_HELPERS(Trace)
  KAVRIK_LOGGER_LEVEL_HELPERS(Debug)
  KAVRIK_LOGGER_LEVEL_HELPERS(Info)
  KAVRIK_LOGGER_LEVEL_HELPERS(Warn)
  KAVRIK_LOGGER_LEVEL_HELPERS(Error)
#undef KAVRIK_LOGGER_LEVEL_HELPERS

  // Level chosen at run time.
  template <typename... A>
  void LogAt(LogLevel level, const std::exception_ptr& e, std::string_view message, const A&... args) {
    Write(level, e, message, args...);
  }

 protected:
  virtual void Dispose(bool /*disposing*/) {}

  static const std::exception_ptr& NoException() {
    static const std::exception_ptr none;
    return none;
  }

 private:
  template <typename... A>
  void Write(LogLevel level, const std::exception_ptr& e, std::string_view message, const A&... args) {
    if (!IsEnabled(level)) return;
    if constexpr (sizeof...(A) == 0) {
      Log(level, e, message, std::span<LogArg>());
    } else {
      LogArg list[] = {LogArg(args)...};
      Log(level, e, message, list);
    }
  }
};

}  // namespace kavrik::core::logging

// Log<T>: the static log facade; T is the class that logs, and its qualified name is the source
// name of the logger behind it.
//
//   Log<GameService>::Info("Connected to {0}:{1}", host, port);
//   Log<GameService>::Error(std::current_exception(), "Exception thrown during execution");
//
// The logger is made once per T, by the current LoggerFactory, on first use, and lives for the
// whole run. Every call forwards to LoggerBase's helpers, so a disabled level costs one virtual
// call and allocates nothing. Any thread.
#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "core/logging/logger_base.h"
#include "core/logging/logger_factory.h"

namespace kavrik::core::logging {

template <typename T>
class Log {
 public:
  static LoggerBase& Instance() {
    static const std::shared_ptr<LoggerBase> logger = LoggerFactory::Instance()->ForType<T>();
    return *logger;
  }

#define KAVRIK_LOG_LEVEL_FORWARDERS(Name)                                                                   \
  template <typename... A>                                                                                  \
  static void Name(std::string_view message, const A&... args) {                                            \
    Instance().Name(message, args...);                                                                      \
  }                                                                                                         \
  template <typename... A>                                                                                  \
  static void Name(const std::exception_ptr& e, std::string_view message, const A&... args) {               \
    Instance().Name(e, message, args...);                                                                   \
  }                                                                                                         \
  static void Name##Params(std::string_view message, std::span<LogArg> substitutions) {                     \
    Instance().Name##Params(message, substitutions);                                                        \
  }                                                                                                         \
  static void Name##Params(const std::exception_ptr& e, std::string_view message, std::span<LogArg> subs) { \
    Instance().Name##Params(e, message, subs);                                                              \
  }

  KAVRIK_LOG_LEVEL_FORWARDERS(Trace)
  KAVRIK_LOG_LEVEL_FORWARDERS(Debug)
  KAVRIK_LOG_LEVEL_FORWARDERS(Info)
  KAVRIK_LOG_LEVEL_FORWARDERS(Warn)
  KAVRIK_LOG_LEVEL_FORWARDERS(Error)
#undef KAVRIK_LOG_LEVEL_FORWARDERS

  // Level chosen at run time.
  static void LogLevel(logging::LogLevel level, const std::exception_ptr& e, std::string_view message,
                       std::span<LogArg> substitutions) {
    LoggerBase& logger = Instance();
    if (logger.IsEnabled(level)) logger.Log(level, e, message, substitutions);
  }
  static void LogLevel(logging::LogLevel level, std::string_view message, std::span<LogArg> substitutions) {
    LogLevel(level, std::exception_ptr(), message, substitutions);
  }
};

}  // namespace kavrik::core::logging

namespace kavrik::core {
using logging::Log;
}  // namespace kavrik::core

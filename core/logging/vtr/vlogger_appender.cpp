/*
 * Compares an entry's level with the threshold to choose between the logger's console and its full
 * log.
 */
#include "core/logging/vtr/vlogger_appender.h"

namespace kavrik::core::logging::vtr {

void VLoggerAppender::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                   const std::exception_ptr& exception, std::string_view /*stackTrace*/,
                                   DateTime timeOccurred) {
  // The locked pointer keeps the logger alive until this call returns.
  const auto logger = logger_.lock();
  if (!logger) return;
  // An entry exactly at the threshold is logged.
  if (level < logLevel_) {
    logger->ConsoleLog(level, name, message, exception, timeOccurred);
  } else {
    logger->Log(level, name, message, exception, timeOccurred);
  }
}

}  // namespace kavrik::core::logging::vtr

/*
 * Turns a level into fixed text, returned as a view of a string literal.
 */
#include "core/logging/log_level.h"

namespace kavrik::core::logging {

std::string_view LevelIndicator(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "TRACE";
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  // Reached only by a value outside the enum.
  return {};
}

}  // namespace kavrik::core::logging

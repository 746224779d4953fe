/*
 * Completes a message that comes without a time by passing the current system time, rounded down
 * to Ticks, to the longer overload.
 */
#include "core/logging/appender.h"

#include <chrono>

namespace kavrik::core::logging {

void AppenderBase::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                const std::exception_ptr& exception) {
  WriteMessage(level, name, message, exception, {},
               std::chrono::floor<Ticks>(std::chrono::system_clock::now()));
}

}  // namespace kavrik::core::logging

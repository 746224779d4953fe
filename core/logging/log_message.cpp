/*
 * Stores one entry by moving its strings and exception into members. The constructors without a
 * logger delegate to the full one with a null logger, so Logger() returns null for such messages.
 */
#include "core/logging/log_message.h"

namespace kavrik::core::logging {

LogMessage::LogMessage(const LoggerBase* logger, LogLevel level, std::string name, std::string message,
                       std::exception_ptr exception, std::optional<std::string> stackTrace,
                       DateTime timeOccurred)
    : logger_(logger),
      level_(level),
      name_(std::move(name)),
      message_(std::move(message)),
      exception_(std::move(exception)),
      stackText_(std::move(stackTrace)),
      timeOccurred_(timeOccurred) {}

LogMessage::LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
                       CallStack stack, DateTime timeOccurred)
    : LogMessage(nullptr, level, std::move(name), std::move(message), std::move(exception), std::nullopt,
                 timeOccurred) {
  // Assigned in the body because a delegating constructor cannot initialize members as well. The
  // text stays unset, so this stack is the one rendered later.
  stack_ = stack;
}

LogMessage::LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
                       std::optional<std::string> stackTrace, DateTime timeOccurred)
    : LogMessage(nullptr, level, std::move(name), std::move(message), std::move(exception),
                 std::move(stackTrace), timeOccurred) {}

LogMessage::LogMessage(LogLevel level, std::string name, std::string message, std::exception_ptr exception,
                       DateTime timeOccurred)
    : LogMessage(nullptr, level, std::move(name), std::move(message), std::move(exception), std::nullopt,
                 timeOccurred) {}

// Stored text wins even if SetLogStackTrace adds a stack afterwards, and an empty string still
// counts as stored. A captured stack is rendered again on each call; the result is not kept.
std::optional<std::string> LogMessage::LogStackTraceAsString() const {
  if (stackText_) return stackText_;
  if (stack_) return stack_->ToString();
  return std::nullopt;
}

}  // namespace kavrik::core::logging

/*
 * Builds the whole text of an entry first, then writes it to the stream chosen at construction and
 * flushes. FormatLine touches no member, so threads format in parallel and wait for each other
 * just for the output.
 */
#include "core/logging/console_appender.h"

#include <iostream>

#include "core/logging/secret_masker.h"
#include "core/text/format.h"

namespace kavrik::core::logging {

ConsoleAppender::ConsoleAppender() : output_(&std::cout) {}
// The stream is not owned and must outlive the appender.
ConsoleAppender::ConsoleAppender(std::ostream& output) : output_(&output) {}

std::string ConsoleAppender::FormatLine(LogLevel level, std::string_view name, std::string_view message,
                                        const std::exception_ptr& exception, DateTime timeOccurred) {
  std::string line =
      Format("{0:yyyy-MM-dd HH:mm:sszzz} [{1}] {2}: {3}", timeOccurred, LevelIndicator(level), name, message);
  if (exception) {
    const ExceptionDetails details = DescribeException(exception);
    // The facade masked the message; an exception's text may quote a secret too.
    line += SecretMasker::Mask("\n  Exception: " + details.typeName + ": " + details.message + "\n" +
                               details.stackTrace);
  }
  return line;
}

void ConsoleAppender::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                   const std::exception_ptr& exception, std::string_view /*stackTrace*/,
                                   DateTime timeOccurred) {
  const std::string line = FormatLine(level, name, message, exception, timeOccurred);
  // Taken after formatting, and held through the flush so that text and line break go out
  // together.
  std::lock_guard lock(lock_);
  *output_ << line << '\n';
  output_->flush();
}

}  // namespace kavrik::core::logging

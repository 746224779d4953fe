// ConsoleAppender: writes each entry as one line to standard output (or a stream given for
// tests): "yyyy-MM-dd HH:mm:sszzz [LEVEL] name: message", then, with an exception,
// "\n  Exception: <type>: <message>\n<stack>". Stack text of the entry is not written.
//
// Thread-safe: lines from different threads never interleave.
#pragma once

#include <iosfwd>
#include <mutex>
#include <string>

#include "core/logging/appender.h"

namespace kavrik::core::logging {

class ConsoleAppender : public AppenderBase {
 public:
  ConsoleAppender();
  explicit ConsoleAppender(std::ostream& output);

  using AppenderBase::WriteMessage;
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace,
                    DateTime timeOccurred) override;

  // The line as written, without its line break.
  static std::string FormatLine(LogLevel level, std::string_view name, std::string_view message,
                                const std::exception_ptr& exception, DateTime timeOccurred);

 private:
  std::mutex lock_;
  std::ostream* output_;
};

}  // namespace kavrik::core::logging

// vtr::LogMessage: one finished log line of the file logger and its level.
//
// The line is formatted once, when the entry is logged, and is what the file, the listeners and
// the console receive. A small value type; any thread.
#pragma once

#include <string>
#include <utility>

#include "core/logging/log_level.h"

namespace kavrik::core::logging::vtr {

class LogMessage {
 public:
  LogMessage(std::string formattedMessage, LogLevel level)
      : formattedMessage_(std::move(formattedMessage)), level_(level) {}

  const std::string& FormattedMessage() const { return formattedMessage_; }
  LogLevel Level() const { return level_; }

 private:
  std::string formattedMessage_;
  LogLevel level_;
};

}  // namespace kavrik::core::logging::vtr

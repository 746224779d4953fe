// MemoryLogger: a logger that keeps every entry in memory (for tests and tools that read the log
// back without files). Each entry goes to the console's normal output when EnableConsoleLogs is
// on, then to the listeners (inside the logger's lock), then into the list; GetLogs returns every
// line followed by a line break. Thread-safe; a listener must not log to this logger.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/logging/vtr/logger_base.h"

namespace kavrik::core::logging::vtr {

class MemoryLogger final : public LoggerBase {
 public:
  using LoggerBase::LoggerBase;

  void WriteMessage(const LogMessage& message) override;
  std::string GetLogs() override;

 private:
  std::mutex lock_;
  std::vector<LogMessage> currentMessages_;
};

}  // namespace kavrik::core::logging::vtr

/*
 * Writers and readers share one lock, so GetLogs returns entries in the order in which the
 * listeners saw them.
 */
#include "core/logging/vtr/memory_logger.h"

#include "platform/engine/console.h"

namespace kavrik::core::logging::vtr {

void MemoryLogger::WriteMessage(const LogMessage& message) {
  // Done before locking, so console order may differ from stored order between threads.
  if (Config().EnableConsoleLogs()) platform::Console::Instance().Log(message.FormattedMessage());
  std::lock_guard lock(lock_);
  InvokeMessage(message);
  currentMessages_.push_back(message);
}

std::string MemoryLogger::GetLogs() {
  std::lock_guard lock(lock_);
  std::string text;
  for (const auto& entry : currentMessages_) text.append(entry.FormattedMessage()).push_back('\n');
  return text;
}

}  // namespace kavrik::core::logging::vtr

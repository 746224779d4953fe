#include "platform/engine/console.h"

#include <iostream>

namespace kavrik::platform {

namespace {
thread_local int raiseDepth = 0;
}  // namespace

std::string_view ToString(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

Console& Console::Instance() {
  // Never destroyed: threads that outlive main's statics may still write at exit.
  static Console* const console = new Console();
  return *console;
}

Console::Console() : output_(&std::cout) {}

std::ostream* Console::SetOutput(std::ostream* output) {
  std::lock_guard lock(outputMutex_);
  std::ostream* previous = output_;
  output_ = output;
  return previous;
}

void Console::Log(std::string_view message) { Write(LogType::Log, message); }
void Console::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Console::LogError(std::string_view message) { Write(LogType::Error, message); }
void Console::LogException(const std::exception& error) { Write(LogType::Exception, error.what()); }

void Console::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  {
    std::lock_guard lock(outputMutex_);
    if (output_ != nullptr) {
      std::ostream& out = *output_;
      if (type != LogType::Log) out << ToString(type) << ": ";
      out << message << '\n';
      if (!stackTrace.empty()) out << stackTrace << '\n';
      out.flush();
    }
  }
  if (raiseDepth > 0 || !logMessageReceived_.HasHandlers()) return;
  ++raiseDepth;
  const std::string condition(message);
  const std::string stack(stackTrace);
  // A listener's failure must never take the console down with it.
  logMessageReceived_.SafeRaise([](const std::exception_ptr&) {}, condition, stack, type);
  --raiseDepth;
}

}  // namespace kavrik::platform

// Console: the engine's console log. Messages go to an output stream (standard output unless a
// test swaps it) and are raised to the LogMessageReceived event, as an engine raises its log
// event, so that logging libraries can forward them.
//
// Thread-safe: any thread may write; handlers run on the writing thread. A handler that writes to
// the console from inside the event is not raised again for that nested message, so a forwarder
// cannot recurse without end.
#pragma once

#include <exception>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/common/event.h"

namespace kavrik::platform {

// The engine's message types, in the engine's order.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view ToString(LogType type);

class Console {
 public:
  // condition (the message), stack trace (may be empty), type
  using LogMessageEvent = Event<const std::string&, const std::string&, LogType>;

  static Console& Instance();

  void Log(std::string_view message);
  void LogWarning(std::string_view message);
  void LogError(std::string_view message);
  void LogException(const std::exception& error);
  void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  LogMessageEvent& LogMessageReceived() { return logMessageReceived_; }

  // Redirects the text output (nullptr: no text output). Returns the previous stream.
  std::ostream* SetOutput(std::ostream* output);

 private:
  Console();

  std::mutex outputMutex_;
  std::ostream* output_;
  LogMessageEvent logMessageReceived_;
};

}  // namespace kavrik::platform

// EngineConsoleAppender: writes entries to the engine console, only ever from the engine thread.
//
// The first appender made creates the process-wide dispatcher (the hidden per-frame object
// "Engine VLogger Dispatcher") and records the creating thread as the engine thread. An entry
// written on that thread goes out at once; from any other thread it is queued and written by the
// dispatcher's next Update() (each frame) or ProcessLoggedMessages() called on the engine thread.
//
// One entry: header "yyyy-MM-dd HH:mm:ss.fffffffzzz " (local time) + "[LEVEL] name: ", then the
// message, then " - with exception <type>:" when there is one. Up to 899 UTF-16 units it is one
// text, written with the exception; a longer entry is written line by line (the header before
// each line, the exception part after the last), each text in chunks of at most 900 units, and
// then the exception alone. Error goes to the console's error output, Warn to its warning
// output, every other level to its normal output; the exception to its exception output.
//
// Thread-safe: WriteMessage from any thread; the queues are swapped under the dispatcher's lock
// and written outside it.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/logging/appender.h"
#include "core/logging/log_message.h"

namespace kavrik::core::logging {

class VLoggerDispatcherScript {
 public:
  static constexpr std::string_view kObjectName = "Engine VLogger Dispatcher";
  static constexpr std::size_t kSingleTextLimit = 899;
  static constexpr std::size_t kChunkSize = 900;

  VLoggerDispatcherScript();

  // Per frame: writes every queued entry, in order.
  void Update();
  void Enqueue(LogMessage message);
  bool IsEngineThread() const { return std::this_thread::get_id() == engineThread_; }
  std::thread::id EngineThread() const { return engineThread_; }

  static void WriteEntry(const LogMessage& message);

 private:
  std::mutex lockObj_;
  std::deque<LogMessage> writeQueue_;
  std::deque<LogMessage> readQueue_;
  std::thread::id engineThread_;
};

class EngineConsoleAppender : public AppenderBase {
 public:
  EngineConsoleAppender();

  using AppenderBase::WriteMessage;
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace,
                    DateTime timeOccurred) override;
  void ProcessLoggedMessages() override;

  // The process-wide dispatcher, made by the first appender; nullptr before.
  static std::shared_ptr<VLoggerDispatcherScript> Dispatcher();
  // Drops the dispatcher (as destroying its scene object does); the next appender makes a new one.
  static void DestroyDispatcher();

 private:
  std::weak_ptr<VLoggerDispatcherScript> script_;
};

// Registers the engine console appender's factory under kEngineConsoleAppenderTypeName.
void RegisterEngineConsoleAppenderType();

}  // namespace kavrik::core::logging

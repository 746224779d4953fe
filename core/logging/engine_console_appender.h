// EngineConsoleAppender: writes entries to the engine console, only ever from the engine thread.
//
// The entries travel through one process-wide dispatcher: the hidden scene object "Engine VLogger
// Dispatcher" (kept across scene changes while the application plays, never saved) with its
// VLoggerDispatcherScript component. Constructing an appender makes sure the object exists,
// creating it when missing; that must happen on the engine's main thread, which becomes the engine
// thread. If it cannot be made the failure is written to the console's error outputs and the
// appender goes on without it. Destroying the object (a scene teardown, Engine::ResetForTests)
// writes what is still queued and drops the dispatcher; from then on every appender writes nothing
// until the next appender constructed makes a new one.
//
// An entry written on the engine thread goes out at once, inside a frame or not; from any other
// thread it is queued and written, in order, by the component's Update in the next frame, or by
// ProcessLoggedMessages called on the engine thread.
//
// One entry: header "yyyy-MM-dd HH:mm:ss.fffffffzzz " (local time) + "[LEVEL] name: ", then the
// message, then " - with exception <type>:" when there is one. Up to 899 UTF-16 units it is one
// text, written with the exception; a longer entry is written line by line (the header before
// each line, the exception part after the last), each text in chunks of at most 900 units, and
// then the exception alone. Error goes to the console's error output, Warn to its warning
// output, every other level to its normal output; the exception to its exception output.
//
// Thread-safe: WriteMessage from any thread; the queues are swapped under the dispatcher's lock
// and written outside it. Dispatcher() and the component itself are main-thread only.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/logging/appender.h"
#include "core/logging/log_message.h"
#include "platform/engine/component.h"

namespace kavrik::core::logging {

class VLoggerDispatcherScript final : public platform::Component {
 public:
  static constexpr std::string_view kObjectName = "Engine VLogger Dispatcher";
  static constexpr std::size_t kSingleTextLimit = 899;
  static constexpr std::size_t kChunkSize = 900;

  // Where appenders on other threads leave their entries; shared with them, so that an entry
  // handed over while the object is being destroyed never touches freed memory.
  struct Queue {
    std::mutex lockObj;
    std::deque<LogMessage> writeQueue;
    std::thread::id engineThread;
  };

  // Records the constructing thread as the engine thread.
  VLoggerDispatcherScript();

  // Writes every queued entry, in order. Engine thread only.
  void ProcessLoggedMessages();
  std::thread::id EngineThread() const { return queue_->engineThread; }

  static void WriteEntry(const LogMessage& message);

 protected:
  void Update() override { ProcessLoggedMessages(); }
  void OnDestroy() override;

 private:
  friend class EngineConsoleAppender;

  std::shared_ptr<Queue> queue_;
  std::deque<LogMessage> readQueue_;
};

class EngineConsoleAppender : public AppenderBase {
 public:
  static constexpr std::string_view kCreateFailedMessage =
      "Could not create Engine object for logging.  Please make sure your first access to VLogger is on the "
      "main Engine thread, and that it is not called from a constructor or field initializer.";

  EngineConsoleAppender();

  using AppenderBase::WriteMessage;
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace,
                    DateTime timeOccurred) override;
  void ProcessLoggedMessages() override;

  // The live dispatcher, or nullptr while there is none. Main thread only.
  static VLoggerDispatcherScript* Dispatcher();

 private:
  static void EnsureDispatcher();
  static void CreateDispatcher();
};

// Registers the engine console appender's factory under kEngineConsoleAppenderTypeName.
void RegisterEngineConsoleAppenderType();

}  // namespace kavrik::core::logging

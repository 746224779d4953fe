// FileLogger: the buffered file logger — entries are kept in memory and written to the log file in
// blocks, by size, on a timer, and when the logger terminates.
//
// WriteMessage drops Debug entries in production mode when SkipDebugLogsInProduction is on; every
// other entry is appended to the buffer and handed to the listeners, both under the buffer's lock.
// The entry that fills the buffer to MaxEntryCount (every entry, when AutoSaveInterval is zero)
// flushes it on the logging thread, which waits until the block is written. A flush swaps the
// buffer for a second one (so logging goes on meanwhile) and writes its lines, each followed by a
// line break, as one block through the file writer (enciphered when the config has a key).
//
// Start (once; later calls do nothing while running) starts the auto-save loop when
// AutoSaveInterval is positive — wait the interval on the platform's timer service, flush, repeat —
// and, with EnableNativeLogs, captures the engine console's errors and exceptions (with their stack
// after "\n") as Error entries; ordinary messages, warnings and assertions are not captured.
// Terminate stops the loop and the capture, flushes what is still buffered, and closes the file:
// lines logged just before quitting reach the file. Terminate is final for the file; entries
// logged afterwards are kept in memory only.
//
// Thread-safe: entries may come from any thread. Flushes are serialised; the buffer's lock is never
// held while a block is written. A listener runs on the logging thread inside the buffer's lock:
// an entry it logs itself to this logger is dropped. An entry that the logger's own file work
// produces on its thread (a failure report captured from the console) is buffered without
// flushing there. Destroying the logger terminates it; no other call may run concurrently then.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/logging/vtr/file_writer_base.h"
#include "core/logging/vtr/logger_base.h"
#include "platform/common/event.h"
#include "platform/engine/console.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace kavrik::core::logging::vtr {

class FileLogger final : public LoggerBase {
 public:
  static constexpr std::size_t kBufferCapacity = 64;

  // Opens a new log file in the config's folder (enciphered when the config has a key).
  explicit FileLogger(std::shared_ptr<const LoggerConfig> config);
  ~FileLogger() override;

  void EnableNativeLogs() override;
  void WriteMessage(const LogMessage& message) override;
  // Every log file, oldest first (deciphered); empty when nothing can be read.
  std::string GetLogs() override;
  void Start() override;
  void Terminate() override;

  // Writes the buffered lines as one block; false when nothing was written.
  bool ClearBuffer();
  void HandleNativeLogMessages(const std::string& text, const std::string& stack, platform::LogType type);

  // The file being written now.
  std::string LogFilePath() const { return fileWriter_->LogFilePath(); }

 protected:
  void StoreMessage(LogMessage&& message) override;

 private:
  void Keep(LogMessage&& message);
  platform::Task<void> RunAutoSave(platform::CancellationToken token);
  void StopAutoSave();
  // Under lifecycleMutex_.
  void SubscribeNativeLogs();

  std::mutex lockObject_;
  std::mutex lock_;
  std::vector<LogMessage> currentMessages_;
  std::vector<LogMessage> messagesBeingWritten_;
  std::unique_ptr<FileWriterBase> fileWriter_;

  std::mutex lifecycleMutex_;
  platform::SubscriptionToken nativeLogToken_ = 0;
  platform::CancellationTokenSource autoSaveCancel_;
  platform::Task<void> autoSave_;
};

}  // namespace kavrik::core::logging::vtr

/*
 * Collects entries in one vector and writes them out from another, exchanging the two at each
 * flush. Logging threads, the auto-save loop and termination all flush through ClearBuffer. Locks
 * nest in one order: lifecycleMutex_, then lock_, then lockObject_. Keep therefore leaves
 * lockObject_ before it flushes.
 */
#include "core/logging/vtr/file_logger.h"

#include <utility>

#include "core/logging/vtr/encrypted_file_writer.h"
#include "core/logging/vtr/file_log_io_scope.h"
#include "core/logging/vtr/plain_file_writer.h"
#include "platform/tasks/delay.h"

namespace kavrik::core::logging::vtr {

namespace {

// The logger whose listeners the calling thread is running, if any.
thread_local const FileLogger* raisingLogger = nullptr;

std::unique_ptr<FileWriterBase> MakeWriter(const std::shared_ptr<const LoggerConfig>& config) {
  if (config->EncryptionPassword()) return std::make_unique<EncryptedFileWriter>(config);
  return std::make_unique<PlainFileWriter>(config);
}

}  // namespace

// The base takes over the config first, so the writer is chosen from SharedConfig() and not from
// the moved-from parameter.
FileLogger::FileLogger(std::shared_ptr<const LoggerConfig> config)
    : LoggerBase(std::move(config)), fileWriter_(MakeWriter(SharedConfig())) {
  currentMessages_.reserve(kBufferCapacity);
  messagesBeingWritten_.reserve(kBufferCapacity);
}

FileLogger::~FileLogger() { Terminate(); }

void FileLogger::WriteMessage(const LogMessage& message) { Keep(LogMessage(message)); }

void FileLogger::StoreMessage(LogMessage&& message) { Keep(std::move(message)); }

void FileLogger::Keep(LogMessage&& message) {
  if (message.Level() == LogLevel::Debug && Config().IsProductionMode() &&
      Config().SkipDebugLogsInProduction()) {
    return;
  }
  // This test must come before the lock: lockObject_ is not recursive, and a listener's thread
  // already holds it. The marker is thread-local, so entries from other threads wait for the lock
  // and are not dropped.
  if (raisingLogger == this) return;
  bool flushNow = false;
  {
    std::lock_guard lock(lockObject_);
    currentMessages_.push_back(std::move(message));
    raisingLogger = this;
    // An entry a listener logs to this logger is dropped, so the buffer does not move meanwhile.
    InvokeMessage(currentMessages_.back());
    raisingLogger = nullptr;
    flushNow = currentMessages_.size() >= static_cast<std::size_t>(Config().MaxEntryCount()) ||
               Config().AutoSaveInterval().count() == 0;
  }
  if (flushNow && !FileLogIoScope::IsActive()) ClearBuffer();
}

bool FileLogger::ClearBuffer() {
  // Held for the whole flush, because messagesBeingWritten_ is still read after lockObject_ is
  // released.
  std::lock_guard flush(lock_);
  FileLogIoScope io;
  {
    std::lock_guard lock(lockObject_);
    // The vector swapped in is empty, since the previous flush cleared it, and both keep their
    // capacity.
    std::swap(currentMessages_, messagesBeingWritten_);
  }
  bool written = false;
  try {
    std::size_t size = 0;
    // The extra one is the line break: entries of 3 and 5 bytes reserve 10.
    for (const auto& entry : messagesBeingWritten_) size += entry.FormattedMessage().size() + 1;
    std::string text;
    text.reserve(size);
    for (const auto& entry : messagesBeingWritten_) text.append(entry.FormattedMessage()).push_back('\n');
    written = fileWriter_->WriteToFile(text);
  } catch (...) {
    written = false;
  }
  // Runs after a failed write too, so a block that could not be written is not retried.
  messagesBeingWritten_.clear();
  return written;
}

std::string FileLogger::GetLogs() { return fileWriter_->ReadLogs(); }

void FileLogger::Start() {
  std::lock_guard lifecycle(lifecycleMutex_);
  if (IsRunning()) return;
  LoggerBase::Start();
  if (Config().AutoSaveInterval().count() > 0) {
    // A cancelled source stays cancelled, so each loop gets a new one.
    autoSaveCancel_ = platform::CancellationTokenSource();
    autoSave_ = RunAutoSave(autoSaveCancel_.Token());
  }
  if (Config().EnableNativeLogs()) SubscribeNativeLogs();
}

void FileLogger::EnableNativeLogs() {
  std::lock_guard lifecycle(lifecycleMutex_);
  SubscribeNativeLogs();
}

void FileLogger::SubscribeNativeLogs() {
  // Zero means not subscribed, which keeps Start and EnableNativeLogs from subscribing twice.
  if (nativeLogToken_ != 0) return;
  nativeLogToken_ = platform::Console::Instance().LogMessageReceived().Subscribe(
      [this](const std::string& text, const std::string& stack, platform::LogType type) {
        HandleNativeLogMessages(text, stack, type);
      });
}

void FileLogger::Terminate() {
  std::lock_guard lifecycle(lifecycleMutex_);
  LoggerBase::Terminate();
  if (nativeLogToken_ != 0) {
    platform::Console::Instance().LogMessageReceived().Unsubscribe(std::exchange(nativeLogToken_, 0));
  }
  // The loop has to end before the last flush, and that flush has to precede Dispose, after which
  // the file takes no more lines.
  StopAutoSave();
  ClearBuffer();
  fileWriter_->Dispose();
}

void FileLogger::StopAutoSave() {
  if (!autoSave_) return;
  autoSaveCancel_.Cancel();
  try {
    // Waiting under lifecycleMutex_ is possible because the loop takes only the two buffer locks.
    autoSave_.Wait();
  } catch (...) {
    // The loop ends cancelled; nothing else can escape it.
  }
  autoSave_ = {};
}

platform::Task<void> FileLogger::RunAutoSave(platform::CancellationToken token) {
  while (IsRunning()) {
    co_await platform::Delay(Config().AutoSaveInterval(), token);
    // The logger may have stopped during the delay; the remaining entries are then left to
    // Terminate's flush.
    if (!IsRunning()) co_return;
    ClearBuffer();
  }
}

void FileLogger::HandleNativeLogMessages(const std::string& text, const std::string& stack,
                                         platform::LogType type) {
  if (type != platform::LogType::Error && type != platform::LogType::Exception) return;
  if (IsWritingOwnConsoleLine()) return;
  Log(stack.empty() ? text : text + "\n" + stack, LogLevel::Error);
}

}  // namespace kavrik::core::logging::vtr

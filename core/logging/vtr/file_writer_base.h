// FileWriterBase: the file half of the buffered file logger — dated log files, rotation, pruning,
// and reading every file back.
//
// Construction starts a new file: Path + LogPrefix + the clock's time as "yyyyMMdd-HH.mm.ss.fff" +
// ".log", opened for appending (StreamWriter), then prunes the folder. Before each write, when
// RotationThreshold is not 0, a file of MaxFileSize bytes or more, or one a whole day old, is
// closed and a new one started. Pruning keeps the newest MaxArchiveFiles prefixed files, deletes
// those RotationThreshold or more days old (by the date in their names), and among the rest keeps
// the newest until their sizes reach MaxTotalLogSize, deleting the file that reaches it and every
// older one. The file being written is never deleted, and with RotationThreshold 0 files are not
// aged out (every file would count as old, the current one too).
//
// Failures never reach the caller: they go to the engine console's error output ("Cannot flush
// streamWriter: {0}", "Error occured while checking a log file: {0}", "Cannot read stream: {0}",
// "Cannot create log file: {0}") and the operation yields false or an empty text. A file that
// cannot be read back is reported by name and skipped; the others are still read.
//
// Thread-safe: writes, rotation, pruning and reads are serialised by one lock. Subclasses' hooks
// run under it. Dispose closes the file; later writes are refused (false).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/vtr/log_file_io.h"
#include "core/logging/vtr/logger_config.h"
#include "core/text/date_time.h"

namespace kavrik::core::logging::vtr {

class FileWriterBase {
 public:
  explicit FileWriterBase(std::shared_ptr<const LoggerConfig> config);
  FileWriterBase(const FileWriterBase&) = delete;
  FileWriterBase& operator=(const FileWriterBase&) = delete;
  virtual ~FileWriterBase() = default;

  virtual void Dispose();

  // False for an empty text, a refused or failed write, or when nothing could be written.
  bool WriteToFile(std::string_view text);
  // Every log file of this configuration, oldest first; empty when none can be listed.
  std::string ReadLogs();

  const LoggerConfig& Config() const { return *config_; }
  const ITimeProvider& TimeProvider() const { return config_->TimeProvider(); }
  std::string LogFilePath() const;

 protected:
  // Writes one flushed block; false when there is nowhere to write. Throws on failure.
  virtual bool WriteToStream(std::string_view text) = 0;
  // The text of one log file; throws when it cannot be read.
  virtual std::string ReadLogFile(const std::string& path) = 0;

  // Under the lock: the current file and its appending writer (closed when it could not be made).
  const std::string& CurrentLogFilePath() const { return logFilePath_; }
  LogFile& StreamWriter() { return streamWriter_; }
  // Under the lock: the current file's length, measured once per file and then kept up to date by
  // the subclass's NoteFileLength after each write (this writer is the file's only writer), so
  // that the rotation check costs no system call per block. Forgotten after a failed write.
  std::uint64_t CurrentFileLength();
  void NoteFileLength(std::uint64_t length) { fileLength_ = length; }

 private:
  void GenerateLogFile();
  void CreateLogFileStreamWriter();
  void CheckForArchiving();
  void RemoveLogsExceedingSizeOrTimeLimit();
  void DeleteUnlessCurrent(const std::string& path) const;
  // True when the walk must stop (the size limit was reached).
  bool CheckLogFile(const std::vector<std::string>& files, std::size_t index, std::int64_t& totalSize) const;
  std::string ReadDayRotationStrategyLogs();

  std::shared_ptr<const LoggerConfig> config_;
  mutable std::mutex taskLock_;
  std::string logFilePath_;
  LogFile streamWriter_;
  DateTime currentLogFileDate_{};
  std::optional<std::uint64_t> fileLength_;
  bool disposed_ = false;
};

}  // namespace kavrik::core::logging::vtr

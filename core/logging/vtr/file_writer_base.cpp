#include "core/logging/vtr/file_writer_base.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "core/logging/vtr/file_log_io_scope.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging::vtr {

namespace {

constexpr std::size_t kFileDateLength = 21;  // "yyyyMMdd-HH.mm.ss.fff"
constexpr auto kOneDay = std::chrono::hours(24);

void ReportError(std::string_view format, const std::string& detail) {
  platform::Console::Instance().LogError(Format(format, detail));
}

std::string CurrentErrorText() { return ExceptionToString(std::current_exception()); }

// The number written by `count` digits at `offset`, or -1 when one of them is not a digit.
int Digits(std::string_view text, std::size_t offset, std::size_t count) {
  int value = 0;
  for (std::size_t i = offset; i < offset + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The date that follows the prefix in a log file's name: "yyyyMMdd-HH.mm.ss.fff".
DateTime ParseFileDate(std::string_view fileName, std::size_t prefixLength) {
  const auto invalid = [&] {
    return FormatException("The date in the log file name '" + std::string(fileName) + "' is not valid.");
  };
  const std::string_view name = fileName.substr(std::min(prefixLength, fileName.size()));
  if (name.size() < kFileDateLength) throw invalid();
  const std::string_view text = name.substr(0, kFileDateLength);
  if (text[8] != '-' || text[11] != '.' || text[14] != '.' || text[17] != '.') throw invalid();
  const int year = Digits(text, 0, 4);
  const int month = Digits(text, 4, 2);
  const int day = Digits(text, 6, 2);
  const int hour = Digits(text, 9, 2);
  const int minute = Digits(text, 12, 2);
  const int second = Digits(text, 15, 2);
  const int millisecond = Digits(text, 18, 3);
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (year < 1 || month < 0 || day < 0 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0) {
    throw invalid();
  }
  return MakeDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, second,
                      std::int64_t{millisecond} * 10'000);
}

}  // namespace

FileWriterBase::FileWriterBase(std::shared_ptr<const LoggerConfig> config) : config_(std::move(config)) {
  std::lock_guard lock(taskLock_);
  FileLogIoScope io;
  GenerateLogFile();
}

void FileWriterBase::Dispose() {
  std::lock_guard lock(taskLock_);
  disposed_ = true;
  streamWriter_.Close();
}

std::string FileWriterBase::LogFilePath() const {
  std::lock_guard lock(taskLock_);
  return logFilePath_;
}

bool FileWriterBase::WriteToFile(std::string_view text) {
  if (text.empty()) return false;
  std::lock_guard lock(taskLock_);
  FileLogIoScope io;
  if (disposed_) return false;
  try {
    CheckForArchiving();
    return WriteToStream(text);
  } catch (...) {
    fileLength_.reset();
    ReportError("Cannot flush streamWriter: {0}", CurrentErrorText());
    return false;
  }
}

std::string FileWriterBase::ReadLogs() {
  std::lock_guard lock(taskLock_);
  FileLogIoScope io;
  try {
    return ReadDayRotationStrategyLogs();
  } catch (...) {
    ReportError("Cannot read stream: {0}", CurrentErrorText());
    return {};
  }
}

std::string FileWriterBase::ReadDayRotationStrategyLogs() {
  std::string text;
  for (const auto& path : log_files::ListWithPrefix(config_->Path(), config_->LogPrefix(), false)) {
    try {
      text += ReadLogFile(path);
    } catch (...) {
      ReportError("Cannot read stream: {0}", log_files::FileName(path) + ": " + CurrentErrorText());
    }
  }
  return text;
}

std::uint64_t FileWriterBase::CurrentFileLength() {
  if (!fileLength_) fileLength_ = streamWriter_.Length();
  return *fileLength_;
}

void FileWriterBase::GenerateLogFile() {
  fileLength_.reset();
  currentLogFileDate_ = TimeProvider().UtcNow();
  logFilePath_ = config_->Path() + config_->LogPrefix() +
                 FormatDateTime(currentLogFileDate_, LoggerConfig::LogFileNameDateFormat).value_or("") +
                 ".log";
  CreateLogFileStreamWriter();
  RemoveLogsExceedingSizeOrTimeLimit();
}

void FileWriterBase::CreateLogFileStreamWriter() {
  try {
    streamWriter_ = LogFile(logFilePath_, LogFile::Mode::Append);
  } catch (...) {
    streamWriter_.Close();
    ReportError("Cannot create log file: {0}", CurrentErrorText());
  }
}

void FileWriterBase::CheckForArchiving() {
  if (config_->RotationThreshold() == 0 || !streamWriter_.IsOpen()) return;
  const bool full = static_cast<std::int64_t>(CurrentFileLength()) >= config_->MaxFileSize();
  const bool dayOld = TimeProvider().UtcNow() - currentLogFileDate_ >= kOneDay;
  if (!full && !dayOld) return;
  streamWriter_.Close();
  GenerateLogFile();
}

void FileWriterBase::RemoveLogsExceedingSizeOrTimeLimit() {
  std::vector<std::string> files;
  try {
    files = log_files::ListWithPrefix(config_->Path(), config_->LogPrefix(), true);
  } catch (...) {
    ReportError("Error occured while checking a log file: {0}", CurrentErrorText());
    return;
  }
  const auto keep = static_cast<std::size_t>(std::max(config_->MaxArchiveFiles(), 0));
  for (std::size_t i = keep; i < files.size(); ++i) {
    try {
      DeleteUnlessCurrent(files[i]);
    } catch (...) {
      ReportError("Error occured while checking a log file: {0}", CurrentErrorText());
    }
  }
  std::int64_t totalSize = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      if (CheckLogFile(files, i, totalSize)) return;
    } catch (...) {
      ReportError("Error occured while checking a log file: {0}", CurrentErrorText());
    }
  }
}

bool FileWriterBase::CheckLogFile(const std::vector<std::string>& files, std::size_t index,
                                  std::int64_t& totalSize) const {
  const std::string& path = files[index];
  if (!log_files::Exists(path)) return false;
  const DateTime fileDate = ParseFileDate(log_files::FileName(path), config_->LogPrefix().size());
  const int threshold = config_->RotationThreshold();
  if (threshold > 0 && TimeProvider().UtcNow() - fileDate >= kOneDay * threshold) {
    DeleteUnlessCurrent(path);
    return false;
  }
  totalSize += static_cast<std::int64_t>(log_files::Size(path));
  if (totalSize < config_->MaxTotalLogSize()) return false;
  for (std::size_t i = index; i < files.size(); ++i) {
    try {
      DeleteUnlessCurrent(files[i]);
    } catch (...) {
      ReportError("Error occured while checking a log file: {0}", CurrentErrorText());
    }
  }
  return true;
}

void FileWriterBase::DeleteUnlessCurrent(const std::string& path) const {
  // Listed paths and the current one share the folder, so their names identify them.
  if (log_files::FileName(path) != log_files::FileName(logFilePath_)) log_files::Delete(path);
}

}  // namespace kavrik::core::logging::vtr

// The file logger's seam over the operating system's files (POSIX descriptors and
// std::filesystem): open files by mode, positional reads and writes, and the folder listing,
// sizes and deletions that naming, rotation and pruning need.
//
// Every failure throws std::system_error (or std::filesystem::filesystem_error) naming the file;
// callers report it and go on. A LogFile owns its descriptor and closes it on destruction. Files
// are never locked: the writer's own lock serialises access within the process.
// One thread at a time per LogFile; the free functions are safe on any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::core::logging::vtr {

class LogFile {
 public:
  enum class Mode {
    Append,     // write only, every write at the end; created when missing
    ReadWrite,  // positional reads and writes; created when missing
    Read,       // read only; the file must exist
    Replace,    // write only, emptied first; created when missing
  };

  LogFile() = default;
  LogFile(const std::string& path, Mode mode);
  LogFile(LogFile&& other) noexcept;
  LogFile& operator=(LogFile&& other) noexcept;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  std::uint64_t Length() const;

  // Reads exactly out.size() bytes at `offset`; a shorter file is an error.
  void ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
  std::vector<std::uint8_t> ReadAll() const;
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Writes every byte (at the end, for an Append file).
  void Write(std::span<const std::uint8_t> bytes);
  void Truncate(std::uint64_t length);
  // Asks the device to keep what was written (fsync).
  void Sync();
  void Close();

 private:
  [[noreturn]] void Fail(std::string_view what) const;

  int fd_ = -1;
  std::string path_;
};

namespace log_files {

// Full paths of the regular files in `folder` whose names start with `prefix`, sorted by name
// (ascending, or newest first when `descending`, as the names carry their dates).
std::vector<std::string> ListWithPrefix(const std::string& folder, std::string_view prefix, bool descending);
bool Exists(const std::string& path);
std::uint64_t Size(const std::string& path);
// Deletes a log file and the key check an enciphered log keeps beside it, if it has one (with the
// temporary file of a check whose writing a kill cut short); only the log's own deletion throws.
void Delete(const std::string& path);
// Writes `bytes` as the whole file at `path`, or leaves that file as it was: to TemporaryPath
// first, synced, then renamed into place and the folder synced, so that neither a kill nor a
// power loss leaves a part of it. On failure the temporary file is removed and the error thrown.
void ReplaceWhole(const std::string& path, std::span<const std::uint8_t> bytes);
// The temporary file ReplaceWhole writes `path` through.
std::string TemporaryPath(const std::string& path);
// Where the key check of the enciphered log at `path` is kept: a folder of its own beside the log
// (".log-keys"), so that no listing of log files by prefix ever meets it.
std::string KeyCheckPath(const std::string& path);
// The file name without its folder.
std::string FileName(const std::string& path);

}  // namespace log_files

}  // namespace kavrik::core::logging::vtr

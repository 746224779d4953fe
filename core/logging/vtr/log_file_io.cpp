#include "core/logging/vtr/log_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kavrik::core::logging::vtr {

namespace {

int FlagsOf(LogFile::Mode mode) {
  switch (mode) {
    case LogFile::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case LogFile::Mode::ReadWrite: return O_RDWR | O_CREAT;
    case LogFile::Mode::Read: return O_RDONLY;
    case LogFile::Mode::Replace: return O_WRONLY | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

// Keeps the folder's entries (a rename into it) on the device.
void SyncFolder(const std::string& folder) {
  int fd = -1;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + folder);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) throw std::system_error(error, std::generic_category(), "sync " + folder);
}

}  // namespace

LogFile::LogFile(const std::string& path, Mode mode) : path_(path) {
  do {
    fd_ = ::open(path.c_str(), FlagsOf(mode) | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) Fail("open");
}

LogFile::LogFile(LogFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

LogFile::~LogFile() { Close(); }

void LogFile::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void LogFile::Fail(std::string_view what) const {
  throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path_);
}

std::uint64_t LogFile::Length() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail("stat");
  return static_cast<std::uint64_t>(info.st_size);
}

void LogFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read");
    if (n == 0) {
      errno = EIO;
      Fail("short read of");
    }
    done += static_cast<std::size_t>(n);
  }
}

std::vector<std::uint8_t> LogFile::ReadAll() const {
  std::vector<std::uint8_t> bytes(Length());
  ReadAt(0, bytes);
  return bytes;
}

void LogFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write");
    done += static_cast<std::size_t>(n);
  }
}

void LogFile::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write");
    done += static_cast<std::size_t>(n);
  }
}

void LogFile::Truncate(std::uint64_t length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) Fail("truncate");
}

void LogFile::Sync() {
  if (::fsync(fd_) != 0) Fail("sync");
}

namespace log_files {

std::vector<std::string> ListWithPrefix(const std::string& folder, std::string_view prefix, bool descending) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().filename().string().starts_with(prefix)) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end(), [descending](const std::string& a, const std::string& b) {
    return descending ? FileName(b) < FileName(a) : FileName(a) < FileName(b);
  });
  return paths;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::uint64_t Size(const std::string& path) { return std::filesystem::file_size(path); }

void Delete(const std::string& path) {
  std::filesystem::remove(path);
  // Where ".log-keys" cannot be written (or is no folder) the log had no check kept there; such a
  // folder must not stop pruning.
  std::error_code ignored;
  std::filesystem::remove(KeyCheckPath(path), ignored);
  std::filesystem::remove(TemporaryPath(KeyCheckPath(path)), ignored);
}

void ReplaceWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temporary = TemporaryPath(path);
  try {
    LogFile file(temporary, LogFile::Mode::Replace);
    file.Write(bytes);
    file.Sync();
    file.Close();
    std::filesystem::rename(temporary, path);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  SyncFolder(folder.empty() ? "." : folder.string());
}

std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

std::string KeyCheckPath(const std::string& path) {
  const std::filesystem::path log(path);
  return (log.parent_path() / ".log-keys" / log.filename()).string();
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace log_files

}  // namespace kavrik::core::logging::vtr

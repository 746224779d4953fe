#include "platform/engine/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace kavrik::platform::durable_file {

namespace fs = std::filesystem;

namespace {

std::string SystemError(std::string_view step, int error) {
  return fmt::format("{}: {}", step, std::generic_category().message(error));
}

std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return SystemError("write", errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Creates `path` owner-only with `bytes`, durably on disk. The fchmod covers a leftover temporary
// file from an earlier crash, whose wider mode O_CREAT would otherwise keep.
std::string WriteDurably(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return SystemError("create the temporary file", errno);
  std::string error = ::fchmod(fd, 0600) != 0 ? SystemError("fchmod", errno) : WriteAll(fd, bytes);
  if (error.empty() && ::fsync(fd) != 0) error = SystemError("fsync", errno);
  if (::close(fd) != 0 && error.empty()) error = SystemError("close", errno);
  return error;
}

std::string SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return SystemError("open the directory", errno);
  std::string error = ::fsync(fd) != 0 ? SystemError("fsync the directory", errno) : std::string();
  ::close(fd);
  return error;
}

}  // namespace

ReadStatus Read(const fs::path& file, std::size_t limit, std::string& bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::kMissing;
    error = SystemError("open", errno);
    return ReadStatus::kFailed;
  }
  std::array<char, 65536> chunk;
  const std::size_t start = bytes.size();
  while (bytes.size() - start <= limit) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = SystemError("read", errno);
    if (got <= 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return error.empty() ? ReadStatus::kRead : ReadStatus::kFailed;
}

// The rename is the one moment the new file replaces the old: before it the old file is
// untouched, after it the new one is complete and synced.
std::string ReplaceAtomically(const fs::path& file, std::string_view bytes) {
  fs::path temp = file;
  temp += ".tmp";
  std::string error = WriteDurably(temp, bytes);
  if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = SystemError("rename", errno);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  return SyncDirectory(file.parent_path());
}

}  // namespace kavrik::platform::durable_file

#include "core/storage/file_stream_in_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/logging/log.h"
#include "core/storage/file_path.h"
#include "core/storage/io_exceptions.h"

namespace kavrik::core {

namespace {

int OpenFlags(const std::string& path, FileMode mode, FileAccess access) {
  const bool canWrite = access != FileAccess::Read;
  if ((mode == FileMode::Append || mode == FileMode::Truncate || mode == FileMode::Create ||
       mode == FileMode::CreateNew) &&
      !canWrite) {
    throw ArgumentException(
        "Combining FileMode: " + std::string(ToString(mode)) + " with FileAccess: Read is invalid.",
        "access");
  }
  if (mode == FileMode::Append && access != FileAccess::Write) {
    throw ArgumentException("Append access can be requested only in write-only mode.", "access");
  }
  int flags = O_CLOEXEC;
  flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
  switch (mode) {
    case FileMode::CreateNew: return flags | O_CREAT | O_EXCL;
    case FileMode::Create: return flags | O_CREAT | O_TRUNC;
    case FileMode::Open: return flags;
    case FileMode::OpenOrCreate: return flags | O_CREAT;
    case FileMode::Truncate: return flags | O_TRUNC;
    case FileMode::Append: return flags | O_CREAT | O_APPEND;
  }
  throw ArgumentException("Enum value was out of legal range.", "mode: " + path);
}

void LockForShare(int fd, const std::string& path, FileShare share) {
  const int operation = (share == FileShare::None ? LOCK_EX : LOCK_SH) | LOCK_NB;
  int result = 0;
  do {
    result = ::flock(fd, operation);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return;
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    throw IOException(
        "The process cannot access the file '" + path + "' because it is being used by another process.",
        std::error_code(error, std::generic_category()));
  }
  ThrowFileError(error, path);
}

}  // namespace

std::unique_ptr<FileStreamInSystem> FileStreamInSystem::Open(const std::string& path, FileMode mode,
                                                             FileAccess access, FileShare share) {
  const int flags = OpenFlags(path, mode, access);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EEXIST) {
      throw IOException("The file '" + path + "' already exists.",
                        std::error_code(EEXIST, std::generic_category()));
    }
    ThrowFileError(errno, path);
  }
  LockForShare(fd, path, share);
  return std::unique_ptr<FileStreamInSystem>(new FileStreamInSystem(fd, path));
}

FileStreamInSystem::FileStreamInSystem(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), buffer_(fd, path_), stream_(&buffer_) {
  stream_.exceptions(std::ios::badbit);
}

FileStreamInSystem::~FileStreamInSystem() {
  try {
    Dispose();
  } catch (...) {
    Log<FileStreamInSystem>::Error(std::current_exception(), "Error while closing file {0}", path_);
  }
}

void FileStreamInSystem::Flush(bool toDisk) {
  if (fd_ < 0) throw ObjectDisposedException("Cannot access a closed file.");
  buffer_.WritePending();
  if (toDisk && ::fsync(fd_) != 0) ThrowFileError(errno, path_);
}

void FileStreamInSystem::Dispose() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  std::exception_ptr writeError;
  try {
    buffer_.WritePending();
  } catch (...) {
    writeError = std::current_exception();
  }
  // Closing may be where a network file system reports a full quota.
  const int closed = ::close(fd);
  const int closeError = errno;
  if (writeError) std::rethrow_exception(writeError);
  if (closed != 0 && closeError != EINTR) ThrowFileError(closeError, path_);
}

}  // namespace kavrik::core

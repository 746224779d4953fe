#include "core/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/storage/file_path.h"
#include "core/storage/file_stream_in_system.h"
#include "core/storage/io_exceptions.h"
#include "core/storage/storage_transfer_report.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"

namespace kavrik::core {

namespace fs = std::filesystem;

namespace {

// Closes on every path out; a failed close is reported only when nothing else failed first.
class Descriptor {
 public:
  Descriptor(const std::string& path, int flags) : path_(path) {
    do {
      fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) ThrowFileError(errno, path);
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

std::string ReadFile(const std::string& path) {
  Descriptor file(path, O_RDONLY);
  struct stat info {};
  if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, path);
  std::string content;
  char chunk[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowFileError(errno, path);
    if (count == 0) break;
    content.append(chunk, static_cast<std::size_t>(count));
  }
  return content;
}

void WriteFile(const std::string& path, const char* data, std::size_t size) {
  Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  while (size > 0) {
    const ssize_t written = ::write(file.Get(), data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowFileError(errno, path);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  file.Close();
}

std::string StripByteOrderMark(std::string text) {
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

std::uint64_t TextBytes(std::string_view text) { return 2 * static_cast<std::uint64_t>(Utf16Length(text)); }

// Entries of `path` that are (or are not) directories, as `path` combined with each name.
std::vector<std::string> ListEntries(const std::string& path, bool directories) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) ThrowFileError(error.value(), path, PathKind::Directory);
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    if (it->is_directory(ignored) == directories) names.push_back(it->path().filename().string());
  }
  if (error) ThrowFileError(error.value(), path, PathKind::Directory);
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = CombinePath(path, name);
  return names;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

void RequireDirectory(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) ThrowFileError(ENOENT, path, PathKind::Directory);
}

}  // namespace

std::vector<std::string> FileSystem::FileSystemDirectory::GetDirectories(const std::string& path) {
  return ListEntries(path, true);
}

std::vector<std::string> FileSystem::FileSystemDirectory::GetFiles(const std::string& path) {
  return ListEntries(path, false);
}

void FileSystem::FileSystemDirectory::CreateDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) ThrowFileError(error.value(), path, PathKind::Directory);
  if (!fs::is_directory(path, error)) ThrowFileError(EEXIST, path, PathKind::Directory);
}

bool FileSystem::FileSystemDirectory::Exists(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && fs::is_directory(path, ignored);
}

void FileSystem::FileSystemDirectory::Delete(const std::string& path, bool recursive) {
  RequireDirectory(path);
  if (recursive) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) ThrowFileError(error.value(), path, PathKind::Directory);
  } else if (::rmdir(path.c_str()) != 0) {
    ThrowFileError(errno, path, PathKind::Directory);
  }
}

void FileSystem::FileSystemDirectory::Move(const std::string& sourceDirName, const std::string& destDirName) {
  if (!PathExists(sourceDirName)) ThrowFileError(ENOENT, sourceDirName, PathKind::Directory);
  if (PathExists(destDirName)) ThrowFileError(EEXIST, destDirName, PathKind::Directory);
  if (::rename(sourceDirName.c_str(), destDirName.c_str()) != 0) {
    ThrowFileError(errno, destDirName, PathKind::Directory);
  }
}

void FileSystem::FileSystemFile::WriteAllText(const std::string& path, std::string_view contents) {
  WriteFile(path, contents.data(), contents.size());
  ReportStorageOutput(path, TextBytes(contents));
}

void FileSystem::FileSystemFile::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  WriteFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ReportStorageOutput(path, bytes.size());
}

std::string FileSystem::FileSystemFile::ReadAllText(const std::string& path) {
  std::string text = StripByteOrderMark(ReadFile(path));
  ReportStorageInput(path, TextBytes(text));
  return text;
}

std::vector<std::string> FileSystem::FileSystemFile::ReadAllLines(const std::string& path) {
  std::vector<std::string> lines = StringUtil::SplitLines(StripByteOrderMark(ReadFile(path)));
  std::uint64_t amount = 0;
  for (const std::string& line : lines) amount += TextBytes(line);
  ReportStorageInput(path, amount);
  return lines;
}

Bytes FileSystem::FileSystemFile::ReadAllBytes(const std::string& path) {
  const std::string content = ReadFile(path);
  Bytes bytes(content.begin(), content.end());
  ReportStorageInput(path, bytes.size());
  return bytes;
}

bool FileSystem::FileSystemFile::Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void FileSystem::FileSystemFile::Move(const std::string& sourceFileName, const std::string& destFileName) {
  if (!Exists(sourceFileName)) ThrowFileError(ENOENT, sourceFileName);
  if (PathExists(destFileName)) {
    throw IOException("The file '" + destFileName + "' already exists.",
                      std::error_code(EEXIST, std::generic_category()));
  }
  if (::rename(sourceFileName.c_str(), destFileName.c_str()) == 0) return;
  if (errno != EXDEV) ThrowFileError(errno, destFileName);
  const std::string content = ReadFile(sourceFileName);
  WriteFile(destFileName, content.data(), content.size());
  if (::unlink(sourceFileName.c_str()) != 0) ThrowFileError(errno, sourceFileName);
}

void FileSystem::FileSystemFile::Delete(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return;
  const int error = errno;
  std::error_code ignored;
  const fs::path parent = fs::path(path).parent_path();
  if (error == ENOENT && (parent.empty() || fs::is_directory(parent, ignored))) return;  // nothing to delete
  ThrowFileError(error, path, error == ENOENT ? PathKind::Directory : PathKind::File);
}

void FileSystem::FileSystemFile::SetAttributes(const std::string& path, FileAttributes fileAttributes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ThrowFileError(errno, path);
  mode_t mode = info.st_mode & 07777;
  if (HasFlag(fileAttributes, FileAttributes::ReadOnly)) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    mode |= S_IWUSR;
  }
  if (mode != (info.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0) ThrowFileError(errno, path);
}

std::unique_ptr<IFileStreamWrapper> FileSystem::FileStream(const std::string& path, FileMode mode) {
  const FileAccess access = mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite;
  return FileStream(path, mode, access, FileShare::Read);
}

std::unique_ptr<IFileStreamWrapper> FileSystem::FileStream(const std::string& path, FileMode mode,
                                                           FileAccess access, FileShare share) {
  return FileStreamInSystem::Open(path, mode, access, share);
}

}  // namespace kavrik::core

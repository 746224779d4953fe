// The file-system seam of storage code: the real file system (FileSystem) and one held in memory
// (FileSystemInMemory) behind one interface, so that callers' error handling — missing
// directories, refused access, a full disk (IsDiskFull) — behaves alike on both.
//
// Paths are UTF-8 text. Bytes are std::vector<std::uint8_t>. Errors are the kinds of
// core/storage/io_exceptions.h; no operation reports failure any other way.
//
// IFileStreamWrapper owns one open stream: Stream() reads and writes it (a failed read or write
// throws, as the stream's exception mask includes badbit); Flush(toDisk) writes buffered bytes
// out, to the device itself when toDisk is true, and throws on failure every time it is called;
// Dispose() writes what is left and closes (it may throw); the destructor disposes and logs a
// failure instead of throwing.
//
// Implementations take no lock: one thread at a time per object.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/file_enums.h"

namespace kavrik::core {

using Bytes = std::vector<std::uint8_t>;

class IFileStreamWrapper {
 public:
  virtual ~IFileStreamWrapper() = default;
  virtual void Flush(bool toDisk) = 0;
  virtual std::iostream& Stream() = 0;
  virtual void Dispose() = 0;
};

class IFileSystemDirectory {
 public:
  virtual ~IFileSystemDirectory() = default;
  virtual std::vector<std::string> GetDirectories(const std::string& path) = 0;
  virtual std::vector<std::string> GetFiles(const std::string& path) = 0;
  virtual void CreateDirectory(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual void Delete(const std::string& path) = 0;
  virtual void Delete(const std::string& path, bool recursive) = 0;
  virtual void Move(const std::string& sourceDirName, const std::string& destDirName) = 0;
};

class IFileSystemFile {
 public:
  virtual ~IFileSystemFile() = default;
  virtual void WriteAllText(const std::string& path, std::string_view contents) = 0;
  virtual void WriteAllBytes(const std::string& path, const Bytes& bytes) = 0;
  virtual std::string ReadAllText(const std::string& path) = 0;
  virtual std::vector<std::string> ReadAllLines(const std::string& path) = 0;
  virtual Bytes ReadAllBytes(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual void Move(const std::string& sourceFileName, const std::string& destFileName) = 0;
  virtual void Delete(const std::string& path) = 0;
  virtual void SetAttributes(const std::string& path, FileAttributes fileAttributes) = 0;
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  virtual IFileSystemDirectory& Directory() = 0;
  virtual IFileSystemFile& File() = 0;
  virtual std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode) = 0;
  virtual std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode,
                                                         FileAccess access, FileShare share) = 0;
};

}  // namespace kavrik::core

// FileSystem: the real file system (std::filesystem and POSIX) behind IFileSystem.
//
// Each operation is the platform's operation of the same name; errors reach the caller as the
// kinds of io_exceptions.h with their errno (a full disk therefore reads as IsDiskFull). Listings
// are sorted by name. Text is written and read as UTF-8 (a leading UTF-8 byte-order mark is
// dropped when reading); ReadAllLines splits at "\r\n", "\r" and "\n". File Delete of a missing
// file in an existing directory does nothing. SetAttributes honours ReadOnly (write permission
// removed) and otherwise gives the owner write permission back.
//
// Every successful whole-file read and write is reported to the storage profiler, when one is
// active: text as 2 bytes per UTF-16 unit, bytes as their count.
//
// Stateless besides its two parts; any thread (the file system itself arbitrates).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/storage/i_file_system.h"

namespace kavrik::core {

class FileSystem final : public IFileSystem {
 public:
  class FileSystemDirectory final : public IFileSystemDirectory {
   public:
    std::vector<std::string> GetDirectories(const std::string& path) override;
    std::vector<std::string> GetFiles(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Delete(const std::string& path) override { Delete(path, false); }
    void Delete(const std::string& path, bool recursive) override;
    void Move(const std::string& sourceDirName, const std::string& destDirName) override;
  };

  class FileSystemFile final : public IFileSystemFile {
   public:
    void WriteAllText(const std::string& path, std::string_view contents) override;
    void WriteAllBytes(const std::string& path, const Bytes& bytes) override;
    std::string ReadAllText(const std::string& path) override;
    std::vector<std::string> ReadAllLines(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Move(const std::string& sourceFileName, const std::string& destFileName) override;
    void Delete(const std::string& path) override;
    void SetAttributes(const std::string& path, FileAttributes fileAttributes) override;
  };

  IFileSystemDirectory& Directory() override { return directory_; }
  IFileSystemFile& File() override { return file_; }
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode) override;
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode, FileAccess access,
                                                 FileShare share) override;

 private:
  FileSystemDirectory directory_;
  FileSystemFile file_;
};

}  // namespace kavrik::core

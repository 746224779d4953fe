// FileSystemInMemory: a file system held in a tree of maps, for tests of storage code; it can
// pretend that the disk is full (StorageIsFull).
//
// The tree: an InMemoryDirectory maps names to entries, each either a nested directory or the
// bytes of a file. A path starting with "/" is absolute; any other is taken relative to the
// working directory given at construction. Paths split at "/" and "\", empty parts dropped.
//
// Errors are the platform's kinds with these texts (others: "Could not find a part of the path
// '<path>'." and "Access to the path '<path>' is denied."):
// - a part of a path that names a file: IOException "The directory specified by path is a file";
// - GetDirectories/GetFiles of a missing directory: DirectoryNotFoundException "The specified
//   path is not found or is invalid (for example, it is on an unmapped drive).";
// - directory Delete of a file: IOException "A file with the same name and location specified by
//   path exists."; of a non-empty directory without recursive: IOException "The directory
//   specified by path is not empty.";
// - directory Move: missing source "The path specified by sourceDirName is invalid (for example,
//   it is on an unmapped drive)."; existing destination IOException "destDirName already exists.
//   See the Note in the Remarks section."; missing destination parent the same text as a missing
//   source without the final full stop; a destination inside the source IOException "The
//   destination directory is inside the source directory." (such a move would lose the tree);
// - file WriteAllBytes of non-empty bytes while StorageIsFull: ExternalException "Disk Full" with
//   error code 0x27; ReadAllBytes or Delete of a directory: UnauthorizedAccessException "path
//   specified a directory."; file Move of a missing source: FileLoadException "sourceFileName was
//   not found."; onto an existing destination: IOException "destFileName already exists.";
// - SetAttributes: NotImplementedException.
// ReadAllLines splits at "\n", so text ending in a line feed ends in an empty line.
//
// FileStream (access and share are ignored): Open gives a stream over a copy of the file's bytes
// (changes are not written back); Create and CreateNew (which first deletes the file) make sure
// the file exists, then give an empty stream whose contents replace the file when it is disposed
// and whose flush fails with "Disk Full" (0x27) while StorageIsFull. Other modes:
// NotImplementedException.
//
// Not synchronised: one thread at a time, streams included.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/storage/i_file_system.h"

namespace kavrik::core {

struct InMemoryDirectory;

struct InMemoryEntry {
  std::variant<std::shared_ptr<InMemoryDirectory>, Bytes> value;

  bool IsDirectory() const { return value.index() == 0; }
};

struct InMemoryDirectory {
  std::map<std::string, InMemoryEntry, std::less<>> entries;
};

class FileSystemInMemory final : public IFileSystem {
 public:
  struct State {
    std::shared_ptr<InMemoryDirectory> root;
    std::string cwd;
    bool StorageIsFull = false;
  };

  class FileSystemDirectoryInMemory final : public IFileSystemDirectory {
   public:
    explicit FileSystemDirectoryInMemory(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::vector<std::string> GetDirectories(const std::string& path) override;
    std::vector<std::string> GetFiles(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Delete(const std::string& path) override { Delete(path, false); }
    void Delete(const std::string& path, bool recursive) override;
    void Move(const std::string& sourceDirName, const std::string& destDirName) override;

   private:
    std::vector<std::string> List(const std::string& path, bool directories, const std::string& prefix);
    std::shared_ptr<State> state_;
  };

  class FileSystemFileInMemory final : public IFileSystemFile {
   public:
    explicit FileSystemFileInMemory(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void WriteAllText(const std::string& path, std::string_view contents) override;
    void WriteAllBytes(const std::string& path, const Bytes& bytes) override;
    std::string ReadAllText(const std::string& path) override;
    std::vector<std::string> ReadAllLines(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Move(const std::string& sourceFileName, const std::string& destFileName) override;
    void Delete(const std::string& path) override;
    void SetAttributes(const std::string& path, FileAttributes fileAttributes) override;

   private:
    std::shared_ptr<State> state_;
  };

  static constexpr std::string_view Separator = "/";

  // An absent root becomes an empty directory. The tree is shared with the caller.
  explicit FileSystemInMemory(std::shared_ptr<InMemoryDirectory> root = nullptr, std::string cwd = "/");

  bool StorageIsFull() const { return state_->StorageIsFull; }
  void SetStorageIsFull(bool full) { state_->StorageIsFull = full; }
  const std::shared_ptr<InMemoryDirectory>& Root() const { return state_->root; }

  IFileSystemDirectory& Directory() override { return directory_; }
  IFileSystemFile& File() override { return file_; }
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode) override;
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode, FileAccess access,
                                                 FileShare share) override;

 private:
  std::shared_ptr<State> state_;
  FileSystemDirectoryInMemory directory_;
  FileSystemFileInMemory file_;
};

}  // namespace kavrik::core

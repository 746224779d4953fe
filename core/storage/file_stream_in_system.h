// FileStreamInSystem: a stream over a real file, as FileSystem::FileStream opens it.
//
// Open follows the platform's FileMode rules (CreateNew fails on an existing file, Open and
// Truncate on a missing one, Append writes at the end and allows writing only) and FileShare
// rules (None takes an exclusive advisory lock, anything else a shared one; a lock held elsewhere
// fails with IOException). Flush(true) also asks the device to keep the bytes (fsync). Disposing
// writes the rest and closes the file; a failure of either throws after the file is closed.
//
// Owned by its caller; one thread at a time.
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "core/storage/fd_stream_buf.h"
#include "core/storage/i_file_system.h"

namespace kavrik::core {

class FileStreamInSystem final : public IFileStreamWrapper {
 public:
  static std::unique_ptr<FileStreamInSystem> Open(const std::string& path, FileMode mode, FileAccess access,
                                                  FileShare share);
  ~FileStreamInSystem() override;

  void Flush(bool toDisk) override;
  std::iostream& Stream() override { return stream_; }
  void Dispose() override;

 private:
  FileStreamInSystem(int fd, std::string path);

  int fd_;
  std::string path_;
  FdStreamBuf buffer_;
  std::iostream stream_;
};

}  // namespace kavrik::core

// Streams of the in-memory file system.
//
// OnDisposeStream: a memory stream with two actions. Flushing it (flush(), or Flush of its
// wrapper) runs actionFlush first — whose exception reaches the caller — and then the memory
// stream's own flush; Dispose runs actionDispose once with the stream.
//
// FileStreamInMemory: the wrapper FileSystemInMemory::FileStream hands out (the mode rules are
// in file_system_in_memory.h). Disposing it disposes its stream, so a stream opened for creating
// writes its whole contents over the file then; that write may throw (a full disk). The
// destructor disposes and logs such a failure.
//
// One thread at a time.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "core/storage/file_system_in_memory.h"
#include "core/storage/i_file_system.h"

namespace kavrik::core {

class OnDisposeStream final : public std::iostream {
 public:
  OnDisposeStream(std::function<void(OnDisposeStream&)> actionDispose, std::function<void()> actionFlush);
  OnDisposeStream(const OnDisposeStream&) = delete;
  OnDisposeStream& operator=(const OnDisposeStream&) = delete;

  // Everything written so far.
  Bytes ToArray() const;
  void Dispose();

 private:
  class FlushingBuffer final : public std::stringbuf {
   public:
    explicit FlushingBuffer(std::function<void()> actionFlush) : actionFlush_(std::move(actionFlush)) {}

   protected:
    int sync() override;

   private:
    std::function<void()> actionFlush_;
  };

  FlushingBuffer buffer_;
  std::function<void(OnDisposeStream&)> actionDispose_;
  bool disposed_ = false;
};

class FileStreamInMemory final : public IFileStreamWrapper {
 public:
  static std::unique_ptr<FileStreamInMemory> Open(const std::string& path, FileMode mode,
                                                  const std::shared_ptr<FileSystemInMemory::State>& state);
  ~FileStreamInMemory() override;

  void Flush(bool toDisk) override;
  std::iostream& Stream() override { return *stream_; }
  void Dispose() override;

 private:
  FileStreamInMemory(std::unique_ptr<std::iostream> stream, OnDisposeStream* disposing)
      : stream_(std::move(stream)), disposing_(disposing) {}

  std::unique_ptr<std::iostream> stream_;
  OnDisposeStream* disposing_;  // stream_ itself when it was opened for creating, else nullptr
};

}  // namespace kavrik::core

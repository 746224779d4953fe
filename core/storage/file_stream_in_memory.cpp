#include "core/storage/file_stream_in_memory.h"

#include "core/logging/log.h"
#include "core/storage/io_exceptions.h"

namespace kavrik::core {

int OnDisposeStream::FlushingBuffer::sync() {
  if (actionFlush_) actionFlush_();
  return std::stringbuf::sync();
}

OnDisposeStream::OnDisposeStream(std::function<void(OnDisposeStream&)> actionDispose,
                                 std::function<void()> actionFlush)
    : std::iostream(nullptr), buffer_(std::move(actionFlush)), actionDispose_(std::move(actionDispose)) {
  rdbuf(&buffer_);
  exceptions(std::ios::badbit);
}

Bytes OnDisposeStream::ToArray() const {
  const std::string contents = buffer_.str();
  return Bytes(contents.begin(), contents.end());
}

void OnDisposeStream::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (actionDispose_) actionDispose_(*this);
}

std::unique_ptr<FileStreamInMemory> FileStreamInMemory::Open(
    const std::string& path, FileMode mode, const std::shared_ptr<FileSystemInMemory::State>& state) {
  FileSystemInMemory::FileSystemFileInMemory file(state);
  if (mode == FileMode::Open) {
    const Bytes bytes = file.ReadAllBytes(path);
    auto stream = std::make_unique<std::stringstream>(std::string(bytes.begin(), bytes.end()));
    stream->exceptions(std::ios::badbit);
    return std::unique_ptr<FileStreamInMemory>(new FileStreamInMemory(std::move(stream), nullptr));
  }
  if (mode != FileMode::Create && mode != FileMode::CreateNew) throw NotImplementedException();
  if (mode == FileMode::CreateNew && file.Exists(path)) file.Delete(path);
  if (!file.Exists(path)) file.WriteAllBytes(path, {});
  auto stream = std::make_unique<OnDisposeStream>(
      [file, path](OnDisposeStream& written) mutable { file.WriteAllBytes(path, written.ToArray()); },
      [state] {
        if (state->StorageIsFull) throw ExternalException("Disk Full", hresult::kHandleDiskFull);
      });
  OnDisposeStream* disposing = stream.get();
  return std::unique_ptr<FileStreamInMemory>(new FileStreamInMemory(std::move(stream), disposing));
}

FileStreamInMemory::~FileStreamInMemory() {
  try {
    Dispose();
  } catch (...) {
    Log<FileStreamInMemory>::Error(std::current_exception(),
                                   "Error while disposing an in-memory file stream");
  }
}

void FileStreamInMemory::Flush(bool /*toDisk*/) {
  // Straight to the buffer: a stream that failed once would skip its flush through the stream.
  stream_->rdbuf()->pubsync();
}

void FileStreamInMemory::Dispose() {
  if (disposing_ != nullptr) disposing_->Dispose();
}

}  // namespace kavrik::core

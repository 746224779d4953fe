// FdStreamBuf: a buffered std::streambuf over an open POSIX file descriptor, for the real file
// system's streams.
//
// Reads fill a buffer from the descriptor; writes collect in a buffer that goes out when full,
// on sync (flush) and on seeking. A failing read, write or seek throws IOException (or the kind
// ThrowFileError gives) with the errno, so a stream whose exception mask holds badbit hands the
// caller the real cause — ENOSPC and EDQUOT included, which IsDiskFull recognises. The
// descriptor is not owned: the caller closes it after the last sync.
//
// One thread at a time.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace kavrik::core {

class FdStreamBuf final : public std::streambuf {
 public:
  FdStreamBuf(int fd, std::string path);
  FdStreamBuf(const FdStreamBuf&) = delete;
  FdStreamBuf& operator=(const FdStreamBuf&) = delete;

  // Writes every buffered byte to the descriptor; throws on failure.
  void WritePending();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  void WriteFully(const char* data, std::size_t count);
  void DropReadBuffer();

  static constexpr std::size_t kBufferSize = 8192;

  int fd_;
  std::string path_;
  std::array<char, kBufferSize> output_{};
  std::array<char, kBufferSize> input_{};
};

}  // namespace kavrik::core

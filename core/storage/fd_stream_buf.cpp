#include "core/storage/fd_stream_buf.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/storage/file_path.h"

namespace kavrik::core {

FdStreamBuf::FdStreamBuf(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
  setp(output_.data(), output_.data() + output_.size());
  setg(input_.data(), input_.data(), input_.data());
}

void FdStreamBuf::WriteFully(const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd_, data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path_);
    }
    data += written;
    count -= static_cast<std::size_t>(written);
  }
}

void FdStreamBuf::WritePending() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // The buffer is emptied first: bytes that failed to go out are not retried by the next write.
  setp(output_.data(), output_.data() + output_.size());
  if (pending > 0) WriteFully(output_.data(), pending);
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type ch) {
  WritePending();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

std::streamsize FdStreamBuf::xsputn(const char* data, std::streamsize count) {
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (count <= room) {
    std::memcpy(pptr(), data, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  WritePending();
  WriteFully(data, static_cast<std::size_t>(count));
  return count;
}

int FdStreamBuf::sync() {
  WritePending();
  return 0;
}

FdStreamBuf::int_type FdStreamBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  WritePending();
  ssize_t count = 0;
  do {
    count = ::read(fd_, input_.data(), input_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) ThrowFileError(errno, path_);
  setg(input_.data(), input_.data(), input_.data() + count);
  return count == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

void FdStreamBuf::DropReadBuffer() { setg(input_.data(), input_.data(), input_.data()); }

FdStreamBuf::pos_type FdStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                           std::ios_base::openmode /*which*/) {
  WritePending();
  int whence = SEEK_SET;
  if (direction == std::ios_base::cur) {
    whence = SEEK_CUR;
    offset -= static_cast<off_type>(egptr() - gptr());  // bytes read ahead but not yet taken
  } else if (direction == std::ios_base::end) {
    whence = SEEK_END;
  }
  DropReadBuffer();
  const off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (position < 0) return pos_type(off_type(-1));
  return pos_type(static_cast<off_type>(position));
}

FdStreamBuf::pos_type FdStreamBuf::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace kavrik::core

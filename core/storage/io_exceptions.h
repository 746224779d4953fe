// The errors of file and storage work, with the kinds callers tell apart.
//
// Every kind derives from SystemException, which carries the platform's numeric error code
// (HResult, as the original platform numbers it) and, for errors that came from the operating
// system, the POSIX error (SystemError(), empty otherwise). The POSIX error is kept apart from
// HResult so that an errno value can never be mistaken for one of the platform's codes.
//
//   IOException                  input/output failure (COR_E_IO unless given)
//     DirectoryNotFoundException a directory of the path is missing
//     FileNotFoundException      the file is missing
//     FileLoadException          the file could not be loaded
//   UnauthorizedAccessException  access refused, or a directory where a file was expected
//   ExternalException            a failure reported by an outside layer with its own code
//   NotImplementedException      the operation is not available here
// and ObjectDisposedException (an InvalidOperationException) for work on a closed stream.
//
// IsDiskFull tells a full disk whatever the source: the platform's codes 0x27 (handle disk full)
// and 0x70 (disk full), taken to their low 16 bits, and on this platform ENOSPC and EDQUOT.
//
// Immutable after construction; any thread.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <system_error>

#include "core/util/exception.h"

namespace kavrik::core {

class SystemException : public Exception {
 public:
  SystemException(std::string message, std::int32_t hresult, std::error_code systemError = {})
      : Exception(std::move(message)), hresult_(hresult), systemError_(systemError) {}

  std::int32_t HResult() const { return hresult_; }
  const std::error_code& SystemError() const { return systemError_; }

 private:
  std::int32_t hresult_;
  std::error_code systemError_;
};

namespace hresult {
inline constexpr std::int32_t kIo = static_cast<std::int32_t>(0x80131620);
inline constexpr std::int32_t kDirectoryNotFound = static_cast<std::int32_t>(0x80070003);
inline constexpr std::int32_t kFileNotFound = static_cast<std::int32_t>(0x80070002);
inline constexpr std::int32_t kFileLoad = static_cast<std::int32_t>(0x80131621);
inline constexpr std::int32_t kUnauthorizedAccess = static_cast<std::int32_t>(0x80070005);
inline constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kNotImplemented = static_cast<std::int32_t>(0x80004001);
inline constexpr std::int32_t kHandleDiskFull = 0x27;
inline constexpr std::int32_t kDiskFull = 0x70;
}  // namespace hresult

class IOException : public SystemException {
 public:
  explicit IOException(std::string message, std::error_code systemError = {},
                       std::int32_t hresult = hresult::kIo)
      : SystemException(std::move(message), hresult, systemError) {}
};

class DirectoryNotFoundException : public IOException {
 public:
  explicit DirectoryNotFoundException(std::string message, std::error_code systemError = {})
      : IOException(std::move(message), systemError, hresult::kDirectoryNotFound) {}
};

class FileNotFoundException : public IOException {
 public:
  explicit FileNotFoundException(std::string message, std::error_code systemError = {})
      : IOException(std::move(message), systemError, hresult::kFileNotFound) {}
};

class FileLoadException : public IOException {
 public:
  explicit FileLoadException(std::string message) : IOException(std::move(message), {}, hresult::kFileLoad) {}
};

class UnauthorizedAccessException : public SystemException {
 public:
  explicit UnauthorizedAccessException(std::string message, std::error_code systemError = {})
      : SystemException(std::move(message), hresult::kUnauthorizedAccess, systemError) {}
};

class ExternalException : public SystemException {
 public:
  explicit ExternalException(std::string message, std::int32_t errorCode = hresult::kFail)
      : SystemException(std::move(message), errorCode) {}
  std::int32_t ErrorCode() const { return HResult(); }
};

class NotImplementedException : public SystemException {
 public:
  explicit NotImplementedException(std::string message = "The method or operation is not implemented.")
      : SystemException(std::move(message), hresult::kNotImplemented) {}
};

// Work asked of an object that has been disposed.
class ObjectDisposedException : public InvalidOperationException {
  using InvalidOperationException::InvalidOperationException;
};

bool IsDiskFull(const std::exception& error);
bool IsDiskFull(const std::exception_ptr& error);

}  // namespace kavrik::core

#include "core/storage/io_exceptions.h"

#include <cerrno>

namespace kavrik::core {

bool IsDiskFull(const std::exception& error) {
  const auto* system = dynamic_cast<const SystemException*>(&error);
  if (system == nullptr) return false;
  const std::int32_t code = system->HResult() & 0xFFFF;
  if (code == hresult::kHandleDiskFull || code == hresult::kDiskFull) return true;
  const std::error_code& posix = system->SystemError();
  // On POSIX both categories carry errno values.
  const bool isErrno =
      posix.category() == std::generic_category() || posix.category() == std::system_category();
  return isErrno && (posix.value() == ENOSPC || posix.value() == EDQUOT);
}

bool IsDiskFull(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return IsDiskFull(e);
  } catch (...) {
    return false;
  }
}

}  // namespace kavrik::core

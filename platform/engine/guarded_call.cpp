#include "platform/engine/guarded_call.h"

#include <exception>

#include "platform/engine/console.h"

namespace kavrik::platform {

void LogCaughtException(std::string_view where) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      Console::Instance().Write(LogType::Exception, error.what(), where);
    } catch (...) {
      Console::Instance().Write(LogType::Exception, "unknown exception", where);
    }
  } catch (...) {
    // The console itself failed (out of memory): nothing more can be reported.
  }
}

}  // namespace kavrik::platform

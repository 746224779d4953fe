// GuardedCall: runs game code on the engine's behalf (a hook, a routine step, a named method, an
// event handler) so that no exception escapes into the frame: a caught exception is written to the
// Console as an exception, with the text of `where()` (built only then) as its trace line.
// Any thread; the Console is thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::platform {

// Writes the exception now being handled; call only inside a catch block.
void LogCaughtException(std::string_view where) noexcept;

// True when `body` returned normally.
template <typename Body, typename Where>
bool GuardedCall(Body&& body, Where&& where) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    try {
      const std::string place = where();
      LogCaughtException(place);
    } catch (...) {
      LogCaughtException("(unknown place)");
    }
    return false;
  }
}

}  // namespace kavrik::platform

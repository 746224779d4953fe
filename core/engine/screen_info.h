// ScreenInfo: safe readers of the screen's size in pixels and its density. A reader whose engine
// call fails logs "ScreenInfo.<Name> threw an exception." at Error (source ScreenInfoLog) and
// returns 0. Main thread.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "core/logging/log.h"

namespace kavrik::core {

// Names the log source of ScreenInfo.
class ScreenInfoLog {};

class ScreenInfo {
 public:
  static std::int32_t Width();
  static std::int32_t Height();
  static float Dpi();

  // `read()`, or 0 with `failureText` logged when it throws.
  template <typename T, typename Read>
  static T ReadOrZero(std::string_view failureText, Read&& read) {
    try {
      return static_cast<T>(read());
    } catch (...) {
      Log<ScreenInfoLog>::Error(std::current_exception(), failureText);
      return T{};
    }
  }
};

}  // namespace kavrik::core

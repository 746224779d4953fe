#include "core/engine/screen_info.h"

#include "platform/ui/screen.h"

namespace kavrik::core {

std::int32_t ScreenInfo::Width() {
  return ReadOrZero<std::int32_t>("ScreenInfo.Width threw an exception.",
                                  [] { return platform::Screen::Instance().Width(); });
}

std::int32_t ScreenInfo::Height() {
  return ReadOrZero<std::int32_t>("ScreenInfo.Height threw an exception.",
                                  [] { return platform::Screen::Instance().Height(); });
}

float ScreenInfo::Dpi() {
  return ReadOrZero<float>("ScreenInfo.Dpi threw an exception.",
                           [] { return platform::Screen::Instance().Dpi(); });
}

}  // namespace kavrik::core

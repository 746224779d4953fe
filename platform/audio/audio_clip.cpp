/*
 * Builds clips whose length is finite and not negative, whatever number is passed in.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

double CheckedLength(const std::string& name, double seconds) {
  if (std::isfinite(seconds) && seconds >= 0.0) return seconds;
  Console::Instance().LogError(
      fmt::format("AudioClip \"{0}\": {1} is not a length in seconds; 0 is used", name, seconds));
  return 0.0;
}

}  // namespace

// The check reads name_, not the parameter, which has been moved from; this relies on name_ being
// declared before length_.
AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(CheckedLength(name_, lengthSeconds)) {}

}  // namespace kavrik::platform

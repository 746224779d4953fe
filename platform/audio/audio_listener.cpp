/*
 * Holds one master volume for the process, kept within [0, 1].
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

AudioListener& AudioListener::Instance() {
  static AudioListener listener;
  return listener;
}

void AudioListener::SetVolume(float volume) {
  // Checked before clamping because std::clamp lets NaN through and would quietly turn infinity
  // into 1.
  if (!std::isfinite(volume)) {
    Console::Instance().LogError(fmt::format("AudioListener: {0} is not a volume", volume));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace kavrik::platform

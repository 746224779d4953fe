// IAudioService: plays the music track and the effects by sound type. PlaySfx returns the effect's
// id (0: nothing played), which StopSfx takes. Main thread only.
#pragma once

#include <cstdint>

#include "app/audio/sound_type.h"

namespace kavrik::app::audio {

class IAudioService {
 public:
  virtual ~IAudioService() = default;
  virtual void PlayMusic(SoundType type) = 0;
  virtual void StopMusic(bool fade, float fadeInOutTime) = 0;
  virtual std::uint64_t PlaySfx(SoundType type, bool loop) = 0;
  virtual void StopSfx(std::uint64_t id) = 0;
};

}  // namespace kavrik::app::audio

// AudioService: the IAudioService of the game: a scene component that plays the catalogue's clips
// through its AudioMixerService. When created it prepares the catalogue and starts its download.
// Music: asking for the type already playing does nothing; a type whose clip is not loaded is a
// Warn line and changes nothing. Effects play on the "Sfx" track at volume 1; a missing clip is a
// Warn line and gives 0. Without a mixer service nothing plays.
//
// Owned by the engine (kept across scene changes by start-up); the mixer service is a component
// it does not own (held weakly). Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "app/audio/audio_catalog.h"
#include "app/audio/audio_mixer_service.h"
#include "app/audio/i_audio_service.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kavrik::app::audio {

class AudioService final : public platform::Component, public IAudioService {
 public:
  AudioService(AudioMixerService* audioMixerService, std::shared_ptr<AudioCatalog> audioCatalog)
      : audioMixerService_(audioMixerService), audioCatalog_(std::move(audioCatalog)) {}

  void PlayMusic(SoundType type) override;
  void StopMusic(bool fade, float fadeInOutTime) override;
  std::uint64_t PlaySfx(SoundType type, bool loop) override;
  void StopSfx(std::uint64_t id) override;
  // Gives back the held music clip's loaded asset.
  void UnloadMusicClip();

  std::optional<SoundType> CurrentPlayingMusic() const { return currentPlayingMusic_; }

 protected:
  void Awake() override;
  // A destroyed service is no longer the audio manager's.
  void OnDestroy() override;

 private:
  std::shared_ptr<platform::AudioClip> ClipOf(SoundType type) const;

  platform::ObjectRef<AudioMixerService> audioMixerService_;
  std::shared_ptr<AudioCatalog> audioCatalog_;
  std::shared_ptr<platform::AudioClip> backgroundMusic_;
  std::optional<SoundType> backgroundMusicType_;
  std::optional<SoundType> currentPlayingMusic_;
};

}  // namespace kavrik::app::audio

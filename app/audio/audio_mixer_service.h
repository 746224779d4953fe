// AudioMixerService: the scene component that plays through the sound mixer: one music source
// and a fixed pool of effect sources, children of its scene object, routed to the mixer's groups.
//
// Created with its mixer and pool size (nothing at all is set up without a mixer, and then nothing
// plays). The group "Background" is the music's output; every other group is a track effects can
// be played on by name. Volumes (0 to 1) go to the mixer's exposed "MusicVolume" and "SfxVolume"
// in decibels (ToDecibels). PlaySfx returns a new effect id (the first is 1; ids never repeat),
// or 0 for an unknown track, no clip, volume 0 or a full pool (a playing effect is never cut
// off); a non-looping effect frees its source after its clip's length, a looping one at StopSfx.
// An unknown or stale id given to StopSfx does nothing. StopMusic with a fade tweens the music's
// volume to 0 and then stops it.
//
// Owned by the engine. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace kavrik::app::audio {

class AudioMixerService final : public platform::Component {
 public:
  static constexpr std::string_view BackgroundMusicGroup = "Background";
  static constexpr std::string_view SfxGroup = "Sfx";
  static constexpr std::string_view MusicVolumeParam = "MusicVolume";
  static constexpr std::string_view SfxVolumeParam = "SfxVolume";
  static constexpr float MuteValue = -80.0f;
  static constexpr float MaxVolumeValue = 0.0f;

  struct TrackInfo {
    std::string Name;
    std::shared_ptr<platform::AudioMixerGroup> Group;
  };
  struct AudioPoolItem {
    platform::AudioSource* source = nullptr;  // a child of this component's object
    bool IsPlaying = false;
    std::uint64_t Id = 0;
  };

  AudioMixerService(std::shared_ptr<platform::AudioMixer> audioMixer, int sfxPoolSize)
      : audioMixer_(std::move(audioMixer)), sfxPoolSize_(sfxPoolSize) {}

  // -80 below 0, else min(value, 1) x 80 - 80.
  static float ToDecibels(float value);

  float MusicVolume() const { return musicVolume_; }
  void SetMusicVolume(float value);
  float SfxVolume() const { return sfxVolume_; }
  void SetSfxVolume(float value);

  void PlayMusic(std::shared_ptr<platform::AudioClip> clip, float volume);
  void StopMusic(bool fade, float fadeTime);
  std::uint64_t PlaySfx(std::string_view track, std::shared_ptr<platform::AudioClip> clip, float volume,
                        bool loop);
  void StopSfx(std::uint64_t id);

  platform::AudioSource* MusicSource() const { return musicAudioSource_; }
  const std::vector<AudioPoolItem>& Pool() const { return audioPool_; }

 protected:
  void Awake() override;

 private:
  platform::AudioSource* CreateSource(const char* name);
  static void StopSource(platform::AudioSource& source);
  void SetVolumeParameter(std::string_view parameter, float value);
  platform::Enumerator StopAfter(std::uint64_t id, double seconds);

  std::shared_ptr<platform::AudioMixer> audioMixer_;
  int sfxPoolSize_;
  std::vector<platform::AudioSource*> sfxAudioSources_;
  platform::AudioSource* musicAudioSource_ = nullptr;
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
  std::map<std::string, TrackInfo, std::less<>> tracks_;
  std::vector<AudioPoolItem> audioPool_;
  std::map<std::uint64_t, std::size_t> activePool_;  // effect id -> pool index
  std::uint64_t idCounter_ = 0;
};

}  // namespace kavrik::app::audio

// AudioSource: a component that plays clips, silently: playback is state that advances with the
// frames, and each audible change goes to the AudioPlaybackLog.
//
// Settings: clip, loop, volume [0, 1], pitch [-3, 3] (clamped), mute, play-on-awake (true by
// default: the source plays its clip whenever it is enabled on an active object), and the mixer
// group its output is routed to.
//
// Playback:
//   - Play starts the clip from 0 (again, if it plays or is paused). Play and PlayOneShot need the
//     source enabled on an active object (else a console warning and nothing); Play without a clip
//     does nothing.
//   - Time advances in Update, by the frame's unscaled time times |pitch| (sound ignores the time
//     scale), from the frame after the one in which playing began. When a non-looping clip's length
//     is reached (within a microsecond) it ends: IsPlaying turns false in that frame's Update and
//     Time goes back to 0. A looping clip wraps and keeps playing.
//   - PlayOneShot plays another clip (volume times volumeScale) over whatever plays, without
//     touching the clip, IsPlaying or Time; each one-shot ends after its own clip length.
//   - Pause holds the clip and the one-shots; UnPause resumes them. IsPlaying is false while paused.
//   - Stop ends the clip and every one-shot; Time goes back to 0. Changing the clip stops the old
//     one. Disabling the source, or deactivating its object, stops it.
//
// Cloning copies the settings, not the playback: the copy starts stopped (and plays on awake when
// so set). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_playback_log.h"

namespace kavrik::platform {

class AudioSource final : public Cloneable<AudioSource> {
 public:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    double time = 0.0;
    std::uint64_t startFrame = 0;
  };

  AudioSource() = default;
  AudioSource(const AudioSource& other) : Cloneable(other), settings_(other.settings_) {}

  const std::shared_ptr<AudioClip>& Clip() const { return settings_.clip; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop) { settings_.loop = loop; }
  float Volume() const { return settings_.volume; }
  void SetVolume(float volume);
  float Pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);
  bool Mute() const { return settings_.mute; }
  void SetMute(bool mute) { settings_.mute = mute; }
  bool PlayOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { settings_.playOnAwake = playOnAwake; }
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return settings_.output; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    settings_.output = std::move(group);
  }

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  // The position in the clip, in seconds; 0 when stopped.
  double Time() const { return time_; }
  // Clamped to [0, clip length]; a non-finite value is refused with a console error.
  void SetTime(double seconds);
  const std::vector<OneShot>& OneShots() const { return oneShots_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Settings {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> output;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
  };

  bool CanPlay(const char* operation) const;
  void AdvanceClip(double step);
  void AdvanceOneShots(double step, std::uint64_t frame);
  void Record(AudioEventKind kind, const AudioClip* clip, float volume) const;

  Settings settings_;
  bool playing_ = false;  // the clip has a voice (it may be paused)
  bool paused_ = false;
  double time_ = 0.0;
  std::uint64_t startFrame_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace kavrik::platform

// AudioManager: the game's one way to sound: the player's sound, music and vibration switches and
// the forwarding of music and effects to the installed IAudioService.
//
// Created on first use (Instance), reading the switches from the game preferences ("PrefKeySoundOn",
// "PrefKeyMusicOn", "PrefKeyVibrationOn", each true when missing or when there are no preferences
// yet). SetSoundOn and SetMusicOn change the switch only (turning music off stops it with a 2 s
// fade); SetSettings sets all three and stores them in one write (sound, vibration, music) and
// saves. The music switch decides PlayMusic, the sound switch PlaySfx (0 when off); StopMusic and
// StopSfx always pass through. Without a service nothing plays (PlaySfx gives 0).
//
// Process-wide; the service is not owned (start-up's component; it clears itself when destroyed
// through SetAudioService(nullptr)). Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/audio/i_audio_service.h"

namespace kavrik::app::audio {

inline constexpr float MusicFadeInOutTime = 2.0f;

class AudioManager {
 public:
  static constexpr const char* PrefKeySoundOn = "PrefKeySoundOn";
  static constexpr const char* PrefKeyMusicOn = "PrefKeyMusicOn";
  static constexpr const char* PrefKeyVibrationOn = "PrefKeyVibrationOn";

  static AudioManager& Instance();
  // The instance if it was made, without making it.
  static AudioManager* ExistingInstance() { return instance_.get(); }
  // For tests: the next Instance() is made anew (reading the preferences again).
  static void ResetInstance();

  void SetAudioService(IAudioService* service) { audioService_ = service; }
  IAudioService* AudioService() const { return audioService_; }

  bool IsSoundOn() const { return isSoundOn_; }
  bool IsMusicOn() const { return isMusicOn_; }
  bool IsVibrationOn() const { return isVibrationOn_; }
  void SetSoundOn(bool value) { isSoundOn_ = value; }
  void SetMusicOn(bool value);
  void SetVibrationOn(bool value) { isVibrationOn_ = value; }
  void SetSettings(bool soundOn, bool vibrationOn, bool musicOn);

  void CheckInitialMusicSetting();
  void PlayMusic(SoundType type);
  void StopMusic(bool fade, float fadeInOutTime = MusicFadeInOutTime);
  std::uint64_t PlaySfx(SoundType type, bool loop);
  void StopSfx(std::uint64_t id);

 private:
  AudioManager();

  inline static std::unique_ptr<AudioManager> instance_;
  IAudioService* audioService_ = nullptr;
  bool isSoundOn_ = true;
  bool isMusicOn_ = true;
  bool isVibrationOn_ = true;
};

}  // namespace kavrik::app::audio

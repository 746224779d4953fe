/*
 * Holds the three switches in memory and tests them before passing play requests to the service.
 * Stop requests skip that test, so a sound started earlier can still be ended after its switch
 * goes off.
 */
#include "app/audio/audio_manager.h"

#include <string>
#include <utility>
#include <vector>

#include "app/prefs/prefs.h"
#include "core/logging/log.h"

namespace kavrik::app::audio {
namespace {

using Log = core::Log<AudioManager>;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The constructor reads each switch through this once, so preferences that appear later are not
// picked up by an existing instance.
bool StoredSwitch(const char* key) {
  prefs::Prefs* stored = prefs::Prefs::Instance();
  return stored == nullptr || stored->GetBool(key, true);
}

}  // namespace

AudioManager& AudioManager::Instance() {
  // Uses `new` because the constructor is private and std::make_unique could not reach it.
  if (!instance_) instance_.reset(new AudioManager());
  return *instance_;
}

void AudioManager::ResetInstance() { instance_.reset(); }

AudioManager::AudioManager()
    : isSoundOn_(StoredSwitch(PrefKeySoundOn)),
      isMusicOn_(StoredSwitch(PrefKeyMusicOn)),
      isVibrationOn_(StoredSwitch(PrefKeyVibrationOn)) {}

void AudioManager::SetMusicOn(bool value) {
  isMusicOn_ = value;
  if (!value) StopMusic(true, MusicFadeInOutTime);
}

void AudioManager::SetSettings(bool soundOn, bool vibrationOn, bool musicOn) {
  // The switches change before the preferences are looked up, so they take effect even when
  // nothing can be stored. Music is neither started nor stopped here.
  isSoundOn_ = soundOn;
  isVibrationOn_ = vibrationOn;
  isMusicOn_ = musicOn;
  prefs::Prefs* stored = prefs::Prefs::Instance();
  if (stored == nullptr) return;
  const std::vector<std::pair<std::string, prefs::PrefsValue>> values = {
      {PrefKeySoundOn, soundOn}, {PrefKeyVibrationOn, vibrationOn}, {PrefKeyMusicOn, musicOn}};
  stored->SetMultipleValues(values);
  stored->Save();
}

// Brings playback in line with the music switch: on starts the lobby track, off fades out whatever
// is playing.
void AudioManager::CheckInitialMusicSetting() {
  if (isMusicOn_) {
    PlayMusic(SoundType::LobbyBackground);
  } else {
    StopMusic(true, MusicFadeInOutTime);
  }
}

void AudioManager::PlayMusic(SoundType type) {
  Log::Debug("[AudioManager]::PlayMusic: SoundType={0} IsSoundOn={1}", ToString(type), BoolText(isSoundOn_));
  if (isMusicOn_ && audioService_ != nullptr) audioService_->PlayMusic(type);
}

void AudioManager::StopMusic(bool fade, float fadeInOutTime) {
  Log::Debug("[AudioManager]::StopMusic");
  if (audioService_ != nullptr) audioService_->StopMusic(fade, fadeInOutTime);
}

std::uint64_t AudioManager::PlaySfx(SoundType type, bool loop) {
  Log::Debug("[AudioManager]::PlaySfx: SoundType={0} Loop={1} IsSoundOn={2}", ToString(type), BoolText(loop),
             BoolText(isSoundOn_));
  // The log line comes before this test, so a refused request leaves a trace too.
  if (!isSoundOn_ || audioService_ == nullptr) return 0;
  return audioService_->PlaySfx(type, loop);
}

void AudioManager::StopSfx(std::uint64_t id) {
  Log::Debug("[AudioManager]::StopSfx");
  if (audioService_ != nullptr) audioService_->StopSfx(id);
}

}  // namespace kavrik::app::audio

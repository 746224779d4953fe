/*
 * Translates sound types into clips from the catalogue and hands them to the mixer service, which
 * does the playing. The mixer is looked up through its weak reference on each call, so a destroyed
 * mixer turns requests into no-ops. The held music clip and its type are kept apart from
 * currentPlayingMusic_, because UnloadMusicClip still needs them after StopMusic.
 */
#include "app/audio/audio_service.h"

#include "app/audio/audio_manager.h"
#include "core/logging/log.h"
#include "platform/assets/asset_loader.h"

namespace kavrik::app::audio {
namespace {
using Log = core::Log<AudioService>;
}  // namespace

void AudioService::Awake() {
  if (!audioCatalog_) return;
  audioCatalog_->PrepareCatalog();
  audioCatalog_->DownLoadSounds();
}

void AudioService::OnDestroy() {
  AudioManager* manager = AudioManager::ExistingInstance();
  // The manager is cleared only while it still points at this service, so a replacement registered
  // earlier stays in place.
  if (manager != nullptr && manager->AudioService() == this) manager->SetAudioService(nullptr);
}

std::shared_ptr<platform::AudioClip> AudioService::ClipOf(SoundType type) const {
  return audioCatalog_ ? audioCatalog_->GetAudioClip(type) : nullptr;
}

void AudioService::PlayMusic(SoundType type) {
  if (currentPlayingMusic_ == type) return;
  backgroundMusic_ = ClipOf(type);
  backgroundMusicType_ = type;
  if (!backgroundMusic_) {
    Log::Warn("[AudioService]::PlayMusic: SoundType={0} is null!", ToString(type));
    return;
  }
  // Set only once a clip was found, so a request that failed can be repeated after the download.
  currentPlayingMusic_ = type;
  if (AudioMixerService* mixer = audioMixerService_.Get()) mixer->PlayMusic(backgroundMusic_, 1.0f);
}

void AudioService::StopMusic(bool fade, float fadeInOutTime) {
  if (AudioMixerService* mixer = audioMixerService_.Get()) mixer->StopMusic(fade, fadeInOutTime);
  // Reset at once, even while a fade runs, so asking for the same type again restarts it.
  currentPlayingMusic_.reset();
}

std::uint64_t AudioService::PlaySfx(SoundType type, bool loop) {
  std::shared_ptr<platform::AudioClip> clip = ClipOf(type);
  if (!clip) Log::Warn("[AudioService]::PlaySfx: SoundType={0} is null!", ToString(type));
  AudioMixerService* mixer = audioMixerService_.Get();
  // A null clip is passed on as well; the mixer answers it with 0.
  return mixer ? mixer->PlaySfx(AudioMixerService::SfxGroup, std::move(clip), 1.0f, loop) : 0;
}

void AudioService::StopSfx(std::uint64_t id) {
  if (AudioMixerService* mixer = audioMixerService_.Get()) mixer->StopSfx(id);
}

void AudioService::UnloadMusicClip() {
  if (!backgroundMusic_) return;
  const platform::AssetReference* reference =
      audioCatalog_ && backgroundMusicType_ ? audioCatalog_->ReferenceOf(*backgroundMusicType_) : nullptr;
  if (reference != nullptr) platform::AssetLoader::Instance().ReleaseAsset(*reference);
  backgroundMusic_ = nullptr;
}

}  // namespace kavrik::app::audio

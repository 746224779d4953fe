/*
 * Serves play and stop requests with engine audio sources that are created once, in Awake, and
 * then reused. An idle source sits on an inactive child object; playing activates that child and
 * StopSource returns it to the idle state. For effects, audioPool_ holds the slots and activePool_
 * maps the id of a running effect to its slot, so the two must change together. PlaySfx claims a
 * slot, and StopSfx frees it, called either directly or by the StopAfter timer.
 */
#include "app/audio/audio_mixer_service.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace kavrik::app::audio {

// The scale is linear in decibels: 0.5 gives 0.5 x 80 - 80 = -40, 0 gives -80, and 1 or more gives
// 0.
float AudioMixerService::ToDecibels(float value) {
  if (value < 0) return MuteValue;
  return std::min(value, 1.0f) * (MaxVolumeValue - MuteValue) + MuteValue;
}

void AudioMixerService::Awake() {
  // Returning here leaves musicAudioSource_ null and tracks_ empty, and the play methods return
  // early on that.
  if (!audioMixer_) return;
  musicAudioSource_ = CreateSource("Music Source");
  for (int i = 0; i < sfxPoolSize_; ++i) sfxAudioSources_.push_back(CreateSource("SFx Source"));
  for (const auto& group : audioMixer_->Groups()) {
    if (group->Name() == BackgroundMusicGroup) {
      musicAudioSource_->SetOutputAudioMixerGroup(group);
    } else {
      tracks_.insert_or_assign(group->Name(), TrackInfo{group->Name(), group});
    }
  }
  for (platform::AudioSource* source : sfxAudioSources_) audioPool_.push_back({source, false, 0});
}

platform::AudioSource* AudioMixerService::CreateSource(const char* name) {
  platform::SceneObject& child = platform::Engine::Instance().CreateSceneObject(name);
  child.GetTransform().SetParent(&GetTransform());
  auto* source = child.AddComponent<platform::AudioSource>();
  source->SetPlayOnAwake(false);
  child.SetActive(false);
  return source;
}

void AudioMixerService::SetVolumeParameter(std::string_view parameter, float value) {
  if (audioMixer_) audioMixer_->SetFloat(parameter, ToDecibels(value));
}

void AudioMixerService::SetMusicVolume(float value) {
  musicVolume_ = value;
  SetVolumeParameter(MusicVolumeParam, value);
}

void AudioMixerService::SetSfxVolume(float value) {
  sfxVolume_ = value;
  SetVolumeParameter(SfxVolumeParam, value);
}

void AudioMixerService::StopSource(platform::AudioSource& source) {
  // Killed first, so that a running fade cannot go on writing the volume of a source that the next
  // clip reuses.
  platform::TweenManager::Instance().Kill(platform::TweenTarget(source));
  source.Stop();
  source.SetClip(nullptr);
  source.SetLoop(false);
  source.GetSceneObject().SetActive(false);
}

void AudioMixerService::PlayMusic(std::shared_ptr<platform::AudioClip> clip, float volume) {
  if (!clip || musicAudioSource_ == nullptr) return;
  // A source that is fading out still counts as playing, so StopSource also ends the fade before
  // the new volume is set.
  if (musicAudioSource_->IsPlaying()) StopSource(*musicAudioSource_);
  musicAudioSource_->SetClip(std::move(clip));
  musicAudioSource_->SetLoop(true);
  musicAudioSource_->SetVolume(volume);
  musicAudioSource_->GetSceneObject().SetActive(true);
  musicAudioSource_->Play();
}

void AudioMixerService::StopMusic(bool fade, float fadeTime) {
  platform::AudioSource* source = musicAudioSource_;
  if (source == nullptr || !source->IsPlaying()) return;
  if (!fade) {
    StopSource(*source);
    return;
  }
  // The source is set as the tween's target because StopSource looks the fade up by that target.
  platform::Tweens::To([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
                       0.0f, fadeTime)
      ->SetTarget(platform::TweenTarget(*source))
      .OnComplete([source] { StopSource(*source); });
}

std::uint64_t AudioMixerService::PlaySfx(std::string_view track, std::shared_ptr<platform::AudioClip> clip,
                                         float volume, bool loop) {
  const auto trackInfo = tracks_.find(track);
  if (trackInfo == tracks_.end() || !clip || volume == 0) return 0;
  const auto free =
      std::find_if(audioPool_.begin(), audioPool_.end(), [](const auto& item) { return !item.IsPlaying; });
  if (free == audioPool_.end()) return 0;
  const std::uint64_t id = ++idCounter_;
  // Read before the clip is moved into the source; the parameter must not be used after that.
  const double length = clip->Length();
  platform::AudioSource& source = *free->source;
  source.SetClip(std::move(clip));
  source.SetLoop(loop);
  source.SetVolume(volume);
  source.SetOutputAudioMixerGroup(trackInfo->second.Group);
  free->IsPlaying = true;
  free->Id = id;
  source.GetSceneObject().SetActive(true);
  source.Play();
  if (!loop) StartCoroutine(StopAfter(id, length));
  activePool_[id] = static_cast<std::size_t>(free - audioPool_.begin());
  return id;
}

platform::Enumerator AudioMixerService::StopAfter(std::uint64_t id, double seconds) {
  co_yield platform::WaitForSeconds{seconds};
  StopSfx(id);
}

// Erasing the id makes a late timer harmless: if effect 5 is stopped early and effect 6 takes its
// slot, the timer of 5 finds no entry and 6 plays on.
void AudioMixerService::StopSfx(std::uint64_t id) {
  const auto found = activePool_.find(id);
  if (found == activePool_.end()) return;
  AudioPoolItem& item = audioPool_[found->second];
  StopSource(*item.source);
  activePool_.erase(found);
  item.IsPlaying = false;
}

}  // namespace kavrik::app::audio

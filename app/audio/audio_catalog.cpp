/*
 * Turns the configured clip list into a queue and drains it with one load in flight.
 * PrepareCatalog has to run before the first download, because an empty queue is taken as finished
 * and DownLoadSounds then does nothing more. LoadNext is called again from each load's
 * continuation, either to retry the front reference or to go on to the next, and Store files a
 * clip under the types that name its reference.
 */
#include "app/audio/audio_catalog.h"

#include "core/logging/log.h"
#include "platform/assets/asset_loader.h"

namespace kavrik::app::audio {
namespace {
using Log = core::Log<AudioCatalog>;
}  // namespace

void AudioCatalog::PrepareCatalog() {
  Log::Debug("[AudioCatalog]::PrepareCatalog");
  audioCatalog_.clear();
  for (const AudioClipItem& item : audioClipItems_) {
    if (!audioCatalog_.emplace(item.type, item.audioClip).second) {
      Log::Error(
          "[AudioCatalog]::PrepareCatalog: SoundType={0} is listed more than once; the first entry is kept",
          ToString(item.type));
      continue;
    }
    downloadQueue_.push_back(item.audioClip);
  }
}

// Never waits: the call that starts the download still returns nullptr, and the caller has to ask
// again later.
std::shared_ptr<platform::AudioClip> AudioCatalog::GetAudioClip(SoundType type) {
  const auto found = downloadedAudioClips_.find(type);
  if (found != downloadedAudioClips_.end()) return found->second;
  DownLoadSounds();
  return nullptr;
}

const platform::AssetReference* AudioCatalog::ReferenceOf(SoundType type) const {
  const auto found = audioCatalog_.find(type);
  return found == audioCatalog_.end() ? nullptr : &found->second;
}

void AudioCatalog::DownLoadSounds() {
  if (downloadComplete_ || isDownloading_) return;
  isDownloading_ = true;
  Log::Debug("[AudioCatalog]::DownLoadSounds");
  LoadNext(0);
}

void AudioCatalog::LoadNext(int attempt) {
  if (downloadQueue_.empty()) {
    isDownloading_ = false;
    downloadComplete_ = true;
    return;
  }
  const platform::AssetReference reference = downloadQueue_.front();
  std::weak_ptr<AudioCatalog> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)platform::AssetLoader::Instance().LoadAssetAsync<platform::AudioClip>(reference).ContinueWith(
      [weak, reference, attempt](const platform::Task<std::shared_ptr<platform::AudioClip>>& load) {
        const auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<platform::AudioClip> clip = load.IsCompletedSuccessfully() ? load.Result() : nullptr;
        // Attempts count from 0: after a failure at 2, 3 < 4 allows one more try, and after a
        // failure at 3, 4 < 4 is false and the reference is dropped.
        if (!clip && attempt + 1 < kLoadAttempts) {
          self->LoadNext(attempt + 1);
          return;
        }
        if (clip) self->Store(reference, std::move(clip));
        self->downloadQueue_.pop_front();
        self->LoadNext(0);
      });
}

void AudioCatalog::Store(const platform::AssetReference& reference,
                         std::shared_ptr<platform::AudioClip> clip) {
  // The whole map is walked because several types may share one address. Such an address is queued
  // once per type, so a later load replaces the clip without logging it again.
  for (const auto& [type, entry] : audioCatalog_) {
    if (!(entry == reference)) continue;
    const bool first = !downloadedAudioClips_.contains(type);
    downloadedAudioClips_.insert_or_assign(type, clip);
    if (first) Log::Debug("[AudioCatalog]::DownLoaded -- {0}", ToString(type));
  }
}

}  // namespace kavrik::app::audio

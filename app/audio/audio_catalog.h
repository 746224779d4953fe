// AudioCatalog: the designer's list of sound types and the addresses of their clips, and the clips
// once loaded. PrepareCatalog maps each type to its reference and queues the references;
// DownLoadSounds loads them one at a time in list order through the AssetLoader, up to 4 attempts
// each (a reference that fails 4 times is given up, its types stay silent for the run), once per
// run. GetAudioClip gives the loaded clip of a type, or nullptr while it is not loaded (asking
// starts the download if it is not running or done).
//
// A type listed twice keeps its first entry: the later one is logged at Error and skipped, so the
// rest of the catalogue still works.
//
// Shared (a data asset); the download holds it weakly, so a dropped catalogue stops loading. Main
// thread only; loads complete on the main thread.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "app/audio/sound_type.h"
#include "platform/assets/asset_reference.h"
#include "platform/audio/audio_clip.h"

namespace kavrik::app::audio {

class AudioCatalog : public std::enable_shared_from_this<AudioCatalog> {
 public:
  static constexpr int kLoadAttempts = 4;

  struct AudioClipItem {
    SoundType type;
    platform::AssetReference audioClip;
  };

  explicit AudioCatalog(std::vector<AudioClipItem> audioClipItems)
      : audioClipItems_(std::move(audioClipItems)) {}

  void PrepareCatalog();
  void DownLoadSounds();
  std::shared_ptr<platform::AudioClip> GetAudioClip(SoundType type);

  // The address listed for `type`, or nullptr.
  const platform::AssetReference* ReferenceOf(SoundType type) const;

  bool IsDownloading() const { return isDownloading_; }
  bool DownloadComplete() const { return downloadComplete_; }

 private:
  void LoadNext(int attempt);
  void Store(const platform::AssetReference& reference, std::shared_ptr<platform::AudioClip> clip);

  std::vector<AudioClipItem> audioClipItems_;
  std::map<SoundType, platform::AssetReference> audioCatalog_;
  std::map<SoundType, std::shared_ptr<platform::AudioClip>> downloadedAudioClips_;
  std::deque<platform::AssetReference> downloadQueue_;
  bool isDownloading_ = false;
  bool downloadComplete_ = false;
};

}  // namespace kavrik::app::audio

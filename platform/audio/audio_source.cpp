/*
 * Simulates playback with time counters that Update moves forward, and reports changes through
 * Record. The clip and the one-shots keep separate positions and start frames but share one
 * paused_ flag, which is set only while at least one of them is held. Enabling may start the clip;
 * disabling stops everything.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

namespace {

// Sums of frame steps miss a length by rounding; a microsecond short counts as reached.
constexpr double kEndTolerance = 1e-6;

// Ten steps of 0.1 add up to slightly less than 1.0, yet count as reaching a length of 1.0. A zero
// length is reached at once.
bool Reached(double time, double length) { return time + kEndTolerance >= length; }

std::uint64_t CurrentFrame() { return platform::Time::Instance().FrameCount(); }

}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == settings_.clip) return;
  if (playing_) {
    // Recorded before the clip is replaced, so that the entry names the old one. A paused clip is
    // reported too, since playing_ stays true during a pause.
    Record(AudioEventKind::Stop, settings_.clip.get(), 0.0f);
    playing_ = false;
    // One-shots outlive the clip change, so a pause stays in force only if some are left to
    // resume.
    paused_ = paused_ && !oneShots_.empty();
    time_ = 0.0;
  }
  settings_.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Console::Instance().LogError(fmt::format("AudioSource: {0} is not a volume ({1})", volume, Describe()));
    return;
  }
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Console::Instance().LogError(fmt::format("AudioSource: {0} is not a pitch ({1})", pitch, Describe()));
    return;
  }
  settings_.pitch = std::clamp(pitch, -3.0f, 3.0f);
}

bool AudioSource::CanPlay(const char* operation) const {
  if (IsActiveAndEnabled()) return true;
  Console::Instance().LogWarning(
      fmt::format("AudioSource.{0} refused: {1} is disabled or inactive", operation, Describe()));
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play") || settings_.clip == nullptr) return;
  playing_ = true;
  // The flag is shared, so this also releases one-shots that a pause was holding.
  paused_ = false;
  time_ = 0.0;
  // Update skips this frame, so time that passed before the start is not counted.
  startFrame_ = CurrentFrame();
  Record(AudioEventKind::Play, settings_.clip.get(), settings_.volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (clip == nullptr) {
    Console::Instance().LogWarning(fmt::format("AudioSource.PlayOneShot: no clip given ({0})", Describe()));
    return;
  }
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
    Console::Instance().LogError(
        fmt::format("AudioSource.PlayOneShot: {0} is not a volume scale ({1})", volumeScale, Describe()));
    return;
  }
  // Must come before the push, which moves clip away. Source volume 0.5 with scale 0.5 is logged
  // as 0.25. A shot added during a pause waits for UnPause.
  Record(AudioEventKind::PlayOneShot, clip.get(), settings_.volume * volumeScale);
  oneShots_.push_back(OneShot{std::move(clip), volumeScale, 0.0, CurrentFrame()});
}

void AudioSource::Stop() {
  if (!playing_ && oneShots_.empty()) return;
  // One entry covers the clip and all one-shots, and carries the source's own clip name even if
  // only one-shots were playing.
  Record(AudioEventKind::Stop, settings_.clip.get(), 0.0f);
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  Record(AudioEventKind::Pause, settings_.clip.get(), 0.0f);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioEventKind::UnPause, settings_.clip.get(), 0.0f);
}

void AudioSource::SetTime(double seconds) {
  if (!std::isfinite(seconds)) {
    Console::Instance().LogError(fmt::format("AudioSource: {0} is not a time ({1})", seconds, Describe()));
    return;
  }
  // Without a clip the range shrinks to [0, 0], so the position becomes 0.
  const double length = settings_.clip != nullptr ? settings_.clip->Length() : 0.0;
  time_ = std::clamp(seconds, 0.0, length);
}

void AudioSource::OnEnable() {
  if (settings_.playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (paused_) return;
  const std::uint64_t frame = CurrentFrame();
  // A negative pitch also moves forward: -2 over a 0.5 s frame adds 1 s. Pitch 0 holds the
  // position.
  const double step = platform::Time::Instance().UnscaledDeltaTime() * std::abs(settings_.pitch);
  if (playing_ && frame > startFrame_) AdvanceClip(step);
  AdvanceOneShots(step, frame);
}

void AudioSource::AdvanceClip(double step) {
  // The clip is not null here: Play sets playing_ only with a clip, and SetClip clears it before
  // swapping.
  const double length = settings_.clip->Length();
  time_ += step;
  if (!Reached(time_, length)) return;
  if (settings_.loop) {
    // Keeps the overshoot: 2.2 s in a 2 s clip goes on from 0.2. Zero length is handled apart
    // because fmod by 0 gives NaN.
    time_ = length > 0.0 ? std::fmod(time_, length) : 0.0;
    // A time accepted just short of the length passes through fmod unchanged, so it is set to the
    // start here.
    if (Reached(time_, length)) time_ = 0.0;
    return;
  }
  playing_ = false;
  time_ = 0.0;
  Record(AudioEventKind::End, settings_.clip.get(), 0.0f);
}

void AudioSource::AdvanceOneShots(double step, std::uint64_t frame) {
  // The predicate also does the advancing: it steps each shot once, logs the finished ones and
  // returns true to remove them.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    if (frame <= shot.startFrame) return false;
    shot.time += step;
    if (!Reached(shot.time, shot.clip->Length())) return false;
    Record(AudioEventKind::End, shot.clip.get(), 0.0f);
    return true;
  });
}

// Object name, mixer group and mute are read at the moment of the event, so later changes do not
// alter old entries.
void AudioSource::Record(AudioEventKind kind, const AudioClip* clip, float volume) const {
  AudioPlaybackLog::Instance().Record(AudioEvent{
      CurrentFrame(), kind, GetSceneObject().Name(), clip != nullptr ? clip->Name() : std::string(), volume,
      settings_.output != nullptr ? settings_.output->Name() : std::string(), settings_.mute});
}

}  // namespace kavrik::platform

/*
 * Names event kinds and appends events to one bounded, process-wide queue.
 */
#include "platform/audio/audio_playback_log.h"

#include <utility>

namespace kavrik::platform {

std::string_view ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "Play";
    case AudioEventKind::PlayOneShot: return "PlayOneShot";
    case AudioEventKind::Stop: return "Stop";
    case AudioEventKind::Pause: return "Pause";
    case AudioEventKind::UnPause: return "UnPause";
    case AudioEventKind::End: return "End";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

AudioPlaybackLog& AudioPlaybackLog::Instance() {
  static AudioPlaybackLog log;
  return log;
}

void AudioPlaybackLog::Record(AudioEvent event) {
  // Dropping before adding keeps the size at or below kCapacity: the 1025th event pushes out the
  // first.
  if (entries_.size() == kCapacity) entries_.pop_front();
  entries_.push_back(std::move(event));
}

}  // namespace kavrik::platform

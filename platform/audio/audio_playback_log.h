// AudioPlaybackLog: what the silent speakers would have played. Every audible change of an
// AudioSource is recorded here, in order: a clip started (Play, PlayOneShot), stopped (Stop),
// paused or resumed (Pause, UnPause), or ran out (End). Tests read it; production code never does.
//
// Bounded: the oldest entries are dropped beyond kCapacity, so a long run keeps no growing record.
// Process-wide (Instance); main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace kavrik::platform {

enum class AudioEventKind { Play, PlayOneShot, Stop, Pause, UnPause, End };

std::string_view ToString(AudioEventKind kind);

struct AudioEvent {
  std::uint64_t frame = 0;  // Time's frame count when it happened
  AudioEventKind kind = AudioEventKind::Play;
  std::string source;   // the source's scene object name
  std::string clip;     // empty when the source had no clip
  float volume = 0.0f;  // for Play and PlayOneShot: the source volume (times the one-shot's scale)
  std::string group;    // the output mixer group's name, empty when unrouted
  bool muted = false;
};

class AudioPlaybackLog {
 public:
  static constexpr std::size_t kCapacity = 1024;

  static AudioPlaybackLog& Instance();

  void Record(AudioEvent event);
  const std::deque<AudioEvent>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  AudioPlaybackLog() = default;

  std::deque<AudioEvent> entries_;
};

}  // namespace kavrik::platform

// AudioListener: the ears of the scene; here only the master volume of everything heard, a setting
// that the silent engine records (sources and the playback log show volumes before it).
// Process-wide (Instance); main thread only.
#pragma once

namespace kavrik::platform {

class AudioListener {
 public:
  static AudioListener& Instance();

  float Volume() const { return volume_; }
  // Clamped to [0, 1]; a non-finite value is refused with a console error.
  void SetVolume(float volume);

  // For tests: volume 1.
  void ResetForTests() { volume_ = 1.0f; }

 private:
  AudioListener() = default;

  float volume_ = 1.0f;
};

}  // namespace kavrik::platform

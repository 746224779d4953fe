// AudioClip: a sound asset: a name and a length in seconds. The headless engine holds no samples;
// sources play a clip for its length of time. Immutable; shared by shared_ptr (loaded through the
// AssetLoader as a data asset, or made by the code that owns it). Any thread.
#pragma once

#include <string>

namespace kavrik::platform {

class AudioClip {
 public:
  // A negative or non-finite length is taken as 0, with a console error.
  AudioClip(std::string name, double lengthSeconds);

  const std::string& Name() const { return name_; }
  double Length() const { return length_; }

 private:
  std::string name_;
  double length_;
};

}  // namespace kavrik::platform

// AudioMixer and AudioMixerGroup: the sound mixer that sources route their output to.
//
// A mixer has named groups, in the order added, and exposed float parameters (such as a group's
// volume in decibels), each with a default value. SetFloat overrides a parameter, GetFloat reads
// it (the override, else the default), ClearFloat drops the override. A parameter that was never
// exposed is refused: SetFloat and ClearFloat return false, GetFloat std::nullopt. The headless
// mixer makes no sound; its state is what tests observe.
//
// Shared by shared_ptr (a data asset set in prefabs); main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::platform {

class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // A new group; a name already in use gives that group back, with a console warning.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups_; }
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  // Exposes (or re-exposes with a new default) a parameter; an override already set stays.
  void ExposeParameter(std::string name, float defaultValue);
  // False for a parameter not exposed, or a non-finite value (console error).
  bool SetFloat(std::string_view name, float value);
  std::optional<float> GetFloat(std::string_view name) const;
  bool ClearFloat(std::string_view name);

 private:
  struct Parameter {
    float defaultValue = 0.0f;
    std::optional<float> value;
  };

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace kavrik::platform

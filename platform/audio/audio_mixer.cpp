/*
 * Keeps groups in a vector searched by name and exposed parameters in a map. A parameter's default
 * and its override are stored apart, so changing one leaves the other as it was.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
  // This lookup keeps group names unique, so the first match in FindGroup is the only one.
  if (auto existing = FindGroup(name)) {
    Console::Instance().LogWarning(
        fmt::format("AudioMixer \"{0}\": a group named \"{1}\" exists already", name_, name));
    return existing;
  }
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name)));
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->Name() == name) return group;
  }
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
  // Only the default is written, whether the entry is new or old. With default -10 and override 0,
  // exposing again with -20 still reads 0, and ClearFloat then brings out -20.
  parameters_[std::move(name)].defaultValue = defaultValue;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  if (!std::isfinite(value)) {
    Console::Instance().LogError(
        fmt::format("AudioMixer \"{0}\": {1} is not a value for \"{2}\"", name_, value, name));
    return false;
  }
  it->second.value = value;
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return std::nullopt;
  // The presence of an override decides, not its value, so an override of 0 wins over the default.
  return it->second.value.value_or(it->second.defaultValue);
}

bool AudioMixer::ClearFloat(std::string_view name) {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second.value.reset();
  return true;
}

}  // namespace kavrik::platform

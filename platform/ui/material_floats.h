// MaterialFloats: the shader floats one renderer sets on its own copy of its material ("_Arc2" of
// a progress arc, "_ShineLocation" of a shine sweep), so that two renderers of one material
// animate apart. A name never set reads as 0. A plain value: a cloned renderer copies its floats.
// Main thread only, like the renderer that holds it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kavrik::platform {

class MaterialFloats {
 public:
  float GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
  }
  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace kavrik::platform

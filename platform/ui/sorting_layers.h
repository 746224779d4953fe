// SortingLayers: the project's sorting layers, the first key of the drawing order of canvases and
// sprites. Each layer has an id (stable, never reused) and a name; its value is its place in the
// drawing order (0 is drawn first). "Default" (id 0) always exists and stays first; added layers
// are drawn above every layer added before them. Code keeps ids and turns names into ids when it
// needs them (NameToId), as project settings would be read.
//
// Main thread only. ResetForTests leaves only "Default".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::platform {

class SortingLayers {
 public:
  static constexpr int kDefaultId = 0;

  struct Layer {
    int id = 0;
    std::string name;
  };

  static SortingLayers& Instance();

  // Appends a layer above all others and returns its id; the id of an existing layer of that
  // name; kDefaultId, with a console error, for an empty name.
  int Add(std::string_view name);

  std::optional<int> FindId(std::string_view name) const;
  // The id of the layer of that name; kDefaultId, with a console warning, when there is none.
  int NameToId(std::string_view name) const;
  // "" when no layer has that id.
  std::string IdToName(int id) const;
  bool IsValid(int id) const;
  // Place in the drawing order; 0 (the value of Default) for an unknown id.
  int ValueOf(int id) const;
  const std::vector<Layer>& Layers() const { return layers_; }

  void ResetForTests();

 private:
  SortingLayers();

  std::vector<Layer> layers_;  // drawing order
  int nextId_ = 1;
};

}  // namespace kavrik::platform

/*
 * One process-wide list holds the layers in drawing order: a layer's index is its drawing value,
 * while its id comes from a separate counter. Add only appends, so existing values stay put as
 * layers are added. Lookups scan the list from the front.
 */
#include "platform/ui/sorting_layers.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

SortingLayers& SortingLayers::Instance() {
  static SortingLayers layers;
  return layers;
}

SortingLayers::SortingLayers() { ResetForTests(); }

void SortingLayers::ResetForTests() {
  // Ids count from 1 again after this, so an id kept from before may be unknown or name another
  // layer.
  layers_ = {Layer{kDefaultId, "Default"}};
  nextId_ = 1;
}

int SortingLayers::Add(std::string_view name) {
  if (name.empty()) {
    Console::Instance().LogError("SortingLayers::Add refused: a sorting layer needs a name");
    return kDefaultId;
  }
  // A repeated name returns before the counter is touched, so it uses up no id.
  if (const std::optional<int> existing = FindId(name)) return *existing;
  layers_.push_back(Layer{nextId_, std::string(name)});
  return nextId_++;
}

std::optional<int> SortingLayers::FindId(std::string_view name) const {
  const auto it =
      std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.name == name; });
  if (it == layers_.end()) return std::nullopt;
  return it->id;
}

int SortingLayers::NameToId(std::string_view name) const {
  if (const std::optional<int> id = FindId(name)) return *id;
  Console::Instance().LogWarning(
      fmt::format("There is no sorting layer named \"{0}\"; the Default layer is used", name));
  return kDefaultId;
}

std::string SortingLayers::IdToName(int id) const {
  const auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == id; });
  return it != layers_.end() ? it->name : std::string();
}

bool SortingLayers::IsValid(int id) const {
  return std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == id; });
}

int SortingLayers::ValueOf(int id) const {
  const auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == id; });
  // The distance from the front is the value. An unknown id gives 0 just as Default does; IsValid
  // tells the two apart.
  return it != layers_.end() ? static_cast<int>(it - layers_.begin()) : 0;
}

}  // namespace kavrik::platform

/*
 * Keeps texts, prefabs and sprite atlases in three tables by name, in one process-wide object
 * under one mutex. Registering a name again replaces its entry. Loads copy the entry out under the
 * lock, so a result stays usable after the entry is replaced or cleared.
 */
#include "platform/assets/resources.h"

#include <utility>

namespace kavrik::platform {

namespace {

template <typename Map>
auto Lookup(const Map& map, std::string_view name) -> std::optional<typename Map::mapped_type> {
  const auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

Resources& Resources::Instance() {
  static Resources resources;
  return resources;
}

void Resources::RegisterText(std::string name, std::string text) {
  std::lock_guard lock(mutex_);
  texts_.insert_or_assign(std::move(name), std::move(text));
}

void Resources::RegisterPrefab(std::string name, Prefab::Builder builder) {
  // Takes a copy of the name, which is moved into the map key below.
  Prefab prefab(name, std::move(builder));
  std::lock_guard lock(mutex_);
  prefabs_.insert_or_assign(std::move(name), std::move(prefab));
}

void Resources::RegisterSpriteAsset(std::string name, std::shared_ptr<const SpriteAtlas> atlas) {
  // A null atlas leaves an earlier entry in place. As none is stored, null from LoadSpriteAsset
  // means an unknown name.
  if (atlas == nullptr) return;
  std::lock_guard lock(mutex_);
  spriteAssets_.insert_or_assign(std::move(name), std::move(atlas));
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Lookup(texts_, name);
}

std::optional<Prefab> Resources::LoadPrefab(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Lookup(prefabs_, name);
}

std::shared_ptr<const SpriteAtlas> Resources::LoadSpriteAsset(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Lookup(spriteAssets_, name).value_or(nullptr);
}

void Resources::ResetForTests() {
  std::lock_guard lock(mutex_);
  texts_.clear();
  prefabs_.clear();
  spriteAssets_.clear();
}

}  // namespace kavrik::platform

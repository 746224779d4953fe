// Resources: the packaged resources, loaded by name at once (no frame passes): text resources
// (such as "BuildConfig"), prefabs that serve as templates of single instances (such as
// "CanvasFactory") and the sprite assets that rich text draws its inline sprites from (a
// <sprite="asset" name="n"> tag names one). The code that owns a resource registers it, before
// anyone loads it; registering a name again replaces that kind of resource under it. Resources of
// different kinds may share a name.
//
// Loading a name that holds no resource of that kind gives nothing (std::nullopt), without a log
// line: the caller decides what a missing resource means.
//
// Process-wide (Instance). Thread-safe; a loaded prefab is instantiated on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/prefab.h"

namespace kavrik::platform {

class SpriteAtlas;

class Resources {
 public:
  static Resources& Instance();

  void RegisterText(std::string name, std::string text);
  void RegisterPrefab(std::string name, Prefab::Builder builder);
  // A null atlas is not registered (and leaves what the name held).
  void RegisterSpriteAsset(std::string name, std::shared_ptr<const SpriteAtlas> atlas);

  std::optional<std::string> LoadText(std::string_view name) const;
  std::optional<Prefab> LoadPrefab(std::string_view name) const;
  // nullptr when the name holds no sprite asset.
  std::shared_ptr<const SpriteAtlas> LoadSpriteAsset(std::string_view name) const;

  // For tests: forgets every resource.
  void ResetForTests();

 private:
  Resources() = default;

  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> spriteAssets_;
};

}  // namespace kavrik::platform

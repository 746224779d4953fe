// TextureCache: the process-wide, reference-counted cache of profile pictures and avatars.
//
// Keys are image addresses (downloaded pictures) and texture names (atlas avatars). Every read or
// store of a key counts one reference; OnTextureRemoved gives one back. Beyond kTextureMemoryCacheLimit
// entries, unreferenced ones are dropped least recently used first; referenced entries are never
// dropped, so the cache may stay above the limit. The cache shares its textures: one that is
// dropped lives on only in holders that still keep it.
//
// Main thread; Instance() is made on first use, Reset() empties it for
// tests (references to the instance stay valid).
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/render/texture.h"

namespace kavrik::app {

class TextureCache {
 public:
  static constexpr std::size_t kTextureMemoryCacheLimit = 30;
  using TexturePtr = std::shared_ptr<platform::Texture2D>;

  static TextureCache& Instance();
  static void Reset();

  // nullptr for an empty key or a miss; a hit becomes the most recent and gains a reference.
  TexturePtr GetCachedTexture(std::string_view url);
  void CacheTexture(std::string_view url, TexturePtr texture2D);
  void CacheStoredTexture(std::string_view textureName, TexturePtr texture2D) {
    CacheTexture(textureName, std::move(texture2D));
  }
  // One reference less, not below 0.
  void OnTextureRemoved(std::string_view url);
  int GetReferenceCountForTexture(std::string_view url) const;
  std::size_t Count() const { return textureList_.size(); }

 private:
  using Entry = std::pair<std::string, TexturePtr>;
  void Touch(std::list<Entry>::iterator node);
  void Trim();

  std::list<Entry> textureList_;  // least recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> dictionary_;
  std::unordered_map<std::string, int> textureReferenceCounterMap_;
};

}  // namespace kavrik::app

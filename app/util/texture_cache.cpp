/*
 * Keeps textures in a list ordered by use, with one map from key to list node and another from key
 * to reference count. Reads and stores move the node to the end of the list, and each store then
 * trims from the front. The three containers must hold the same keys.
 */
#include "app/util/texture_cache.h"

namespace kavrik::app {
namespace {

std::unique_ptr<TextureCache>& Slot() {
  static std::unique_ptr<TextureCache> instance;
  return instance;
}

}  // namespace

TextureCache& TextureCache::Instance() {
  if (!Slot()) Slot() = std::make_unique<TextureCache>();
  return *Slot();
}

void TextureCache::Reset() {
  if (Slot()) *Slot() = TextureCache();
}

TextureCache::TexturePtr TextureCache::GetCachedTexture(std::string_view url) {
  if (url.empty()) return nullptr;
  const auto found = dictionary_.find(std::string(url));
  if (found == dictionary_.end()) return nullptr;
  Touch(found->second);
  ++textureReferenceCounterMap_[found->first];
  return found->second->second;
}

void TextureCache::CacheTexture(std::string_view url, TexturePtr texture2D) {
  if (url.empty()) return;
  const std::string key(url);
  if (const auto found = dictionary_.find(key); found != dictionary_.end()) {
    Touch(found->second);
    found->second->second = std::move(texture2D);
    ++textureReferenceCounterMap_[key];
  } else {
    textureList_.emplace_back(key, std::move(texture2D));
    dictionary_[key] = std::prev(textureList_.end());
    textureReferenceCounterMap_[key] = 1;
  }
  Trim();
}

// Lowers the count but drops nothing: an entry that reaches 0 stays readable until a later store
// trims it.
void TextureCache::OnTextureRemoved(std::string_view url) {
  if (url.empty()) return;
  const auto found = textureReferenceCounterMap_.find(std::string(url));
  if (found != textureReferenceCounterMap_.end() && found->second > 0) --found->second;
}

int TextureCache::GetReferenceCountForTexture(std::string_view url) const {
  const auto found = textureReferenceCounterMap_.find(std::string(url));
  return found == textureReferenceCounterMap_.end() ? 0 : found->second;
}

void TextureCache::Touch(std::list<Entry>::iterator node) {
  // splice relinks the node without copying it, so the iterators held in dictionary_ stay valid.
  textureList_.splice(textureList_.end(), textureList_, node);
}

// With 31 entries, the oldest referenced and the second not, the second is dropped. An entry just
// stored has a count of at least 1 and survives its own trim.
void TextureCache::Trim() {
  for (auto node = textureList_.begin();
       node != textureList_.end() && textureList_.size() > kTextureMemoryCacheLimit;) {
    if (GetReferenceCountForTexture(node->first) >= 1) {
      ++node;
      continue;
    }
    // The key lives in the list node, so the node is erased last.
    dictionary_.erase(node->first);
    textureReferenceCounterMap_.erase(node->first);
    node = textureList_.erase(node);
  }
}

}  // namespace kavrik::app

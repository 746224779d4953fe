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
  const auto found = _dictionary.find(std::string(url));
  if (found == _dictionary.end()) return nullptr;
  Touch(found->second);
  ++_textureReferenceCounterMap[found->first];
  return found->second->second;
}

void TextureCache::CacheTexture(std::string_view url, TexturePtr texture2D) {
  if (url.empty()) return;
  const std::string key(url);
  if (const auto found = _dictionary.find(key); found != _dictionary.end()) {
    Touch(found->second);
    found->second->second = std::move(texture2D);
    ++_textureReferenceCounterMap[key];
  } else {
    _textureList.emplace_back(key, std::move(texture2D));
    _dictionary[key] = std::prev(_textureList.end());
    _textureReferenceCounterMap[key] = 1;
  }
  Trim();
}

void TextureCache::OnTextureRemoved(std::string_view url) {
  if (url.empty()) return;
  const auto found = _textureReferenceCounterMap.find(std::string(url));
  if (found != _textureReferenceCounterMap.end() && found->second > 0) --found->second;
}

int TextureCache::GetReferenceCountForTexture(std::string_view url) const {
  const auto found = _textureReferenceCounterMap.find(std::string(url));
  return found == _textureReferenceCounterMap.end() ? 0 : found->second;
}

void TextureCache::Touch(std::list<Entry>::iterator node) {
  _textureList.splice(_textureList.end(), _textureList, node);
}

void TextureCache::Trim() {
  for (auto node = _textureList.begin();
       node != _textureList.end() && _textureList.size() > kTextureMemoryCacheLimit;) {
    if (GetReferenceCountForTexture(node->first) >= 1) {
      ++node;
      continue;
    }
    _dictionary.erase(node->first);
    _textureReferenceCounterMap.erase(node->first);
    node = _textureList.erase(node);
  }
}

}  // namespace kavrik::app

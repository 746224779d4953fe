/*
 * Shows a downloaded picture in place of a placeholder and keeps track of the cache reference
 * behind it. SetImageUrl and StartDownload store the address and call Load, which reaches Deliver
 * directly on a cache hit or through OnDownloaded after a fetch; Deliver then calls the subclass's
 * SetTexture. The wanted address (currentUrl_) and the referenced one (referencedUrl_) are
 * separate because they differ while a new picture loads over an old one. ResetTexture clears
 * both, so a new address must be stored after it.
 */
#include "app/views/widgets/remote_image.h"

#include <exception>
#include <utility>

#include "app/util/texture_cache.h"
#include "app/util/url_utils.h"
#include "core/logging/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::app {

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the header says
void RemoteImage::SetImageUrl(std::string imageUrl, Callback onComplete) {
  onComplete_ = std::move(onComplete);
  AbortDownload();
  ResetTexture();
  if (imageUrl.empty()) return;
  currentUrl_ = imageUrl;
  Load(imageUrl);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the header says
void RemoteImage::StartDownload(std::string imageUrl, Callback onComplete) {
  // The old picture and its cache reference stay until the new picture arrives, and an empty
  // address leaves currentUrl_ as it was.
  onComplete_ = std::move(onComplete);
  AbortDownload();
  if (imageUrl.empty()) return;
  currentUrl_ = imageUrl;
  Load(imageUrl);
}

void RemoteImage::AbortDownload() {
  webRequest_.reset();
  StopAllCoroutines();
}

void RemoteImage::ResetTexture() {
  ReleaseReference();
  currentUrl_.clear();
}

void RemoteImage::ReleaseReference() {
  if (referencedUrl_.empty()) return;
  TextureCache::Instance().OnTextureRemoved(referencedUrl_);
  referencedUrl_.clear();
}

void RemoteImage::Load(const std::string& url) {
  if (auto cached = TextureCache::Instance().GetCachedTexture(url)) {
    // The old reference is given back only after the cached texture is in hand, so reloading the
    // address already shown does not drop its last reference in between.
    ReleaseReference();
    referencedUrl_ = url;
    Deliver(std::move(cached));
    return;
  }
  webRequest_ = TextureFetcher::Instance().Fetch(
      url, [this, url](TextureFetchResult result) { OnDownloaded(url, std::move(result)); });
}

void RemoteImage::OnDownloaded(const std::string& url, TextureFetchResult result) {
  // Moving the request out makes IsDownloading() false before onComplete runs, so a download
  // started from that callback keeps its own request.
  auto finished = std::move(webRequest_);
  try {
    if (result.texture == nullptr) {
      ResetTexture();
      return;
    }
    TextureCache::Instance().CacheTexture(url, result.texture);
    ReleaseReference();
    referencedUrl_ = url;
    Deliver(std::move(result.texture));
  } catch (const std::exception& e) {
    core::Log<RemoteImage>::Error("[RemoteImage]::LoadRemoteImage Error loading texture from url: {0}\n {1}",
                                  UrlUtils::WithoutQuery(url), e.what());
    ResetTexture();
  }
}

void RemoteImage::Deliver(std::shared_ptr<platform::Texture2D> texture) {
  // ResetTexture does not stop a running download, so one can finish when no address is wanted;
  // the reference just recorded is then given back and nothing is shown.
  if (currentUrl_.empty()) {
    ResetTexture();
    return;
  }
  SetTexture(std::move(texture), onComplete_);
}

void RemoteImage::OnEnable() {
  if (!isTextureSet_ && !currentUrl_.empty() && webRequest_ == nullptr) SetImageUrl(currentUrl_, onComplete_);
}

void RemoteImage::OnDisable() {
  // A hidden object's download is dropped, as its routine would be; OnEnable starts it again.
  if (webRequest_ != nullptr) AbortDownload();
}

void RemoteImage::OnDestroy() {
  // ResetTexture is not used here, so teardown leaves the renderer and image pointers alone.
  ReleaseReference();
  AbortDownload();
}

std::shared_ptr<const platform::Sprite> SpriteOfTexture(std::shared_ptr<platform::Texture2D> texture) {
  platform::Sprite::Settings settings;
  settings.name = texture->Name();
  settings.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  settings.pixelsPerUnit = RemoteSpriteImage::kPixelsPerUnit;
  settings.pivot = {0.5f, 0.5f};
  settings.texture = std::move(texture);
  return platform::Sprite::Create(std::move(settings));
}

void RemoteSpriteImage::Awake() { originalScale_ = GetTransform().LocalScale(); }

void RemoteSpriteImage::SetSortingLayerId(int sortingLayerId) {
  if (spriteRenderer_ != nullptr) spriteRenderer_->SetSortingLayerId(sortingLayerId);
}

void RemoteSpriteImage::SetTexture(std::shared_ptr<platform::Texture2D> texture, Callback onComplete) {
  if (texture == nullptr) return ResetTexture();
  // Starting from the scale saved in Awake keeps the factors of successive pictures from
  // multiplying.
  GetTransform().SetLocalScale(originalScale_);
  const float width = static_cast<float>(texture->Width());
  const float height = static_cast<float>(texture->Height());
  auto sprite = SpriteOfTexture(std::move(texture));
  if (sprite != nullptr && spriteRenderer_ != nullptr) {
    const platform::Vector3 scale = GetTransform().LocalScale();
    // A 424 x 106 texture with the default 212 x 212 reference gets factors 0.5 and 2, so pictures
    // of different sizes cover the same area.
    GetTransform().SetLocalScale(
        {referenceSpriteSize_.x / width * scale.x, referenceSpriteSize_.y / height * scale.y, 0.0f});
    spriteRenderer_->SetSprite(std::move(sprite));
    SetIsTextureSet(true);
  }
  if (onComplete) onComplete();
}

void RemoteSpriteImage::ResetTexture() {
  RemoteImage::ResetTexture();
  if (spriteRenderer_ != nullptr) {
    spriteRenderer_->SetSprite(originalSprite_);
    GetTransform().SetLocalScale(originalScale_);
  }
  SetIsTextureSet(false);
}

void RemoteUiImage::SetImage(platform::Image* image) {
  // Call this before a picture is shown: the sprite present now is the one ResetTexture puts back.
  image_ = image;
  originalTexture_ = image != nullptr ? image->GetSprite() : nullptr;
}

void RemoteUiImage::SetTexture(std::shared_ptr<platform::Texture2D> texture, Callback onComplete) {
  if (texture == nullptr) return ResetTexture();
  if (image_ != nullptr) {
    image_->SetSprite(SpriteOfTexture(texture));
    TextureCache::Instance().CacheStoredTexture(texture->Name(), texture);
    SetIsTextureSet(true);
  }
  if (onComplete) onComplete();
}

void RemoteUiImage::ResetTexture() {
  RemoteImage::ResetTexture();
  if (image_ != nullptr) image_->SetSprite(originalTexture_);
  SetIsTextureSet(false);
}

}  // namespace kavrik::app

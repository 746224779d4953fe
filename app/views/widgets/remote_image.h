// RemoteImage: a scene component that shows a picture downloaded from an address (profile
// pictures), through TextureCache and TextureFetcher; RemoteSpriteImage shows it on a sprite
// renderer in the world, RemoteUiImage on a UI image.
//
// SetImageUrl(url, onComplete) cancels any download, resets to the placeholder and, for a
// non-empty address, loads it: a cache hit shows at once, otherwise the fetcher downloads it and
// the cache keeps it. onComplete runs only after a picture was shown. A failed download leaves the
// placeholder and clears the address. A download cut off by disabling the component restarts when
// it is enabled again.
//
// References: an image holds at most one cache reference, for the address it shows, and gives it
// back when it resets or is destroyed. (It never gives back a reference it did not take, so a
// failed or cancelled download cannot lower the count another image holds.)
//
// Logged addresses have their query removed. Owned by its scene object; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/views/widgets/texture_fetcher.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace kavrik::platform {
class Image;
class SpriteRenderer;
}  // namespace kavrik::platform

namespace kavrik::app {

class RemoteImage : public platform::Component {
 public:
  using Callback = std::function<void()>;

  // The address is taken by value: a restart passes the current address, which the reset clears.
  void SetImageUrl(std::string imageUrl, Callback onComplete = {});
  // Loads without resetting what shows now.
  void StartDownload(std::string imageUrl, Callback onComplete = {});
  void AbortDownload();
  // Shows `texture` at once; onComplete runs afterwards when set.
  virtual void SetTexture(std::shared_ptr<platform::Texture2D> texture, Callback onComplete) = 0;
  virtual void ResetTexture();

  bool IsTextureSet() const { return isTextureSet_; }
  const std::string& CurrentUrl() const { return currentUrl_; }
  bool IsDownloading() const { return webRequest_ != nullptr; }

 protected:
  void SetIsTextureSet(bool set) { isTextureSet_ = set; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Load(const std::string& url);
  void OnDownloaded(const std::string& url, TextureFetchResult result);
  void Deliver(std::shared_ptr<platform::Texture2D> texture);
  void ReleaseReference();

  std::string currentUrl_;
  std::string referencedUrl_;  // the address whose cache reference this image holds, or empty
  std::unique_ptr<ITextureDownload> webRequest_;
  bool isTextureSet_ = false;
  Callback onComplete_;
};

class RemoteSpriteImage : public RemoteImage {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  void SetSpriteRenderer(platform::SpriteRenderer* renderer) { spriteRenderer_ = renderer; }
  void SetOriginalSprite(std::shared_ptr<const platform::Sprite> sprite) {
    originalSprite_ = std::move(sprite);
  }
  void SetReferenceSpriteSize(platform::Vector2 size) { referenceSpriteSize_ = size; }
  void SetSortingLayerId(int sortingLayerId);

  void SetTexture(std::shared_ptr<platform::Texture2D> texture, Callback onComplete) override;
  void ResetTexture() override;

 protected:
  void Awake() override;

 private:
  platform::Vector2 referenceSpriteSize_{212.0f, 212.0f};
  platform::SpriteRenderer* spriteRenderer_ = nullptr;
  std::shared_ptr<const platform::Sprite> originalSprite_;
  platform::Vector3 originalScale_{1.0f, 1.0f, 1.0f};
};

class RemoteUiImage : public RemoteImage {
 public:
  void SetImage(platform::Image* image);

  void SetTexture(std::shared_ptr<platform::Texture2D> texture, Callback onComplete) override;
  void ResetTexture() override;

 private:
  platform::Image* image_ = nullptr;
  std::shared_ptr<const platform::Sprite> originalTexture_;  // what the image showed when set
};

// A sprite covering the whole texture, pivot at its centre, at the engine's 100 pixels per unit.
std::shared_ptr<const platform::Sprite> SpriteOfTexture(std::shared_ptr<platform::Texture2D> texture);

}  // namespace kavrik::app

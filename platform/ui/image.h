// Image: a Graphic that shows a sprite over its rectangle, painted in colour x the sprite's tint
// (the colour alone without a sprite).
// - Type Simple, Sliced and Tiled all cover the whole rectangle (for a solid tint the nine-slice
//   and tiling of the sprite look the same); Filled covers FillAmount (0..1) of it:
//   Horizontal from the left (FillOrigin 0) or right (1) edge; Vertical from the bottom (0) or
//   top (1) edge; Radial360 a pie slice starting at the bottom (0), right (1), top (2) or left
//   (3), turning clockwise unless FillClockwise is false. Fill never changes what a ray hits.
// - SetNativeSize gives the rectangle the sprite's size in pixels at 100 pixels per canvas unit
//   (size x 100 / the sprite's pixels per unit); without a sprite it does nothing.
// A clone shares the sprite (an asset, never copied) and copies the type and fill settings.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace kavrik::platform {

enum class ImageType : std::uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : std::uint8_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Cloneable<Image, Graphic> {
 public:
  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  // Clamped to 0..3; Horizontal and Vertical read 1 as their far edge and anything else as 0.
  void SetFillOrigin(int origin) { fillOrigin_ = origin < 0 ? 0 : (origin > 3 ? 3 : origin); }
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a value that is not a number gives 0).
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  void SetNativeSize();
  // The sprite's native size (see SetNativeSize), or 0 x 0 without a sprite.
  Vector2 PreferredSize() const override;

  std::optional<Paint> GetPaint() const override;

 private:
  Rect FilledArea(Rect rect) const;

  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
};

}  // namespace kavrik::platform

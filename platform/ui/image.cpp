/*
 * Turns the sprite and fill settings into what the renderer paints. GetPaint settles the unfilled
 * types first, then an empty fill, straight fills through FilledArea, a full circle and last a
 * partial pie slice.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Start direction of a radial fill for each origin: bottom, right, top, left.
constexpr float kRadialStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};

}  // namespace

// NaN fails the comparison and so takes the 0 branch.
void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

Vector2 Image::PreferredSize() const {
  if (sprite_ == nullptr) return {};
  // A sprite 200 pixels wide at 50 pixels per unit gives 400.
  return sprite_->Size() * (100.0f / sprite_->PixelsPerUnit());
}

void Image::SetNativeSize() {
  if (sprite_ == nullptr) return;
  RectTransform& rect = GetRectTransform();
  // With both anchors at one point the size delta is the full size, not an addition to a stretched
  // span.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(PreferredSize());
}

Rect Image::FilledArea(Rect rect) const {
  const bool fromFar = fillOrigin_ == 1;
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = rect.width * fillAmount_;
    // For x 10, width 200 and amount 0.25, the far fill is 50 wide and starts at 210 - 50 = 160.
    return {fromFar ? rect.XMax() - w : rect.x, rect.y, w, rect.height};
  }
  const float h = rect.height * fillAmount_;
  return {rect.x, fromFar ? rect.YMax() - h : rect.y, rect.width, h};
}

std::optional<Paint> Image::GetPaint() const {
  const Color color = sprite_ != nullptr ? Multiply(GetColor(), sprite_->Tint()) : GetColor();
  const Rect rect = GetRectTransform().GetRect();
  if (type_ != ImageType::Filled) {
    Paint paint{rect, color, std::nullopt};
    if (sprite_ != nullptr) paint.texture = sprite_->Texture().get();
    return paint;
  }
  if (fillAmount_ <= 0.0f) return std::nullopt;
  if (fillMethod_ != FillMethod::Radial360) return Paint{FilledArea(rect), color, std::nullopt};
  if (fillAmount_ >= 1.0f) return Paint{rect, color, std::nullopt};
  // SetFillOrigin keeps the origin within 0..3, so the index stays inside the table.
  const float start = kRadialStartDegrees[fillOrigin_];
  return Paint{rect, color, RadialMask{start, fillAmount_, fillClockwise_}};
}

}  // namespace kavrik::platform

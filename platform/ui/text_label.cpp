/*
 * Lays out the text and turns it into a paint, using two cached layouts: an unwrapped one for
 * PreferredSize and one fitted to the rectangle for Block, TextBounds and GetPaint. With a single
 * cache, measuring and drawing would keep replacing each other's layout. Setters only store
 * values; Layout notices the change on the next use.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

// Any further setting that this label fills in must be compared here too, or Layout would return a
// stale block.
bool SameSettings(const TextBlockSettings& a, const TextBlockSettings& b) {
  return a.fontSize == b.fontSize && a.richText == b.richText && a.wrapWidth == b.wrapWidth &&
         a.areaSize == b.areaSize && a.alignment == b.alignment;
}

}  // namespace

void TextLabel::SetFontSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f) {
    Console::Instance().LogError(fmt::format("TextLabel::SetFontSize refused: {0}", size));
    return;
  }
  fontSize_ = size;
}

// The reference points into the cache, and a later call with another text or settings replaces the
// block behind it.
const TextBlock& TextLabel::Layout(Cached& cache, const TextBlockSettings& settings) const {
  if (!cache.block || cache.text != text_ || !SameSettings(cache.settings, settings)) {
    cache.text = text_;
    cache.settings = settings;
    cache.block = TextBlock::Build(text_, settings);
  }
  return *cache.block;
}

Vector2 TextLabel::PreferredSize() const {
  if (text_.empty()) return {};
  TextBlockSettings settings;
  settings.fontSize = fontSize_;
  settings.richText = richText_;
  const Vector2 unwrapped = Layout(measured_, settings).BoxSize();
  // Wider than its rectangle, a wrapping label is as tall as its wrapped lines (so that a fitter
  // that keeps the width gives the text its height).
  const float width = GetRectTransform().GetRect().width;
  // The width stays the unwrapped one: a text 300 wide in a rectangle 100 wide reports 300 and the
  // height of its wrapped lines.
  if (wordWrapping_ && width > 0.0f && unwrapped.x > width) return {unwrapped.x, Block().BoxSize().y};
  return unwrapped;
}

const TextBlock& TextLabel::Block() const {
  const Rect rect = GetRectTransform().GetRect();
  TextBlockSettings settings;
  settings.fontSize = fontSize_;
  settings.richText = richText_;
  settings.wrapWidth = wordWrapping_ ? rect.width : 0.0f;
  settings.areaSize = {rect.width, rect.height};
  settings.alignment = AnchorFraction(alignment_);
  return Layout(drawn_, settings);
}

Rect TextLabel::TextBounds() const {
  const Rect rect = GetRectTransform().GetRect();
  const TextBlock& block = Block();
  const Vector2 origin = block.BoxOrigin();
  const Vector2 size = block.BoxSize();
  // The block's origin counts down from the rectangle's top while local y runs up: with the top at
  // 50, an origin of 10 and a height of 20, the lower edge is at 20.
  return {rect.x + origin.x, rect.YMax() - origin.y - size.y, size.x, size.y};
}

std::optional<Paint> TextLabel::GetPaint() const {
  if (text_.empty()) return std::nullopt;
  const Rect rect = GetRectTransform().GetRect();
  const TextBlock& block = Block();
  if (block.Regular() != nullptr) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return std::nullopt;
    Paint paint{rect, GetColor(), std::nullopt};
    // The paint points at the cached block, so it has to be used before the label is laid out
    // afresh.
    paint.text = &block;
    return paint;
  }
  // No font: the text's box as a block, clipped to the rectangle.
  const Rect box = TextBounds();
  const float xMin = std::max(box.XMin(), rect.XMin());
  const float xMax = std::min(box.XMax(), rect.XMax());
  const float yMin = std::max(box.YMin(), rect.YMin());
  const float yMax = std::min(box.YMax(), rect.YMax());
  // A box wholly outside the rectangle leaves no overlap and paints nothing.
  if (!(xMax > xMin) || !(yMax > yMin)) return std::nullopt;
  return Paint{Rect::MinMax(xMin, yMin, xMax, yMax), GetColor(), std::nullopt};
}

}  // namespace kavrik::platform

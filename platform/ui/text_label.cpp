#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

struct Extent {
  std::size_t longestLine = 0;
  std::size_t lines = 0;
};

// Counts code points (bytes that do not continue a UTF-8 sequence) per line.
Extent Measure(const std::string& text) {
  if (text.empty()) return {};
  Extent extent{0, 1};
  std::size_t line = 0;
  for (const char c : text) {
    if (c == '\n') {
      extent.longestLine = std::max(extent.longestLine, line);
      ++extent.lines;
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++line;
    }
  }
  extent.longestLine = std::max(extent.longestLine, line);
  return extent;
}

}  // namespace

void TextLabel::SetFontSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f) {
    Console::Instance().LogError(fmt::format("TextLabel::SetFontSize refused: {0}", size));
    return;
  }
  fontSize_ = size;
}

Vector2 TextLabel::PreferredSize() const {
  const Extent extent = Measure(text_);
  return {fontSize_ * kAdvance * static_cast<float>(extent.longestLine),
          fontSize_ * static_cast<float>(extent.lines)};
}

std::optional<Paint> TextLabel::GetPaint() const {
  const Vector2 wanted = PreferredSize();
  if (wanted.x <= 0.0f || wanted.y <= 0.0f) return std::nullopt;
  const Rect rect = GetRectTransform().GetRect();
  const float w = std::min(wanted.x, rect.width);
  const float h = std::min(wanted.y, rect.height);
  const Vector2 anchor = AnchorFraction(alignment_);
  const Rect block{rect.x + (rect.width - w) * anchor.x, rect.y + (rect.height - h) * anchor.y, w, h};
  return Paint{block, GetColor(), std::nullopt};
}

}  // namespace kavrik::platform

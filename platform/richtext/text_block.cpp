/*
 * Lays a text out, stores where each line starts inside the area, and answers box and link
 * questions from those positions. Layout lines all start at x = 0, so LinkAt must take a line's
 * own offset off before asking the layout.
 */
#include "platform/richtext/text_block.h"

#include <algorithm>

namespace kavrik::platform {

TextBlock TextBlock::Build(std::string_view text, const TextBlockSettings& settings) {
  TextBlock block;
  block.settings_ = settings;
  block.text_ = settings.richText ? RichText::Parse(text) : RichText::Plain(text);
  block.regular_ = Fonts::Instance().Regular();
  if (block.regular_ != nullptr) block.bold_ = Fonts::Instance().Bold();
  const RichTextLayoutSettings layout{settings.fontSize, settings.wrapWidth, block.regular_.get(),
                                      block.bold_.get()};
  block.layout_ = RichTextLayout::Build(block.text_, layout);
  const float left = std::clamp(settings.alignment.x, 0.0f, 1.0f);
  for (const RichTextLine& line : block.layout_.Lines()) {
    block.lineLeft_.push_back((settings.areaSize.x - line.width) * left);
  }
  // The alignment counts from the bottom but offsets run down from the top, so 1 leaves no space
  // above.
  const float above = 1.0f - std::clamp(settings.alignment.y, 0.0f, 1.0f);
  block.top_ = (settings.areaSize.y - block.layout_.Height()) * above;
  return block;
}

Vector2 TextBlock::BoxOrigin() const {
  float left = lineLeft_.empty() ? 0.0f : lineLeft_.front();
  for (std::size_t i = 0; i < lineLeft_.size(); ++i) {
    if (layout_.Lines()[i].count > 0) left = std::min(left, lineLeft_[i]);
  }
  return {left, top_};
}

int TextBlock::LinkAt(Vector2 areaPoint) const {
  const float y = areaPoint.y - top_;
  const auto& lines = layout_.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (y < lines[i].top || y >= lines[i].top + lines[i].height) continue;
    return layout_.FindIntersectingLink({areaPoint.x - lineLeft_[i], y});
  }
  return -1;
}

}  // namespace kavrik::platform

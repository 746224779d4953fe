// TextBlock: a text as a label shows it: its markup interpreted (or not), laid out with the
// engine's fonts (RichTextLayout), wrapped at a width when asked, and each line placed inside an
// area of a given size by an alignment, so that a painter and a hit test read one placement.
//
// Placement: `alignment` is the fraction of the free space left of each line (x: 0 left, 0.5
// centre, 1 right) and above the whole block (y: 1 top, 0.5 middle, 0 bottom, as anchors read).
// Positions are in the area's units, x to the right of its left edge, y down from its top edge.
//
// A value; building it is pure apart from the fonts' caches. Any thread.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/richtext/font.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_layout.h"

namespace kavrik::platform {

struct TextBlockSettings {
  float fontSize = 36.0f;
  bool richText = true;
  float wrapWidth = 0.0f;  // 0 or less: no wrapping
  Vector2 areaSize;
  Vector2 alignment{0.0f, 1.0f};
};

class TextBlock {
 public:
  static TextBlock Build(std::string_view text, const TextBlockSettings& settings);

  const RichText& Text() const { return text_; }
  const RichTextLayout& Layout() const { return layout_; }
  const TextBlockSettings& Settings() const { return settings_; }
  // The faces it was laid out with; no regular face: the monospace estimate (nothing to draw).
  const std::shared_ptr<const Font>& Regular() const { return regular_; }
  const std::shared_ptr<const Font>& Bold() const { return bold_; }

  // Where line `line` starts: its left edge, and the top of the block.
  float LineLeft(std::size_t line) const { return line < lineLeft_.size() ? lineLeft_[line] : 0.0f; }
  float Top() const { return top_; }
  // The box the laid-out text fills inside the area: x, y (down from the area's top), width, height.
  Vector2 BoxOrigin() const;
  Vector2 BoxSize() const { return {layout_.Width(), layout_.Height()}; }
  // The link under an area point, or -1.
  int LinkAt(Vector2 areaPoint) const;

 private:
  RichText text_;
  RichTextLayout layout_;
  TextBlockSettings settings_;
  std::shared_ptr<const Font> regular_;
  std::shared_ptr<const Font> bold_;
  std::vector<float> lineLeft_;
  float top_ = 0.0f;
};

}  // namespace kavrik::platform

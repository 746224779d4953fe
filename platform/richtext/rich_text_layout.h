// RichTextLayout: where each character of a RichText sits in its label, and the link under a point.
//
// Rule. Sizes come from the label's font size, or a character's <size>. A glyph is as wide as the
// font's advance at its size (the bold face for <b> characters); without fonts in the settings
// (no font could be opened) every glyph is 0.6 of its size wide, a monospace estimate. A sprite is
// 1.0 of its size, '\n' and '\r' nothing. A
// line is 1.2 times the largest size on it high (an empty line: the label's size). Lines start at
// x = 0 and stack from y = 0 downwards. With a maximum width above 0, a glyph that would end past
// it starts a new line: the line breaks after its last space (the words after it move down), or
// before the glyph when the line has no space or it is the line's first; spaces never break.
//
// Space: x to the right from the label's left edge, y downwards from its top edge, in the label's
// units. The label turns a screen point into this space (through its camera and rectangle).
//
// A value, built from a RichText and kept with it. Any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math.h"
#include "platform/richtext/font.h"
#include "platform/richtext/rich_text.h"

namespace kavrik::platform {

struct RichTextLayoutSettings {
  float fontSize = 36.0f;
  float maxWidth = 0.0f;  // 0 or less: no wrapping
  // The faces that measure the glyphs (held by the caller while Build runs); without a regular
  // face, the monospace estimate. A missing bold face measures bold text with the regular one.
  const Font* regular = nullptr;
  const Font* bold = nullptr;
};

struct RichTextGlyph {
  float x = 0.0f;
  float width = 0.0f;
  float size = 0.0f;
  std::size_t line = 0;
  int link = -1;
};

struct RichTextLine {
  float top = 0.0f;
  float height = 0.0f;
  float width = 0.0f;
  std::size_t first = 0;  // glyphs [first, first + count)
  std::size_t count = 0;
};

class RichTextLayout {
 public:
  static constexpr float kGlyphAdvance = 0.6f;
  static constexpr float kSpriteAdvance = 1.0f;
  static constexpr float kLineHeight = 1.2f;

  static RichTextLayout Build(const RichText& text, const RichTextLayoutSettings& settings);

  // One per character of the text, in order.
  const std::vector<RichTextGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<RichTextLine>& Lines() const { return lines_; }
  float Width() const;
  float Height() const;

  // The index (in the text's Links()) of the link whose glyph holds `point`, or -1. A glyph holds
  // the points from its left edge (included) to its right edge (not), over its line's height.
  int FindIntersectingLink(Vector2 point) const;

 private:
  void Place(const RichText& text, float fontSize, const RichTextLayoutSettings& settings);
  void BreakLine(std::size_t at);
  void StackLines(float fontSize);

  std::vector<RichTextGlyph> glyphs_;
  std::vector<RichTextLine> lines_;
};

}  // namespace kavrik::platform

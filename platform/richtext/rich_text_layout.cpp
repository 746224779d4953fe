/*
 * Lays rich text out in two passes: Place gives each character a glyph with an x position and a
 * line, then StackLines derives the lines' tops, heights and widths from the finished glyphs.
 * Glyph i belongs to character i, and a line is a range of glyph indices, so the order of both
 * must be kept. Sizes and link lookup read the results, with y growing downwards from the first
 * line's top.
 */
#include "platform/richtext/rich_text_layout.h"

#include <algorithm>
#include <cmath>

namespace kavrik::platform {

namespace {

// A glyph fits when it overshoots the width by less than this.
constexpr float kWidthTolerance = 1e-4f;

float AdvanceOf(const RichTextCharacter& character, float size, const RichTextLayoutSettings& settings) {
  if (character.sprite >= 0) return size * RichTextLayout::kSpriteAdvance;
  if (character.codePoint == U'\n' || character.codePoint == U'\r') return 0.0f;
  // Without a regular face every glyph gets the fixed estimate, even a bold one whose face is
  // present.
  if (settings.regular == nullptr) return size * RichTextLayout::kGlyphAdvance;
  const Font& font = character.style.bold && settings.bold != nullptr ? *settings.bold : *settings.regular;
  return size * font.Advance(character.codePoint);
}

}  // namespace

RichTextLayout RichTextLayout::Build(const RichText& text, const RichTextLayoutSettings& settings) {
  RichTextLayout layout;
  // A negative, infinite or NaN size becomes 0.
  const float fontSize = std::isfinite(settings.fontSize) ? std::max(0.0f, settings.fontSize) : 0.0f;
  layout.Place(text, fontSize, settings);
  layout.StackLines(fontSize);
  return layout;
}

void RichTextLayout::Place(const RichText& text, float fontSize, const RichTextLayoutSettings& settings) {
  const auto& characters = text.Characters();
  glyphs_.reserve(characters.size());
  lines_.push_back({});
  float x = 0.0f;
  std::size_t afterSpace = 0;  // the glyph after the line's last space; 0: none yet
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const RichTextCharacter& character = characters[i];
    const float size = character.style.size.Resolve(fontSize);
    const float advance = AdvanceOf(character, size, settings);
    RichTextLine& line = lines_.back();
    // A maxWidth of 0 or less turns wrapping off, and characters without an advance never cause a
    // break.
    const bool overflows =
        advance > 0.0f && settings.maxWidth > 0.0f && x + advance > settings.maxWidth + kWidthTolerance;
    // The count check keeps a glyph wider than the whole line on a line of its own instead of
    // leaving an empty line before it. Spaces may hang over the edge.
    if (overflows && line.count > 0 && character.codePoint != U' ') {
      // Breaks after the last space, or right here if the line has none. With width 5 and advances
      // of 1, "ab cdef" overflows at "e": "c" and "d" move down to x 0 and 1, and "e" follows at
      // 2.
      BreakLine(afterSpace > line.first ? afterSpace : i);
      afterSpace = 0;
      x = glyphs_.empty() || glyphs_.back().line != lines_.size() - 1
              ? 0.0f
              : glyphs_.back().x + glyphs_.back().width;
    }
    glyphs_.push_back({x, advance, size, lines_.size() - 1, character.style.link});
    // Fetched again because BreakLine may have reallocated lines_, which would leave `line`
    // dangling.
    ++lines_.back().count;
    x += advance;
    if (character.codePoint == U' ') afterSpace = i + 1;
    if (character.codePoint == U'\n') {
      // The break character counts in the line it ends, so text ending in '\n' gets an empty last
      // line.
      lines_.push_back({0.0f, 0.0f, 0.0f, i + 1, 0});
      x = 0.0f;
      afterSpace = 0;
    }
  }
}

// Starts a new line at glyph `at`; the glyphs from `at` on move to it, shifted to its start.
void RichTextLayout::BreakLine(std::size_t at) {
  RichTextLine& current = lines_.back();
  const std::size_t end = current.first + current.count;
  // Must come before the push_back, which can invalidate `current`.
  current.count = at - current.first;
  lines_.push_back({0.0f, 0.0f, 0.0f, at, end - at});
  const float shift = at < end ? glyphs_[at].x : 0.0f;
  for (std::size_t i = at; i < end; ++i) {
    glyphs_[i].x -= shift;
    glyphs_[i].line = lines_.size() - 1;
  }
}

void RichTextLayout::StackLines(float fontSize) {
  float top = 0.0f;
  for (RichTextLine& line : lines_) {
    float largest = 0.0f;
    float width = 0.0f;
    for (std::size_t i = line.first; i < line.first + line.count; ++i) {
      largest = std::max(largest, glyphs_[i].size);
      width = std::max(width, glyphs_[i].x + glyphs_[i].width);
    }
    line.top = top;
    // An empty line has no glyph to measure, so it takes the label's font size.
    line.height = (line.count == 0 ? fontSize : largest) * kLineHeight;
    line.width = width;
    top += line.height;
  }
}

float RichTextLayout::Width() const {
  float width = 0.0f;
  for (const RichTextLine& line : lines_) width = std::max(width, line.width);
  return width;
}

float RichTextLayout::Height() const {
  return lines_.empty() ? 0.0f : lines_.back().top + lines_.back().height;
}

int RichTextLayout::FindIntersectingLink(Vector2 point) const {
  for (const RichTextLine& line : lines_) {
    // The bottom edge is excluded, so a point on the border of two lines belongs to the lower one.
    if (point.y < line.top || point.y >= line.top + line.height) continue;
    for (std::size_t i = line.first; i < line.first + line.count; ++i) {
      const RichTextGlyph& glyph = glyphs_[i];
      if (point.x >= glyph.x && point.x < glyph.x + glyph.width) return glyph.link;
    }
    return -1;
  }
  return -1;
}

}  // namespace kavrik::platform

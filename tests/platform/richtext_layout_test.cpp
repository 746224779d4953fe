/*
 * Parses short markup into RichText, lays it out with RichTextLayout::Build, and checks glyph
 * positions, line breaks and link hits against numbers worked out by hand. The glyph width is a
 * fixed share of the font size, so expected coordinates are plain sums. A wrap width of 0 turns
 * wrapping off; line breaks in the text still count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_layout.h"

namespace kavrik::platform {
namespace {

// Font size 10: glyphs 6 wide, sprites 10, lines 12 high.
constexpr RichTextLayoutSettings kTen{10.0f, 0.0f};

TEST(RichTextLayouts, MonospaceGlyphsSpritesAndLineBreaks) {
  const RichText text = RichText::Parse("ab<sprite=0>c\nd<size=20>E</size>");
  const RichTextLayout layout = RichTextLayout::Build(text, kTen);
  const auto& g = layout.Glyphs();
  ASSERT_EQ(g.size(), 7u);
  EXPECT_FLOAT_EQ(g[1].x, 6.0f);
  EXPECT_FLOAT_EQ(g[2].width, 10.0f);  // the sprite
  // Pen positions add up the widths before them: 6 + 6 + 10 = 22 for the c after the sprite.
  EXPECT_FLOAT_EQ(g[3].x, 22.0f);
  EXPECT_EQ(g[5].line, 1u);
  EXPECT_FLOAT_EQ(g[5].x, 0.0f);
  EXPECT_FLOAT_EQ(g[6].width, 12.0f);  // size 20
  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_FLOAT_EQ(layout.Lines()[1].top, 12.0f);
  EXPECT_FLOAT_EQ(layout.Lines()[1].height, 24.0f);  // its largest size, 20
  EXPECT_FLOAT_EQ(layout.Height(), 36.0f);
  // The first line is the widest: 6 + 6 + 10 + 6 = 28, with nothing added for the newline; the
  // second is only 6 + 12 = 18.
  EXPECT_FLOAT_EQ(layout.Width(), 28.0f);
}

TEST(RichTextLayouts, WrapsAfterTheLastSpaceOrInsideALongWord) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At width 30 exactly five 6-wide glyphs fit, so a line that just touches the limit is not
  // broken. A newline belongs to the line it ends.
  const Case cases[] = {
      {"aaa bbb ccc", 45.0f, {"aaa bbb ", "ccc"}},  // 7 glyphs fit, the 8th is a space and stays
      {"aaa bbb ccc", 30.0f, {"aaa ", "bbb ", "ccc"}},
      {"abcdefgh", 30.0f, {"abcde", "fgh"}},
      {"ab\n\ncd", 0.0f, {"ab\n", "\n", "cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RichText text = RichText::Parse(c.text);
    const RichTextLayout layout = RichTextLayout::Build(text, {10.0f, c.width});
    std::vector<std::string> lines;
    for (const RichTextLine& line : layout.Lines()) {
      lines.push_back(text.VisibleText().substr(line.first, line.count));  // ASCII: characters are bytes
    }
    EXPECT_EQ(lines, c.lines);
    for (const RichTextLine& line : layout.Lines()) {
      if (c.width > 0.0f) {
        EXPECT_LE(line.width, c.width + 6.0f);  // a trailing space may hang over
      }
    }
  }
}

TEST(RichTextLayouts, LinkHitTestFindsTheLinkUnderAPointOrMinusOne) {
  const RichText text = RichText::Parse("Read <link=\"tos\">terms</link> or\n<link=\"pp\">privacy</link>");
  const RichTextLayout layout = RichTextLayout::Build(text, kTen);
  struct Case {
    const char* name;
    Vector2 point;
    int link;
  };
  // The hit areas are half open. "Read " is 5 glyphs, so terms covers x from 30 up to but not
  // including 60, and y = 12 already belongs to the second line.
  const Case cases[] = {
      {"before the link", {29.9f, 5.0f}, -1},      {"first glyph of terms, left edge", {30.0f, 0.0f}, 0},
      {"last glyph of terms", {59.9f, 11.9f}, 0},  {"just after terms", {60.0f, 5.0f}, -1},
      {"second line, privacy", {20.0f, 12.0f}, 1}, {"past the end of the second line", {45.0f, 13.0f}, -1},
      {"below the text", {20.0f, 24.0f}, -1},      {"left of the text", {-1.0f, 5.0f}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.FindIntersectingLink(c.point), c.link);
  }
  EXPECT_EQ(text.Links()[1].id, "pp");
}

TEST(RichTextLayouts, AWrappedLinkIsHitOnBothLines) {
  const RichText text = RichText::Parse("go <link=\"x\">far away</link>");
  // Six glyphs (36) fit in 40 and the space after "far" hangs over, so the link starts at x = 18
  // on the first line and at 0 on the second.
  const RichTextLayout layout = RichTextLayout::Build(text, {10.0f, 40.0f});
  ASSERT_EQ(layout.Lines().size(), 2u);  // "go far " and "away"
  EXPECT_EQ(layout.FindIntersectingLink({20.0f, 5.0f}), 0);
  EXPECT_EQ(layout.FindIntersectingLink({5.0f, 17.0f}), 0);
  EXPECT_EQ(layout.FindIntersectingLink({5.0f, 5.0f}), -1);
}

}  // namespace
}  // namespace kavrik::platform

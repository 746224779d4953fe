// Text drawn with the real font: a label's glyphs land inside the box its layout measures and
// nowhere else; measured widths follow the glyphs (they grow with the string, "iii" is narrower
// than "WWW", bold and bigger sizes are wider); the rich-text tags colour, size and embolden what
// is drawn; wrapping keeps lines inside the label; an inline sprite draws its sprite asset's picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/richtext/font.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

// Counts the pixels that labels leave on a rendered screen and compares them with the box their
// layout reports. A test makes a label with Label(), draws the scene with Render(), then passes
// the picture and ScreenBox() to CountInk(), which splits the ink into inside and outside. This
// relies on a background too dark to count as ink. Tests that draw several cases reset the engine
// between them and must point canvas_ at a new canvas before they call Label() again.
class RenderTextTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The same size as the target in Render(), so screen coordinates and texture pixels coincide
    // and boxes need no scaling.
    Screen::Instance().SimulateDevice(640, 360, 160.0f);
    canvas_ = &MakeCanvas("Canvas");
  }

  // A white label at `rect` (screen pixels: an overlay canvas of scale 1).
  TextLabel& Label(const std::string& text, float size, Rect rect = {20, 200, 600, 120},
                   TextAnchor alignment = TextAnchor::UpperLeft) {
    // Each call adds one more label and leaves the earlier ones on the canvas, so ink counted
    // after several calls would include them all.
    TextLabel& label = MakeElement<TextLabel>(*canvas_, "label", rect);
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(Color::White());
    return label;
  }

  static Texture2D Render() {
    Texture2D target(640, 360);
    SceneRenderer::Render(target);
    return target;
  }

  // One channel above 24 is enough, so coloured text counts as well as white; the faintest edge
  // pixels do not.
  static bool Inked(Color32 pixel) { return pixel.r > 24 || pixel.g > 24 || pixel.b > 24; }

  struct Ink {
    int inside = 0;
    int outside = 0;
  };
  // Inked pixels inside `box` (screen pixels, widened by one pixel for the glyphs' soft edges) and
  // everywhere else.
  static Ink CountInk(const Texture2D& target, Rect box) {
    Ink ink;
    const Rect wide =
        Rect::MinMax(box.XMin() - 1.0f, box.YMin() - 1.0f, box.XMax() + 1.0f, box.YMax() + 1.0f);
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        if (!Inked(target.GetPixel32(x, y))) continue;
        // A pixel is judged by its centre: for a box that starts at x = 20, widened to 19, pixel
        // 19 (centre 19.5) is inside and pixel 18 (centre 18.5) is outside.
        const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        (wide.Contains(centre) ? ink.inside : ink.outside) += 1;
      }
    }
    return ink;
  }

  // The label's measured box on the screen: its rectangle starts at `rect`'s corner.
  static Rect ScreenBox(const TextLabel& label, Rect rect) {
    // No scale is added here, so the result suits labels left at their default scale; the squeeze
    // test compares with the whole rectangle instead.
    const Rect local = label.TextBounds();
    return {rect.x + local.x, rect.y + local.y, local.width, local.height};
  }

  Canvas* canvas_ = nullptr;
};

TEST_F(RenderTextTest, AKnownStringAtAKnownSizeInksItsMeasuredBoxAndNothingElse) {
  struct Case {
    const char* name;
    const char* text;
    float size;
    TextAnchor alignment;
  };
  const Case cases[] = {
      {"a word, upper left", "Kavrik Plus", 32.0f, TextAnchor::UpperLeft},
      {"narrow glyphs", "iii", 40.0f, TextAnchor::UpperLeft},
      {"wide glyphs, centred", "WWW", 40.0f, TextAnchor::MiddleCenter},
      {"two lines, lower right", "Pot: 1,250\nAnte 50", 24.0f, TextAnchor::LowerRight},
      {"small text", "Player 7 joined", 12.0f, TextAnchor::UpperLeft},
  };
  const Rect rect{20, 200, 600, 120};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's label, whose ink would otherwise be counted with this one's.
    Engine::Instance().ResetForTests();
    canvas_ = &MakeCanvas("Canvas");
    TextLabel& label = Label(c.text, c.size, rect, c.alignment);
    const Texture2D target = Render();
    const Rect box = ScreenBox(label, rect);
    EXPECT_FLOAT_EQ(box.width, label.PreferredSize().x) << "one line fits: drawn as measured";
    EXPECT_FLOAT_EQ(box.height, label.PreferredSize().y);
    const Ink ink = CountInk(target, box);
    // The two bounds bracket real glyphs: in a 100 x 40 box the ink must be above 160 and below
    // 3200 pixels, so neither a blank label nor a solid block passes.
    EXPECT_GT(ink.inside, static_cast<int>(box.width * box.height * 0.04f)) << "the glyphs show";
    EXPECT_LT(ink.inside, static_cast<int>(box.width * box.height * 0.8f)) << "glyphs, not a block";
    EXPECT_EQ(ink.outside, 0);
  }
}

TEST_F(RenderTextTest, ATextSqueezedToALineDrawsNothingAndHalfSqueezedStaysInItsBox) {
  const Rect rect{20, 200, 600, 120};
  TextLabel& label = Label("Kavrik Plus", 32.0f, rect, TextAnchor::MiddleCenter);
  label.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  // Both counts are added because at zero width no pixel may be drawn anywhere, not even a stray
  // column.
  const Ink squeezed = CountInk(Render(), rect);
  EXPECT_EQ(squeezed.inside + squeezed.outside, 0);
  label.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});
  const Ink half = CountInk(Render(), rect);
  EXPECT_GT(half.inside, 0);
  EXPECT_EQ(half.outside, 0);
}

TEST_F(RenderTextTest, MeasuredWidthsFollowTheGlyphs) {
  // Measuring needs no drawing, so the labels that pile up on the canvas do no harm here.
  const auto width = [&](const std::string& text, float size = 20.0f) {
    return Label(text, size).PreferredSize().x;
  };
  EXPECT_LT(width("K"), width("Ka"));
  EXPECT_LT(width("Ka"), width("Kavrik"));
  EXPECT_LT(width("Kavrik"), width("Kavrik Plus"));
  EXPECT_GT(width("WWW"), 2.0f * width("iii")) << "proportional, not monospace";
  // Widths grow in exact proportion to the size, so they cannot be sums of advances rounded to
  // whole pixels.
  EXPECT_FLOAT_EQ(width("WWW", 40.0f), 2.0f * width("WWW", 20.0f));
  EXPECT_GT(width("<b>WWW</b>"), width("WWW")) << "the bold face is wider";
  // The percentage applies to the label's own size: 200% of 20 is 40.
  EXPECT_FLOAT_EQ(width("<size=200%>W</size>"), 2.0f * width("W"));
  EXPECT_FLOAT_EQ(width("<color=red>iii</color>"), width("iii")) << "tags take no room";
  // With rich text off, all 10 typed characters are measured instead of the 3 between the tags.
  TextLabel& plain = Label("<b>iii</b>", 20.0f);
  plain.SetRichTextEnabled(false);
  EXPECT_GT(plain.PreferredSize().x, width("<b>iii</b>")) << "off, the tags read as typed";
  EXPECT_FLOAT_EQ(Label("one\ntwo", 20.0f).PreferredSize().y, 2.0f * Label("one", 20.0f).PreferredSize().y);
}

TEST_F(RenderTextTest, TagsDrawTheirColourSizeAndWeight) {
  TextLabel& label = Label("<color=#FF0000>RRR</color>GGG", 40.0f);
  // The label's own colour reaches only the text outside the colour tag, so the G's turn green and
  // the R's stay red.
  label.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  const Texture2D target = Render();
  const Rect box = ScreenBox(label, {20, 200, 600, 120});
  // Tags produce no glyphs, so index 3 is the first one after the three R's. Its x counts from the
  // left of the text, hence the added box.x.
  const float middle = box.x + label.Block().Layout().Glyphs()[3].x;  // where the first "G" starts
  int red = 0, green = 0, misplaced = 0;
  for (int y = static_cast<int>(box.YMin()); y < static_cast<int>(box.YMax()); ++y) {
    for (int x = static_cast<int>(box.XMin()); x < static_cast<int>(box.XMax()); ++x) {
      const Color32 p = target.GetPixel32(x, y);
      const bool left = static_cast<float>(x) < middle;
      // Only nearly pure colours are counted. A soft edge such as (120, 0, 0) matches neither
      // test, so blending cannot pass for a misplaced letter.
      if (p.r > 200 && p.g < 40) (left ? red : misplaced) += 1;
      if (p.g > 200 && p.r < 40) (left ? misplaced : green) += 1;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  EXPECT_EQ(misplaced, 0);

  // Weight and size: more ink for the bold and the bigger copy of one string.
  const auto inkOf = [&](const std::string& text) {
    Engine::Instance().ResetForTests();
    canvas_ = &MakeCanvas("Canvas");
    TextLabel& one = Label(text, 24.0f);
    return CountInk(Render(), ScreenBox(one, {20, 200, 600, 120}));
  };
  const Ink regular = inkOf("Kavrik");
  const Ink bold = inkOf("<b>Kavrik</b>");
  const Ink big = inkOf("<size=48>Kavrik</size>");
  // Integer arithmetic: 400 regular pixels demand more than 500 bold ones.
  EXPECT_GT(bold.inside, regular.inside * 5 / 4);
  // Doubling the size from 24 to 48 gives about four times the area; a factor of three leaves room
  // for rounding at the edges.
  EXPECT_GT(big.inside, regular.inside * 3);
  EXPECT_EQ(bold.outside + big.outside, 0);
}

TEST_F(RenderTextTest, WrappedLinesStayInsideTheLabel) {
  const Rect rect{20, 40, 200, 300};
  TextLabel& label = Label("The pot goes to the player who takes the most tricks", 24.0f, rect);
  const Texture2D target = Render();
  const Rect box = ScreenBox(label, rect);
  // The box follows the wrapped layout, while PreferredSize() below gives the width without
  // wrapping; together they show that wrapping was needed and took effect.
  EXPECT_LE(box.width, rect.width);
  EXPECT_GE(label.Block().Layout().Lines().size(), 3u);
  EXPECT_GT(label.PreferredSize().x, rect.width) << "unwrapped it would not fit";
  const Ink ink = CountInk(target, box);
  EXPECT_GT(ink.inside, 500);
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(RenderTextTest, AnInlineSpriteDrawsItsEntryOfTheNamedSpriteAssetInItsPlaceAndNothingElseDoes) {
  // Two entries side by side on one texture: magenta on the left, blue on the right.
  auto texture = std::make_shared<Texture2D>(8, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? Color{1, 0, 1, 1} : Color{0, 0, 1, 1});
  }
  auto atlas = std::make_shared<SpriteAtlas>(texture);
  // Rectangles are x, y, width and height in texture pixels, so "blue" below covers columns 4 to
  // 7.
  ASSERT_TRUE(atlas->Add("magenta", {0, 0, 4, 4}));
  ASSERT_TRUE(atlas->Add("blue", {4, 0, 4, 4}));
  // Registered once for all cases: the engine reset in the loop must leave this registry alone, so
  // it is cleared separately at the end.
  Resources::Instance().RegisterSpriteAsset("icons", atlas);
  struct Case {
    const char* text;
    bool magenta;
    bool blue;
  };
  const Case cases[] = {
      {"<sprite=\"icons\" name=\"magenta\">Kavrik", true, false},
      {"<sprite=\"icons\" name=\"blue\">Kavrik", false, true},
      {"<sprite=\"other\" name=\"magenta\">Kavrik", false, false},  // no such asset
      {"<sprite=\"icons\" name=\"red\">Kavrik", false, false},      // no such entry
      {"<sprite name=\"magenta\">Kavrik", false, false},            // no default asset here
      {"<sprite=0>Kavrik", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Engine::Instance().ResetForTests();
    canvas_ = &MakeCanvas("Canvas");
    TextLabel& label = Label(c.text, 32.0f);
    const Texture2D target = Render();
    const Rect box = ScreenBox(label, {20, 200, 600, 120});
    // The sprite takes glyph 0, so index 1 is the first letter.
    const float iconEnd = box.x + label.Block().Layout().Glyphs()[1].x;  // where "K" starts
    int magenta = 0, blue = 0, misplaced = 0;
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        const Color32 p = target.GetPixel32(x, y);
        // The white letters and their grey edges have equal channels, so they fail both colour
        // tests and only the picture is counted.
        const bool isMagenta = p.r > 200 && p.g < 40 && p.b > 200;
        const bool isBlue = p.r < 40 && p.g < 40 && p.b > 200;
        if (!isMagenta && !isBlue) continue;
        const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const bool inIcon = centre.x < iconEnd && box.Contains(centre);
        if (!inIcon) ++misplaced;
        (isMagenta ? magenta : blue) += 1;
      }
    }
    // A 32-unit square, less the soft edges: the sprite fills its place.
    EXPECT_EQ(magenta > 600, c.magenta) << magenta;
    // A filled 32 x 32 square has 1024 pixels, so 600 tells it from a fringe. Comparing with the
    // flag also fails a case that draws the wrong entry.
    EXPECT_EQ(blue > 600, c.blue) << blue;
    EXPECT_EQ(misplaced, 0);
    // Where the sprite cannot be found, only letters are left to count, so a bad tag must not stop
    // the text after it.
    EXPECT_GT(CountInk(target, box).inside, 200) << "the letters are drawn after it";
  }
  Resources::Instance().ResetForTests();
}

TEST_F(RenderTextTest, GlyphPicturesAreRasterisedOnce) {
  const std::shared_ptr<const Font> font = Fonts::Instance().Regular();
  ASSERT_NE(font, nullptr) << "the setup installs " << Fonts::kRegularFile;
  const std::shared_ptr<const GlyphBitmap> first = font->Glyph(U'K', 24);
  EXPECT_GT(first->width * first->height, 0);
  // Compares the pointers, not the pixels: both calls must return the same object. The next check
  // shows that the size is part of the key.
  EXPECT_EQ(font->Glyph(U'K', 24), first) << "the second draw reuses the picture";
  EXPECT_NE(font->Glyph(U'K', 25), first);
  EXPECT_EQ(font->Glyph(U'K', 100000)->height, font->Glyph(U'K', Font::kMaxPixelSize)->height)
      << "sizes are capped";
  // A stream of large pictures stays within the bound; the ones held stay readable.
  for (char32_t c = U'A'; c <= U'z'; ++c) {
    // The results are dropped at once, so only the font's own cache can keep these pictures alive.
    for (int size = 480; size <= Font::kMaxPixelSize; size += 8) font->Glyph(c, size);
  }
  EXPECT_LE(font->CachedBytes(), Font::kMaxCachedBytes);
  // The shared pointer held by the test keeps this picture alive even if the cache has let it go.
  EXPECT_GT(first->width * first->height, 0);
}

}  // namespace
}  // namespace kavrik::platform

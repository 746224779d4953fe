/*
 * Draws a laid-out text block into a texture: glyph bitmaps, underline and strike bars, and inline
 * sprites. PaintText turns away what can't be drawn, and those checks keep TextPainter from
 * dividing by zero or using a missing regular font. TextPainter walks the layout line by line in
 * local units, whose y runs down from the area's top, and ToPixels maps them onto the target,
 * whose rows run up. Whatever is drawn ends in Put, which applies the clip, and then in Blend,
 * which applies the target's bounds.
 */
#include "platform/render/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/assets/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::platform {

namespace {

struct Ink {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  unsigned alpha;  // 0..255
};

void Blend(Texture2D& target, int x, int y, const Ink& ink, unsigned coverage) {
  if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) return;
  // Glyph coverage and ink alpha multiply into one: 128 and 128 give (16384 + 127) / 255 = 64. A
  // result of 0 leaves the pixel untouched.
  const unsigned a = (coverage * ink.alpha + 127) / 255;
  if (a == 0) return;
  std::uint8_t* p =
      target.RawData().data() +
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.Width()) + static_cast<std::size_t>(x)) *
          4;
  const unsigned keep = 255 - a;
  p[0] = static_cast<std::uint8_t>((ink.r * a + p[0] * keep + 127) / 255);
  p[1] = static_cast<std::uint8_t>((ink.g * a + p[1] * keep + 127) / 255);
  p[2] = static_cast<std::uint8_t>((ink.b * a + p[2] * keep + 127) / 255);
  p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
}

bool Draws(const RichTextCharacter& character) {
  const char32_t c = character.codePoint;
  return character.sprite < 0 && c != U' ' && c != U'\n' && c != U'\r' && c != U'\t' && c != 0xA0;
}

// An inline sprite's entry, with the asset that holds it.
struct InlineSprite {
  std::shared_ptr<const SpriteAtlas> atlas;
  const SpriteAtlas::Entry* entry = nullptr;
};

// Holds references to the target, the block and the area, so it must not outlive PaintText's
// arguments.
class TextPainter {
 public:
  TextPainter(Texture2D& target, const TextBlock& block, const ScreenQuad& area, Color color,
              const std::optional<Rect>& clip)
      : target_(target), block_(block), area_(area), color_(color) {
    if (clip) {
      // The pixels whose centres lie inside the clip.
      clipX0_ = static_cast<int>(std::ceil(clip->XMin() - 0.5f));
      clipX1_ = static_cast<int>(std::ceil(clip->XMax() - 0.5f));
      clipY0_ = static_cast<int>(std::ceil(clip->YMin() - 0.5f));
      clipY1_ = static_cast<int>(std::ceil(clip->YMax() - 0.5f));
    }
    const Vector2 size = block.Settings().areaSize;
    // Target pixels covered by one local unit along each axis, rotation included. An area 200
    // pixels wide for a block 100 units wide gives 2.
    perX_ = area.u * (1.0f / size.x);
    perY_ = area.v * (1.0f / size.y);
    // Taken from the vertical axis alone, this sets the pixel size at which glyphs are rasterised.
    scale_ = std::hypot(perY_.x, perY_.y);
    // True only for an unturned, unmirrored area, where glyph pixels can be copied straight onto
    // target pixels.
    upright_ = area.IsAxisAligned() && perX_.x > 0.0f && perY_.y > 0.0f;
  }

  void Paint() {
    const RichTextLayout& layout = block_.Layout();
    const auto& characters = block_.Text().Characters();
    for (std::size_t lineIndex = 0; lineIndex < layout.Lines().size(); ++lineIndex) {
      const RichTextLine& line = layout.Lines()[lineIndex];
      const float baseline = Baseline(line);
      // Glyphs and characters share the index i; the second test stops a line whose range reaches
      // past the text.
      for (std::size_t i = line.first; i < line.first + line.count && i < characters.size(); ++i) {
        const RichTextGlyph& glyph = layout.Glyphs()[i];
        const float left = block_.LineLeft(lineIndex) + glyph.x;
        PaintGlyph(characters[i], glyph, {left, baseline});
      }
    }
  }

 private:
  // The baseline of a line, down from the area's top: the line's largest size centred in its height.
  float Baseline(const RichTextLine& line) const {
    const Font& font = *block_.Regular();
    // Recovers the line's largest font size from its height. If a 24-unit line gives 20, with
    // ascent 0.8 and descent 0.2, the text takes 20, the spare 4 is split, and the baseline lies 2
    // + 16 = 18 below the line's top.
    const float largest = line.height / RichTextLayout::kLineHeight;
    return block_.Top() + line.top + (line.height - (font.Ascent() + font.Descent()) * largest) * 0.5f +
           font.Ascent() * largest;
  }

  Vector2 ToPixels(Vector2 local) const {
    // Flips y: in an area 100 units high, a point 30 down from the top is 70 up from the origin.
    const float up = block_.Settings().areaSize.y - local.y;
    return area_.origin + perX_ * local.x + perY_ * up;
  }

  Ink InkOf(const RichTextStyle& style) const {
    // A colour set on the characters replaces the label's, but its alpha is multiplied by the
    // label's, so a fading label fades them too.
    const Color c = style.color
                        ? Color{style.color->r, style.color->g, style.color->b, style.color->a * color_.a}
                        : color_;
    const Color32 c32 = Color32::FromColor(c);
    return {c32.r, c32.g, c32.b, c32.a};
  }

  void PaintGlyph(const RichTextCharacter& character, const RichTextGlyph& glyph, Vector2 pen) {
    if (character.sprite >= 0) return PaintSprite(character, glyph);
    const Ink ink = InkOf(character.style);
    if (ink.alpha == 0 || glyph.size <= 0.0f) return;
    const RichTextStyle& style = character.style;
    // Bars come before the Draws test so that they run on across spaces, which have no shape of
    // their own.
    if (style.underline) Bar(pen.x, glyph.width, pen.y + 0.12f * glyph.size, glyph.size, ink);
    if (style.strikethrough) Bar(pen.x, glyph.width, pen.y - 0.3f * glyph.size, glyph.size, ink);
    if (!Draws(character)) return;
    const Font& font = style.bold && block_.Bold() != nullptr ? *block_.Bold() : *block_.Regular();
    // Rasterising at the final size avoids scaling a bitmap: size 20 at scale 1.5 asks for 30
    // pixels. Text that rounds to 0 pixels is skipped.
    const int pixels = static_cast<int>(std::lround(glyph.size * scale_));
    if (pixels < 1) return;
    const std::shared_ptr<const GlyphBitmap> bitmap = font.Glyph(character.codePoint, pixels, style.italic);
    const Vector2 origin = ToPixels(pen);
    if (upright_) {
      Upright(*bitmap, origin, ink);
    } else {
      Turned(*bitmap, origin, ink);
    }
  }

  void Upright(const GlyphBitmap& bitmap, Vector2 origin, const Ink& ink) {
    // Rounding the pen to whole pixels lets each coverage value land on exactly one pixel.
    const int x0 = static_cast<int>(std::lround(origin.x)) + bitmap.left;
    const int yTop = static_cast<int>(std::lround(origin.y)) + bitmap.top;
    for (int row = 0; row < bitmap.height; ++row) {
      const std::uint8_t* coverage =
          bitmap.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width);
      // Bitmap rows go down and target rows go up: with yTop 50, row 0 goes to 49 and row 1 to 48.
      const int y = yTop - 1 - row;
      if (y < 0 || y >= target_.Height()) continue;
      for (int column = 0; column < bitmap.width; ++column) {
        if (coverage[column] != 0) Put(x0 + column, y, ink, coverage[column]);
      }
    }
  }

  // A rotated or mirrored area: each glyph pixel lands where its centre maps to.
  void Turned(const GlyphBitmap& bitmap, Vector2 origin, const Ink& ink) {
    // The target step for one bitmap pixel. The bitmap was already made at about scale_ pixels per
    // unit, so the axes are divided by it here.
    const Vector2 stepX = perX_ * (1.0f / scale_);
    const Vector2 stepUp = perY_ * (1.0f / scale_);
    for (int row = 0; row < bitmap.height; ++row) {
      for (int column = 0; column < bitmap.width; ++column) {
        const std::uint8_t coverage =
            bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(column)];
        if (coverage == 0) continue;
        const Vector2 p = origin + stepX * (static_cast<float>(bitmap.left + column) + 0.5f) +
                          stepUp * (static_cast<float>(bitmap.top - row) - 0.5f);
        Put(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), ink, coverage);
      }
    }
  }

  // The sprite asset's picture of an inline sprite, untinted (the label's alpha folded in), in a
  // square of its size over its advance, centred in its line's height.
  void PaintSprite(const RichTextCharacter& character, const RichTextGlyph& glyph) {
    const InlineSprite sprite = SpriteOf(character);
    if (sprite.entry == nullptr || glyph.size <= 0.0f || color_.a <= 0.0f) return;
    const RichTextLine& line = block_.Layout().Lines()[glyph.line];
    const float left = block_.LineLeft(glyph.line) + glyph.x;
    // The sprite's lower edge, measured down: a line at 0, 24 high, with size 20 gives 22, so the
    // sprite spans 2 to 22.
    const float bottom = block_.Top() + line.top + (line.height + glyph.size) * 0.5f;
    const ScreenQuad box{ToPixels({left, bottom}), perX_ * glyph.width, perY_ * glyph.size};
    const Rect bounds = box.Bounds();
    // Only a bounding box, rounded outwards; the unit test in the loop decides which pixels belong
    // to the sprite.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.XMin())));
    const int x1 = std::min(target_.Width(), static_cast<int>(std::ceil(bounds.XMax())));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.YMin())));
    const int y1 = std::min(target_.Height(), static_cast<int>(std::ceil(bounds.YMax())));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::optional<Vector2> unit =
            box.ToUnit({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        if (!unit || unit->x < 0.0f || unit->x >= 1.0f || unit->y < 0.0f || unit->y >= 1.0f) continue;
        const Color32 texel = Texel(*sprite.entry, *unit);
        const unsigned alpha = (texel.a * static_cast<unsigned>(std::lround(color_.a * 255.0f)) + 127) / 255;
        Put(x, y, Ink{texel.r, texel.g, texel.b, alpha}, 255);
      }
    }
  }

  // The entry its tag names: by name in the named sprite asset. A tag without an asset (the
  // label's default one, which no label here has), by index, or naming what is not registered
  // draws nothing.
  InlineSprite SpriteOf(const RichTextCharacter& character) const {
    const auto& sprites = block_.Text().Sprites();
    if (static_cast<std::size_t>(character.sprite) >= sprites.size()) return {};
    const RichTextSprite& tag = sprites[static_cast<std::size_t>(character.sprite)];
    if (tag.asset.empty() || tag.name.empty()) return {};
    // The atlas pointer travels with the entry, so the atlas stays alive while its entry is being
    // painted.
    InlineSprite sprite{Resources::Instance().LoadSpriteAsset(tag.asset), nullptr};
    if (sprite.atlas != nullptr) sprite.entry = sprite.atlas->GetSprite(tag.name);
    return sprite;
  }

  // The entry's pixel at `unit` of its rectangle; its tint where it holds no texture.
  static Color32 Texel(const SpriteAtlas::Entry& entry, Vector2 unit) {
    const std::shared_ptr<const Texture2D>& texture = entry.sprite->Texture();
    if (texture == nullptr) return Color32::FromColor(entry.sprite->Tint());
    const Rect& rect = entry.textureRect;
    // Maps the unit position into the entry's rectangle: with x 64 and width 32, 0.5 reads column
    // 80.
    return texture->GetPixel32Clamped(static_cast<int>(std::floor(rect.x + unit.x * rect.width)),
                                      static_cast<int>(std::floor(rect.y + unit.y * rect.height)));
  }

  // An underline or strike bar across a glyph's advance, `y` its middle (down from the top).
  void Bar(float left, float width, float y, float size, const Ink& ink) {
    // A bar is filled as an upright rectangle, so a turned or mirrored area gets none.
    if (!upright_) return;
    // Half the thickness, never under half a pixel: size 20 at scale 1 gives 0.6, a bar 1.2 pixels
    // thick before rounding.
    const float half = std::max(0.5f / scale_, 0.03f * size);
    // Local y runs down, so adding half gives the lower edge and the smaller target row.
    const Vector2 a = ToPixels({left, y + half});
    const Vector2 b = ToPixels({left + width, y - half});
    const int x0 = static_cast<int>(std::lround(a.x));
    const int x1 = static_cast<int>(std::lround(b.x));
    const int y0 = static_cast<int>(std::lround(a.y));
    // Both edges may round to the same row; this keeps the bar at least one row thick.
    const int y1 = std::max(y0 + 1, static_cast<int>(std::lround(b.y)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Put(x, y, ink, 255);
    }
  }

  void Put(int x, int y, const Ink& ink, unsigned coverage) {
    if (x < clipX0_ || x >= clipX1_ || y < clipY0_ || y >= clipY1_) return;
    Blend(target_, x, y, ink, coverage);
  }

  Texture2D& target_;
  int clipX0_ = std::numeric_limits<int>::min();
  int clipX1_ = std::numeric_limits<int>::max();
  int clipY0_ = std::numeric_limits<int>::min();
  int clipY1_ = std::numeric_limits<int>::max();
  const TextBlock& block_;
  const ScreenQuad& area_;
  Color color_;
  Vector2 perX_;
  Vector2 perY_;
  float scale_ = 1.0f;
  bool upright_ = true;
};

}  // namespace

void PaintText(Texture2D& target, const TextBlock& block, const ScreenQuad& area, Color color,
               const std::optional<Rect>& clip) {
  const Vector2 size = block.Settings().areaSize;
  // The negated comparisons refuse a NaN size as well as zero and negative ones.
  if (block.Regular() == nullptr || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
  if (target.Width() == 0 || target.Height() == 0) return;
  // A text squeezed to a line (a card turned edge-on) covers no pixels.
  if (std::hypot(area.u.x, area.u.y) < 1e-3f || std::hypot(area.v.x, area.v.y) < 1e-3f) return;
  TextPainter painter(target, block, area, color, clip);
  painter.Paint();
}

}  // namespace kavrik::platform

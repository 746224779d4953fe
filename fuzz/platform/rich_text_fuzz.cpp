// Feeds arbitrary text to the rich-text parser and its layout. Whatever comes in must parse into
// a consistent result (every character in the visible text once, sprites and link regions inside
// it, one glyph per character, each glyph's link found at its own centre), and escaped text must
// show exactly what plain text shows. The same markup is laid out with the real font and drawn into
// a small texture, so wild sizes and code points only ever draw inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/text_painter.h"
#include "platform/render/texture.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_layout.h"
#include "platform/richtext/text_block.h"

namespace {

using kavrik::platform::kSpriteCharacter;
using kavrik::platform::RichText;
using kavrik::platform::RichTextLayout;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckText(const RichText& text) {
  const auto& characters = text.Characters();
  std::size_t codePoints = 0;
  for (const char c : text.VisibleText()) codePoints += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  Check(codePoints == characters.size());
  for (std::size_t i = 0; i < text.Sprites().size(); ++i) {
    const auto& sprite = text.Sprites()[i];
    Check(sprite.character < characters.size());
    Check(characters[sprite.character].codePoint == kSpriteCharacter);
    Check(characters[sprite.character].sprite == static_cast<int>(i));
  }
  for (std::size_t i = 0; i < text.Links().size(); ++i) {
    const auto& link = text.Links()[i];
    Check(link.first <= characters.size() && link.count <= characters.size() - link.first);
    for (std::size_t k = link.first; k < link.first + link.count; ++k) {
      Check(characters[k].style.link == static_cast<int>(i));
    }
  }
}

void CheckLayout(const RichText& text, float width) {
  const RichTextLayout layout = RichTextLayout::Build(text, {10.0f, width});
  Check(layout.Glyphs().size() == text.Characters().size());
  const auto& glyphs = layout.Glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto& glyph = glyphs[i];
    const auto& line = layout.Lines()[glyph.line];
    const kavrik::platform::Vector2 centre{glyph.x + glyph.width / 2, line.top + line.height / 2};
    // Skip glyphs too thin for floats to hold a point inside, or overlapped by rounding.
    const auto holds = [&](const auto& g) { return centre.x >= g.x && centre.x < g.x + g.width; };
    if (!holds(glyph) || !(centre.y >= line.top && centre.y < line.top + line.height)) continue;
    if (i > line.first && holds(glyphs[i - 1])) continue;
    Check(layout.FindIntersectingLink(centre) == glyph.link);
  }
}

void CheckDrawn(std::string_view markup, float width) {
  kavrik::platform::TextBlockSettings settings;
  settings.fontSize = 12.0f;
  settings.wrapWidth = width;
  settings.areaSize = {64.0f, 32.0f};
  settings.alignment = {0.5f, 0.5f};
  const auto block = kavrik::platform::TextBlock::Build(markup, settings);
  Check(block.Layout().Glyphs().size() == block.Text().Characters().size());
  kavrik::platform::Texture2D target(64, 32);
  kavrik::platform::PaintText(target, block, {{0.0f, 0.0f}, {64.0f, 0.0f}, {0.0f, 32.0f}},
                              {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const RichText parsed = RichText::Parse(input);
  Check(parsed.Markup() == input);
  CheckText(parsed);
  CheckLayout(parsed, size % 2 == 0 ? 0.0f : 60.0f);
  CheckDrawn(input, size % 2 == 0 ? 0.0f : 60.0f);
  const RichText escaped = RichText::Parse(RichText::Escape(input));
  const RichText plain = RichText::Plain(input);
  Check(escaped.VisibleText() == plain.VisibleText());
  Check(escaped.Sprites().empty() && escaped.Links().empty());
  CheckText(plain);
  return 0;
}

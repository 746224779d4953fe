// RichText: a label's text as given (its markup) and what the markup says: the visible
// characters with their styles, the inline sprites and the link regions.
//
// Markup. A tag is '<', an optional '/', a name (letters, any case), an optional "=value", then
// attributes "key=value" separated by spaces, and '>' within 128 bytes; values are in double
// quotes or run to the next space. Tags understood:
//   <b> <i> <u> <s>           bold, italic, underline, strikethrough, closed by </b> etc.
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>   closed by </color>; names: black, blue, green,
//                             orange, purple, red, white, yellow (table in rich_text.cpp)
//   <size=N> <size=N%> <size=Nem> <size=Npx>   N units, N % or N em of the label's size; </size>
//   <link="id">...</link>     a link region; a <link> while one is open closes the open one
//   <sprite=N>                sprite N of the label's default sprite asset
//   <sprite="asset" name="n"> <sprite="asset" index=N> <sprite name="n"> <sprite index=N>
//   <br>                      a line break ('\n')
//   <noparse>...</noparse>    everything up to </noparse> is text
// Style tags nest; a closing tag ends the innermost open one of its kind; tags left open run to
// the end. Anything else is text as written: unknown tags, bad values, closing tags with nothing
// open, a '<' without its '>' - so any input gives a result and nothing is lost from view.
//
// Visible text. Markup removed; each sprite is one character, U+FFFC; <br> is '\n'. Characters
// are Unicode code points; bytes that are not well-formed UTF-8 each show as U+FFFD. Link
// regions and sprite places are character indices in the visible text.
//
// Text from players or the server goes through Escape (or Plain) so that none of its markup is
// interpreted: Parse(Escape(s)) shows s exactly as Plain(s) does.
//
// A value; parsing is pure. Any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {

inline constexpr char32_t kSpriteCharacter = 0xFFFC;

// A size given by a <size> tag: `value` units, or `value` % of the label's own size.
struct RichTextSize {
  float value = 100.0f;
  bool relative = true;

  float Resolve(float labelSize) const { return relative ? labelSize * value / 100.0f : value; }
  friend bool operator==(const RichTextSize&, const RichTextSize&) = default;
};

struct RichTextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::optional<Color> color;  // none: the label's own colour
  RichTextSize size;
  int link = -1;  // index in Links(), or -1

  friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

struct RichTextCharacter {
  char32_t codePoint = 0;
  int sprite = -1;  // index in Sprites(), or -1
  RichTextStyle style;
};

struct RichTextSprite {
  std::string asset;  // empty: the label's default sprite asset
  std::string name;   // empty when given by index
  int index = -1;     // -1 when given by name
  std::size_t character = 0;
};

struct RichTextLink {
  std::string id;
  std::size_t first = 0;  // characters [first, first + count) of the visible text
  std::size_t count = 0;
};

class RichText {
 public:
  RichText() = default;

  // Interprets the markup of `markup`.
  static RichText Parse(std::string_view markup);
  // Shows `text` as it is: no markup is interpreted.
  static RichText Plain(std::string_view text);
  // `text` made safe to put into markup: every '<' is wrapped so that it starts no tag.
  static std::string Escape(std::string_view text);

  const std::string& Markup() const { return markup_; }
  // UTF-8.
  const std::string& VisibleText() const { return visibleText_; }
  const std::vector<RichTextCharacter>& Characters() const { return characters_; }
  const std::vector<RichTextSprite>& Sprites() const { return sprites_; }
  const std::vector<RichTextLink>& Links() const { return links_; }

 private:
  friend class RichTextParser;

  std::string markup_;
  std::string visibleText_;
  std::vector<RichTextCharacter> characters_;
  std::vector<RichTextSprite> sprites_;
  std::vector<RichTextLink> links_;
};

}  // namespace kavrik::platform
